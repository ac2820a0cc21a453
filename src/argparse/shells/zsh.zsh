#compdef @NAME
# zsh completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

@F() {
  # The completion system has set its own options for completion functions;
  # case-sensitive matching (the user may have set NO_CASE_MATCH) is not
  # among them.
  setopt localoptions casematch
  local program=${(Q)words[1]} prefix
  [[ $program == '~/'* ]] && program=$HOME/${program#'~/'}
  local -a reply subcommand_list option_list value_list
  local line ret=1
  reply=("${(@f)$(@VAR=zsh $program "${(@Q)words[2,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}")
  case $reply[1] in
    (names)
      # Each line is its kind, a tab, and `name:description`; the kinds are
      # offered under zsh's usual tags, each with its own heading. (The
      # arrays are not called `options`, which is zsh's own.)
      for line in "${(@)reply[2,-1]}"; do
        case $line in
          (option$'\t'*) option_list+=("${line#*$'\t'}") ;;
          (value$'\t'*) value_list+=("${line#*$'\t'}") ;;
          (*) subcommand_list+=("${line#*$'\t'}") ;;
        esac
      done
      (( $#subcommand_list )) && _describe -t commands subcommand subcommand_list && ret=0
      (( $#option_list )) && _describe -t options option option_list && ret=0
      (( $#value_list )) && _describe -t values value value_list && ret=0
      return ret
      ;;
    (files$'\t'*)
      prefix=${reply[1]#files$'\t'}
      [[ -n $prefix ]] && compset -P "${(b)prefix}"
      _files
      ;;
    (*)
      return 1
      ;;
  esac
}

if [[ $funcstack[1] == @F ]]; then
  @F "$@"
else
  compdef @F @ROOT
fi
