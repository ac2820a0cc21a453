// The shells the engine completes for, each described once: its name (the
// value of the request variable), how a reply lists a candidate, its script,
// and where the script is installed. A shell in the list of
// candidates.hpp without a description here does not compile.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <vesk/argparse/candidates.hpp>

namespace vesk::argparse {

template <Shell>
struct ShellDescription;  // one for each shell, below

namespace shells {

// A description, one line of text: a tab would split a reply's fields.
inline void append_description(std::string& out, std::string_view description) {
  for (char c : description) out += c == '\t' ? ' ' : c;
}

// `text<TAB>description`, or the text alone where it has none.
inline void append_text_and_description(std::string& out, const Candidate& candidate) {
  out += candidate.text;
  if (!candidate.description.empty()) {
    out += '\t';
    append_description(out, candidate.description);
  }
}

// `'text'`, each quote inside written as `inner_quote`.
inline std::string single_quoted(std::string_view text, std::string_view inner_quote) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += inner_quote;
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

// `'text'` as POSIX shells and fish read it: a quote inside is closed,
// escaped and reopened.
inline std::string posix_quoted(std::string_view text) { return single_quoted(text, "'\\''"); }

}  // namespace shells

// bash, through bash-completion's word handling (words rejoined at `=` and
// `:`, quotes removed); file names through readline's own. Candidates are
// listed bare, as the program gets them (bash shows no descriptions): the
// script quotes each as bash reads it where readline puts it, which only the
// script knows (inside a quote left open, or not).
template <>
struct ShellDescription<Shell::Bash> {
  static constexpr std::string_view name = "bash";
  static constexpr std::string_view install_folder = "bash-completion/completions";
  static constexpr std::string_view file_prefix{};
  static constexpr std::string_view file_suffix{};
  static constexpr std::string_view function_prefix = "_";
  static constexpr std::string_view function_suffix{};

  static std::string quoted(std::string_view text) { return shells::posix_quoted(text); }
  static void append_candidate(std::string& out, const Candidate& candidate) { out += candidate.text; }

