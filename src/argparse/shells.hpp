// The shells the engine completes for, each described once: its name (the
// value of the request variable), how a reply lists a candidate, its script,
// and where the script is installed. A shell in the list of
// candidates.hpp without a description here does not compile.
//
// Each script is a file of its own in shells/, which the build embeds
// (cmake/embed_text.cmake) and tools/check_shell_scripts.sh checks with
// ShellCheck. Marks in a script are filled for each program: @F the
// function, @VAR the request variable, @ROOT the program quoted for the
// shell, @NAME the program as it is.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <vesk/argparse/candidates.hpp>

#include "embedded/bash_script.hpp"
#include "embedded/elvish_script.hpp"
#include "embedded/fish_script.hpp"
#include "embedded/zsh_script.hpp"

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

  static constexpr std::string_view script = shells::bash_script;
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

  static constexpr std::string_view script = shells::zsh_script;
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

  static constexpr std::string_view script = shells::fish_script;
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

  static constexpr std::string_view script = shells::elvish_script;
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
