#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <vesk/argparse/completion.hpp>

namespace vesk::argparse {
namespace {

// The name of the script's one function: `_vesk` for bash and zsh (where
// that name is the convention), `__vesk_complete` for fish.
std::string function_of(Shell shell, std::string_view program) {
  std::string out = shell == Shell::Fish ? "__" : "_";
  for (char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  if (shell == Shell::Fish) out += "_complete";
  return out;
}

// `'text'` for the shells: a single quote inside is closed, escaped and reopened.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

// `text` with every mark replaced by its text.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string>> marks) {
  std::string out(text);
  for (const auto& [mark, replacement] : marks) {
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + replacement.size()))
      out.replace(at, mark.size(), replacement);
  }
  return out;
}

// @F: the function; @VAR: the request variable; @ROOT: the program, quoted.
constexpr std::string_view bash_script = R"sh(# bash completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

@F() {
  # Set options and IFS come back on return; shopt options are put back below.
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
    # where `=` or `:` break words, its end.
    local -a args=()
    local word out quote='' at char
    for word in "${words[@]:0:cword}" "$cur" "${COMP_WORDS[COMP_CWORD]-}"; do
      out='' quote=''
      for ((at = 0; at < ${#word}; at++)); do
        char=${word:at:1}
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
          quote=$char
        elif [[ $char == '\' ]]; then
          at=$((at + 1))
          out+=${word:at:1}
        else
          out+=$char
        fi
      done
      args+=("$out")
    done
    local readline_word=${args[-1]}
    unset 'args[-1]'
    if [[ ${args[0]} == '~/'* ]]; then args[0]=$HOME/${args[0]#'~/'}; fi

    local -a reply=()
    mapfile -t reply < <(@VAR=bash "${args[@]}" 2>/dev/null)
    case ${reply[0]-} in
      names)
        COMPREPLY=("${reply[@]:1}")
        if declare -F __ltrim_colon_completions >/dev/null; then __ltrim_colon_completions "$cur"; fi
        ;;
      files*)
        local prefix=${reply[0]#files$'\t'} name
        if [[ -n $prefix && $readline_word == "$prefix"* ]]; then
          # readline's word holds `--option=` too (`=` is no word break, or
          # the word is quoted): the file names are made here, after it.
          while IFS= read -r name; do
            COMPREPLY+=("$prefix$name")
          done < <(compgen -f -- "${readline_word#"$prefix"}")
          compopt -o filenames 2>/dev/null
        else
          # readline's own file names, as for any command.
          compopt -o default 2>/dev/null
        fi
        ;;
    esac
  fi

  if [[ -n $restore ]]; then shopt -s $restore; fi
  return 0
}
complete -F @F @ROOT
)sh";

constexpr std::string_view zsh_script = R"sh(#compdef @NAME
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
)sh";

constexpr std::string_view fish_script = R"fish(# fish completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

function @F
    set -l tokens (commandline -opc)
    set -l current (commandline -ct | string unescape)
    set -l reply (@VAR=fish $tokens "$current" 2>/dev/null)
    if test "$argv[1]" = files
        # Asked as a condition: whether the word is a file name, which fish
        # completes itself (after `--option=` too, with `~` and variables).
        string match -q 'files*' -- "$reply[1]"
        return
    end
    if test "$reply[1]" = names
        printf '%s\n' $reply[2..-1]
    end
end

complete -c @ROOT -f -a '(@F)'
complete -c @ROOT -n '@F files' -F
)fish";

}  // namespace

std::string completion_script(Shell shell, std::string_view program) {
  const std::string function = function_of(shell, program);
  const std::string_view script = shell == Shell::Bash ? bash_script : shell == Shell::Zsh ? zsh_script : fish_script;
  return filled(script, {{"@F", function},
                         {"@VAR", completion_variable(program)},
                         {"@ROOT", quoted(program)},
                         {"@NAME", std::string(program)}});
}

}  // namespace vesk::argparse