  // @F: the function; @VAR: the request variable; @ROOT: the program, quoted.
  static constexpr std::string_view script =
      R"BASH(# bash completion for @NAME: @NAME itself answers, asked through @VAR.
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
    if [[ ${args[0]} == '~/'* ]]; then args[0]=$HOME/${args[0]#'~/'}; fi

    local -a reply=()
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
        # readline puts a candidate on the line as it stands, after the quote
        # left open if one is: each is quoted as bash reads it there. After
        # the only one readline closes the quote, unless the line already
        # ends in that quote mark (`'\''` for a quote inside): then it is
        # closed here. A list that readline only shows (Tab Tab) shows them
        # as they are.
        if ((COMP_TYPE != 63 || ${#COMPREPLY[@]} == 1)); then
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
        ;;
      files*)
        local prefix=${reply[0]#files$'\t'} name
        if [[ -n $prefix && $readline_word == "$prefix"* ]]; then
          # readline's word holds the prefix too (`@`, `-d`, `--option=`
          # where `=` is no word break): the file names are made here, after
          # it, and a folder marked here, as readline cannot see it is one.
          while IFS= read -r name; do
            [[ -d $name ]] && name+=/
            COMPREPLY+=("$prefix$name")
          done < <(compgen -f -- "${readline_word#"$prefix"}")
          compopt -o filenames 2>/dev/null
          [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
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
)BASH";
};

// zsh, with descriptions listed under each kind's heading, `--option=`
// prefixes and `_files`. A candidate is `KIND<TAB>text:description`, `:` and
// `\` in the text escaped.
template <>
struct ShellDescription<Shell::Zsh> {
  static constexpr std::string_view name = "zsh";
  static constexpr std::string_view install_folder = "zsh/vendor-completions";
  static constexpr std::string_view file_prefix = "_";
  static constexpr std::string_view file_suffix{};
  static constexpr std::string_view function_prefix = "_";
  static constexpr std::string_view function_suffix{};

  static std::string quoted(std::string_view text) { return shells::posix_quoted(text); }
  static void append_candidate(std::string& out, const Candidate& candidate) {
    out += candidate_kind_name(candidate.kind);
    out += '\t';
    for (char c : candidate.text) {
      if (c == ':' || c == '\\') out += '\\';
      out += c;
    }
    if (!candidate.description.empty()) {
      out += ':';
      shells::append_description(out, candidate.description);
    }
  }

  static constexpr std::string_view script = R"ZSH(#compdef @NAME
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
)ZSH";
};

// fish, with descriptions and unescaped tokens; file names by fish itself.
// A candidate is `text<TAB>description`.
template <>
struct ShellDescription<Shell::Fish> {
  static constexpr std::string_view name = "fish";
  static constexpr std::string_view install_folder = "fish/vendor_completions.d";
  static constexpr std::string_view file_prefix{};
  static constexpr std::string_view file_suffix = ".fish";
  static constexpr std::string_view function_prefix = "__";
  static constexpr std::string_view function_suffix = "_complete";

  static std::string quoted(std::string_view text) { return shells::posix_quoted(text); }
  static void append_candidate(std::string& out, const Candidate& candidate) {
    shells::append_text_and_description(out, candidate);
  }

  static constexpr std::string_view script =
      R"FISH(# fish completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

function @F
    set -l tokens (commandline -opc)
    set -l current (commandline -ct | string unescape)
    set -l reply (@VAR=fish $tokens "$current" 2>/dev/null)
    if test "$argv[1]" = files
        # Asked as a condition: whether the word is a file name, which fish
        # completes itself (after `--option=` too, with `~` and variables).
        string match -q -r '^files\t(.*=)?$' -- "$reply[1]"
        return
    end
    if test "$reply[1]" = names
        printf '%s\n' $reply[2..-1]
    else if string match -q -r '^files\t.' -- "$reply[1]"
        # A file name after a prefix fish does not know (`@`, `-d`): the
        # names are made here, after it.
        set -l prefix (string replace files\t '' -- "$reply[1]")
        set -l rest (string sub -s (math (string length -- "$prefix") + 1) -- "$current")
        for name in "$rest"*
            test -d "$name"; and set name "$name/"
            printf '%s\n' "$prefix$name"
        end
    end
end

complete -c @ROOT -f -a '(@F)'
complete -c @ROOT -n '@F files' -F
)FISH";
};

// Elvish, with descriptions; file names by Elvish itself. The script is a
// module: `use completions/NAME` in rc.elv loads it. A candidate is
// `text<TAB>description`.
template <>
struct ShellDescription<Shell::Elvish> {
  static constexpr std::string_view name = "elvish";
  static constexpr std::string_view install_folder = "elvish/lib/completions";
  static constexpr std::string_view file_prefix{};
  static constexpr std::string_view file_suffix = ".elv";
  static constexpr std::string_view function_prefix{};
  static constexpr std::string_view function_suffix = "_complete";

  // A quote inside a single-quoted Elvish string is written twice.
  static std::string quoted(std::string_view text) { return shells::single_quoted(text, "''"); }
  static void append_candidate(std::string& out, const Candidate& candidate) {
    shells::append_text_and_description(out, candidate);
  }

  static constexpr std::string_view script =
      R"ELVISH(# Elvish completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.
# Loaded by `use completions/@NAME` in rc.elv.

use str

# Elvish passes the words as the program gets them (quotes removed, `~`
# expanded), the last being the one completed.
fn @F {|program @words|
  var reply = []
  try {
    tmp E:@VAR = elvish
    set reply = [((external $program) $@words 2>/dev/null | from-lines)]
  } catch {
    return
  }
  if (== (count $reply) 0) {
    return
  }
  if (eq $reply[0] names) {
    for line $reply[1..] {
      var fields = [(str:split &max=2 "\t" $line)]
      if (== (count $fields) 2) {
        edit:complex-candidate $fields[0] &display=$fields[0]'  '$fields[1]
      } else {
        edit:complex-candidate $fields[0]
      }
    }
  } elif (str:has-prefix $reply[0] "files\t") {
    # File names by Elvish, after the prefix (`@`, `-d`, `--option=`) made
    # here, as Elvish does not know it.
    var prefix = (str:trim-prefix $reply[0] "files\t")
    var current = $words[-1]
    if (str:has-prefix $current $prefix) {
      edit:complete-filename (str:trim-prefix $current $prefix) | each {|file|
        edit:complex-candidate $prefix$file[stem] &code-suffix=$file[code-suffix] &display=$prefix$file[stem]
      }
    }
  }
}

set edit:completion:arg-completer[@ROOT] = $@F~
)ELVISH";
};

// Everything a description holds.
template <class Description>
concept DescribesAShell = requires(std::string& out, const Candidate& candidate) {
  { Description::name } -> std::convertible_to<std::string_view>;
  { Description::install_folder } -> std::convertible_to<std::string_view>;
  { Description::file_prefix } -> std::convertible_to<std::string_view>;
  { Description::file_suffix } -> std::convertible_to<std::string_view>;
  { Description::function_prefix } -> std::convertible_to<std::string_view>;
  { Description::function_suffix } -> std::convertible_to<std::string_view>;
  { Description::script } -> std::convertible_to<std::string_view>;
  { Description::quoted(candidate.text) } -> std::same_as<std::string>;
  Description::append_candidate(out, candidate);
};

#define VESK_ARGPARSE_SHELL_IS_DESCRIBED(shell)                                      \
  static_assert(DescribesAShell<ShellDescription<Shell::shell>>, "the shell " #shell \
                                                                 " needs a whole "   \
                                                                 "ShellDescription");
VESK_ARGPARSE_SHELLS(VESK_ARGPARSE_SHELL_IS_DESCRIBED)
#undef VESK_ARGPARSE_SHELL_IS_DESCRIBED

// Calls `visit` with the description of `shell`.
template <class Visit>
decltype(auto) with_description(Shell shell, Visit&& visit) {
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
  switch (shell) {
#define VESK_ARGPARSE_SHELL_CASE(shell) \
  case Shell::shell:                    \
    return visit(ShellDescription<Shell::shell>{});
    VESK_ARGPARSE_SHELLS(VESK_ARGPARSE_SHELL_CASE)
#undef VESK_ARGPARSE_SHELL_CASE
  }
#pragma GCC diagnostic pop
  __builtin_unreachable();  // every enumerator has its case
}

}  // namespace vesk::argparse
