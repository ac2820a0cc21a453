// Parse errors as data: a kind plus the context needed to explain it.
// The text is composed only when `message()` is asked for, so matching never
// pays for wording, and tests can assert on kind and context.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// Callers branch on these; the numbers are part of the interface.
enum class ErrorKind : std::uint8_t {
  ValueNotAllowed = 0,
  UnexpectedArgument = 1,
  UnrecognizedCommand = 2,
  EqualsSignRequired = 3,
  ValueRejected = 4,
  ExcessValues = 5,
  InsufficientValues = 6,
  ValueCountMismatch = 7,
  ConflictingArguments = 8,
  RequiredArgumentMissing = 9,
  CommandMissing = 10,
  InvalidText = 11,
  HelpRequested = 12,
  HelpForEmptyCommandLine = 13,
  VersionRequested = 14,
  OutputFailure = 15,
  FormattingFailure = 16,
};

inline constexpr int error_kind_count = 17;

[[nodiscard]] std::string_view kind_name(ErrorKind kind);

// What exactly went wrong; finer than the kind, it picks the wording.
enum class Problem : std::uint8_t {
  Raw,                // text supplied by the caller (Error::raw)
  UnknownOption,      // word: the option as typed; suggestion: a long name
  SurplusPositional,  // word: the positional no argument takes
  UnknownSubcommand,  // word; suggestion: a subcommand name
  InvalidNumber,      // word, argument
  NumberOutOfRange,   // word, argument
  InvalidUtf8,        // word (raw bytes), argument
  FlagWithValue,      // word: the attached value, argument
  GivenTwice,         // argument
  MissingValue,       // argument; word: a dash-led word that was not taken
  Conflict,           // argument, other
  MissingRequired,    // missing
  MissingSubcommand,  // path
  Help,               // path
  HelpForEmpty,       // path
  Version,            // path
};

// A failed parse: its kind, what went wrong and where. Refers to arguments
// and commands of the tree it was made against, which must outlive it (the
// vesk tree is a constant, so its errors can be kept freely).
class Error {
 public:
  // An error whose message is given as text, to be formatted later against
  // a command tree with `format`.
  [[nodiscard]] static Error raw(ErrorKind kind, std::string message);

  // `bin_name` is shown escaped, since it comes from the command line.
  Error(ErrorKind kind, Problem problem, CommandPath path, std::string_view bin_name);

  // Lays a raw error out with the usage of `root`, as errors made while
  // matching are laid out.
  Error& format(Command root, std::string_view bin_name);

  [[nodiscard]] ErrorKind kind() const { return kind_; }
  [[nodiscard]] Problem problem() const { return problem_; }
  // The message, help and usage wrapped at `width` columns.
  [[nodiscard]] std::string message(std::size_t width = help_width, Style style = Style::plain()) const;
  // `ParseError { kind: ..., message: "..." }`, for test failure reports.
  [[nodiscard]] std::string debug_string() const;

  // Context.
  [[nodiscard]] std::string_view word() const { return word_; }
  [[nodiscard]] const std::optional<Arg>& argument() const { return arg_; }
  [[nodiscard]] const std::optional<Arg>& other_argument() const { return other_; }
  [[nodiscard]] std::string_view suggestion() const { return suggestion_; }
  [[nodiscard]] const std::vector<Arg>& missing() const { return missing_; }
  [[nodiscard]] bool is_formatted() const { return formatted_; }
  [[nodiscard]] const CommandPath* path() const { return formatted_ ? &path_ : nullptr; }

  Error& with_word(std::string_view word) {
    word_.assign(word);
    return *this;
  }
  Error& with_argument(Arg arg) {
    arg_ = arg;
    return *this;
  }
  Error& with_other(Arg other) {
    other_ = other;
    return *this;
  }
  Error& with_suggestion(std::string_view suggestion) {
    suggestion_ = suggestion;
    return *this;
  }
  Error& with_missing(std::vector<Arg> missing) {
    missing_ = std::move(missing);
    return *this;
  }

 private:
  Error() = default;
  void append_headline(std::string& out, Style style) const;

  ErrorKind kind_ = ErrorKind::FormattingFailure;
  Problem problem_ = Problem::Raw;
  bool formatted_ = true;
  CommandPath path_;
  std::string bin_name_;
  std::string word_;  // owned: the error outlives the argument vector
  std::string text_;  // the message of a raw error
  std::optional<Arg> arg_;
  std::optional<Arg> other_;
  std::string_view suggestion_;  // borrowed from the tree
  std::vector<Arg> missing_;
};

}  // namespace vesk::argparse
