/// @file
/// What may come next on a command line: the engine's answer to a shell
/// completing a word.
///
/// The words before the cursor are matched by the parser itself, so what is
/// offered is what the parser would take at that point: never an unknown
/// word, an option already given that may not repeat, one excluded by a
/// conflict or a group with one of those given, a hidden command or an alias
/// (though those complete their own options when typed in full), nor any
/// option after `--` or inside a trailing list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// What a candidate is.
enum class CandidateKind : std::uint8_t { Subcommand, Option, Value };

/// How a reply names a candidate's kind, for shells that list kinds apart.
[[nodiscard]] constexpr std::string_view candidate_kind_name(CandidateKind kind) {
  switch (kind) {
    case CandidateKind::Subcommand:
      return "subcommand";
    case CandidateKind::Option:
      return "option";
    case CandidateKind::Value:
      return "value";
  }
  return "subcommand";
}

/// One word that may stand in place of the word under the cursor.
struct Candidate {
  std::string text;                                ///< `start`, `--period`, `-m`
  std::string description;                         ///< the first sentence of its help, or what the program gave
  CandidateKind kind = CandidateKind::Subcommand;  ///< what it is
};

/// What the word under the cursor is.
enum class Slot : std::uint8_t {
  Names,  ///< one of `candidates`: subcommands, options or a fixed set's values
  Path,   ///< a file path, after `prefix`: the shell's own file completion
  Free,   ///< a value of free form (text or a number): nothing to offer
  None,   ///< nothing the parser would take
};

/// What may stand in place of the word under the cursor.
struct Completion {
  Slot slot = Slot::None;             ///< what the word is
  std::vector<Candidate> candidates;  ///< each starts with the word under the cursor
  std::string_view prefix;            ///< of `current`, before the path: `--message-file=`
};

/// What may stand in place of `current`, the word under the cursor, after
/// `words` (the program's name first). `current` is the word as typed so far,
/// quotes removed. Where that word is a value whose argument declares
/// `complete_with`, the program's function is called through `call`
/// (program_candidates.hpp); where `call` is null, nothing is offered.
[[nodiscard]] Completion complete(Command root, std::span<const std::string_view> words, std::string_view current,
                                  ProgramCall call = call_program);

/// Every shell completed for, one line each. Each is described once, in the
/// engine's shells.hpp: its name, how a reply lists a candidate, its script
/// and where that is installed. A shell listed here without a description
/// does not compile.
#define VESK_ARGPARSE_SHELLS(SHELL) SHELL(Bash) SHELL(Zsh) SHELL(Fish) SHELL(Elvish)

/// A shell completed for.
enum class Shell : std::uint8_t {
#define VESK_ARGPARSE_SHELL_ENUMERATOR(shell) shell,
  VESK_ARGPARSE_SHELLS(VESK_ARGPARSE_SHELL_ENUMERATOR)
#undef VESK_ARGPARSE_SHELL_ENUMERATOR
};

/// Every shell completed for, in the order of the list.
inline constexpr Shell all_shells[] = {
#define VESK_ARGPARSE_SHELL_VALUE(shell) Shell::shell,
    VESK_ARGPARSE_SHELLS(VESK_ARGPARSE_SHELL_VALUE)
#undef VESK_ARGPARSE_SHELL_VALUE
};

/// `bash`, `zsh`, `fish`, `elvish`: the value of the request variable that names it.
[[nodiscard]] std::string_view shell_name(Shell shell);

/// The shell called `name`, if it is completed for.
[[nodiscard]] std::optional<Shell> shell_named(std::string_view name);

/// The answer a shell's completion script reads: a first line saying what the
/// word is (`names`, `files` and a tab and the prefix before the path, or
/// `none`), then one line per candidate in the shell's form: its text alone
/// for bash, `KIND<TAB>text:description` for zsh (KIND `subcommand`, `option`
/// or `value`, which zsh lists apart; `:` and `\` in the text escaped), and
/// `text<TAB>description` for fish and Elvish.
[[nodiscard]] std::string completion_reply(Shell shell, const Completion& completion);

/// The answer to `VARIABLE=SHELL program WORD... CURRENT`, from the program's
/// whole argument vector: what may stand in place of its last word. A
/// program's function is called through `call`: by default it is given
/// `program_deadline`, past which the process ends at once with status 0,
/// having written nothing.
[[nodiscard]] std::string answer_completion_request(Command root, Shell shell, std::span<const std::string_view> argv,
                                                    ProgramCall call = call_program_within_deadline);

/// Whether an argument of the tree of `tables` declares `complete_with`: a
/// program whose tree declares none needs no way to call one.
[[nodiscard]] constexpr bool declares_program_values(const TreeTables& tables) {
  for (const ArgExtras& extras : tables.extras)
    if (extras.complete_with.declared) return true;
  return false;
}

/// The error for a request variable naming no shell completed for.
[[nodiscard]] std::string refused_shell_message(std::string_view variable);

/// The environment variable that asks `program` for completions instead of a
/// parse: `VESK_COMPLETE` for `vesk`, letters upper-cased and anything but
/// letters and digits made `_`. Computed at compile time where the program's
/// name is a constant.
inline constexpr std::string_view completion_variable_suffix = "_COMPLETE";

template <std::size_t Size>
/// The name of a completion request variable, made at compile time.
struct VariableName {
  std::array<char, Size + 1> chars{};  ///< NUL-terminated, for getenv
  /// For getenv.
  [[nodiscard]] constexpr const char* c_str() const { return chars.data(); }
  /// The name.
  [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), Size}; }
};

/// Writes the request variable of `program` to `out`, which has room for it.
constexpr void write_completion_variable(std::string_view program, char* out) {
  for (char c : program) {
    const bool digit = c >= '0' && c <= '9';
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    *out++ = lower ? static_cast<char>(c - 'a' + 'A') : (digit || upper) ? c : '_';
  }
  for (char c : completion_variable_suffix) *out++ = c;
}

/// The request variable of `program`: `VESK_COMPLETE` for `vesk`.
[[nodiscard]] std::string completion_variable(std::string_view program);

/// The first sentence of `help` (up to a full stop and a space, or the end of
/// the first line), for a description shown beside a candidate.
[[nodiscard]] std::string_view first_sentence(std::string_view help);

}  // namespace vesk::argparse
