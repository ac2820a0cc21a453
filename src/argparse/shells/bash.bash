# bash completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

@F() {
  # Set options and IFS come back on return; shopt options are put back below.
  # shellcheck disable=SC2034 # prev and split are bash-completion's, set by its functions in this scope
  local - IFS=$' \t\n' cur prev words cword split
  set +o nounset
  local restore='' option
  for option in nocasematch failglob nullglob; do
    if shopt -q "$option"; then
      restore+=" $option"
      shopt -u "$option"
    fi
  done

  # bash-completion answers some words itself (a redirection's target, a
  # variable's name) and then says not to go on: its answer is kept.
  COMPREPLY=()
  local status=0
  if declare -F _comp_initialize >/dev/null; then
    _comp_initialize -n =: -- "$@" || status=1
  elif declare -F _init_completion >/dev/null; then
    _init_completion -n =: || status=1
  else
    words=("${COMP_WORDS[@]}") cword=$COMP_CWORD cur=${COMP_WORDS[COMP_CWORD]-}
  fi

  if ((status == 0)); then
    # The words as the program would get them: quotes removed, nothing
    # expanded. The last is the word readline completes, which is `cur` or,
    # where `=` or `:` break words, its end; after the break itself (cursor
    # just past `=`), bash's word is the break, and readline's is empty.
    # Where a quote is left open, readline's word begins after it.
    local -a args=()
    local word out quote='' at char opened=0 readline_word=${COMP_WORDS[COMP_CWORD]-}
    [[ -n ${readline_word//["$COMP_WORDBREAKS"]/} ]] || readline_word=''
    for word in "${words[@]:0:cword}" "$cur" "$readline_word"; do
      out='' quote='' opened=0
      for ((at = 0; at < ${#word}; at++)); do
        char=${word:at:1}
        # shellcheck disable=SC1003 # each '\' is a backslash on its own, no quote left to escape
        if [[ $quote == "'" ]]; then
          if [[ $char == "'" ]]; then quote=''; else out+=$char; fi
        elif [[ $quote == '"' ]]; then
          if [[ $char == '"' ]]; then
            quote=''
          elif [[ $char == '\' && ${word:at+1:1} == [\"\\\$\`] ]]; then
            at=$((at + 1))
            out+=${word:at:1}
          else
            out+=$char
          fi
        elif [[ $char == "'" || $char == '"' ]]; then
          quote=$char opened=${#out}
        elif [[ $char == '\' ]]; then
          at=$((at + 1))
          out+=${word:at:1}
        else
          out+=$char
        fi
      done
      args+=("$out")
    done
    readline_word=${args[-1]}
    [[ -n $quote ]] && readline_word=${readline_word:opened}
    unset 'args[-1]'
    local current=${args[-1]}
    # shellcheck disable=SC2088 # the tilde as typed: the word is matched, not expanded
    if [[ ${args[0]} == '~/'* ]]; then args[0]=$HOME/${args[0]#'~/'}; fi

    local -a reply=()
    local quoted=0
    mapfile -t reply < <(@VAR=bash "${args[@]}" 2>/dev/null)
    case ${reply[0]-} in
      names)
        # readline replaces its own word only: what comes before it in the
        # word completed (`--option=`, `10:`) is cut from each candidate.
        local lead='' name
        [[ $current == *"$readline_word" ]] && lead=${current%"$readline_word"}
        for name in "${reply[@]:1}"; do
          [[ $name == "$lead"* ]] && COMPREPLY+=("${name#"$lead"}")
        done
        quoted=1
        ;;
      files*)
        local prefix=${reply[0]#files$'\t'} name
        if [[ -n $prefix && $readline_word == "$prefix"* ]]; then
          # readline's word holds the prefix too (`@`, `-d`, `--option=`
          # where `=` is no word break): the file names are made here, after
          # it, and a folder marked here, as readline cannot see it is one.
          # compgen gives a name a line: a name holding a line feed comes in
          # pieces, which are no file; they are joined again.
          local -a found=()
          local path joined taken
          mapfile -t found < <(compgen -f -- "${readline_word#"$prefix"}")
          for ((at = 0; at < ${#found[@]}; at++)); do
            name=${found[at]} path=${found[at]}
            # shellcheck disable=SC2088 # the tilde as compgen gives it back
            [[ $name == '~/'* ]] && path=$HOME/${name#'~/'}
            joined=$path taken=$at
            while [[ ! -e $joined && ! -L $joined ]] && ((taken + 1 < ${#found[@]} && taken < at + 8)); do
              taken=$((taken + 1)) joined+=$'\n'${found[taken]}
            done
            if [[ -e $joined || -L $joined ]]; then
              name+=${joined#"$path"} path=$joined at=$taken
            fi
            [[ -d $path ]] && name+=/
            COMPREPLY+=("$prefix$name")
          done
          # Quoted below, as readline quotes neither `$` nor a backquote
          # after the prefix; a list only shown shows even one as it is.
          quoted=2
          [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
        else
          # readline's own file names, as for any command.
          compopt -o default 2>/dev/null
        fi
        ;;
    esac
    # readline puts a candidate on the line as it stands, after the quote
    # left open if one is: each is quoted as bash reads it there. After
    # the only one readline closes the quote, unless the line already
    # ends in that quote mark (`'\''` for a quote inside): then it is
    # closed here. A list that readline only shows (Tab Tab) shows them
    # as they are (names: all but the only one).
    if ((quoted && (COMP_TYPE != 63 || (quoted == 1 && ${#COMPREPLY[@]} == 1)))); then
      # shellcheck disable=SC1003 # '\' is a backslash on its own, no quote left to escape
      local q="'" qq='"' bs='\' special
      for at in "${!COMPREPLY[@]}"; do
        name=${COMPREPLY[at]}
        if [[ $quote == "'" ]]; then
          name=${name//"$q"/"$q$bs$q$q"}
        elif [[ $quote == '"' ]]; then
          for special in "$bs" "$qq" '$' '`'; do name=${name//"$special"/"$bs$special"}; done
          name=${name//!/"$qq$bs!$qq"}  # no history expansion, whether or not it is on
        else
          printf -v name %q "$name"
        fi
        [[ -n $quote && $name == *"$quote" ]] && name+=$quote
        COMPREPLY[at]=$name
      done
    fi
  fi

  # shellcheck disable=SC2086 # split on purpose: the names of the options to set again
  if [[ -n $restore ]]; then shopt -s $restore; fi
  return 0
}
complete -F @F @ROOT
