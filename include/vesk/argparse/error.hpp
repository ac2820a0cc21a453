/// @file
/// Parse errors as data: a kind plus the context needed to explain it.
/// The text is composed only when `message()` is asked for, so matching never
/// pays for wording, and tests can assert on kind and context.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// The exit statuses of a program that parses its command line.
inline constexpr int exit_success = 0;         ///< it did what was asked; help and the version are answers
inline constexpr int exit_output_failure = 1;  ///< what was to be shown could not be written
inline constexpr int exit_usage = 2;           ///< the command line was refused

/// What an error's message is.
enum class Wording : std::uint8_t {
  Error,    ///< `error: ...`, then the usage and where to find more
  Help,     ///< the help of the command it is about
  Version,  ///< the program's name and version
};

/// Every kind of failed parse: its number (part of the interface: callers
/// branch on it), what its message is, whether it is an answer (the user
/// asked for the message: it goes to standard output), the exit status, and
/// its meaning. The enum, the names, the messages, where they are shown and
/// the statuses programs exit with are all made from this one list.
#define VESK_ARGPARSE_ERROR_KINDS(KIND)                                                                           \
  KIND(ValueNotAllowed, 0, Error, false, exit_usage, "a value outside the set of values that an argument allows") \
  KIND(UnexpectedArgument, 1, Error, false, exit_usage,                                                           \
       "an option or a positional word that the command does not declare")                                        \
  KIND(UnrecognizedCommand, 2, Error, false, exit_usage,                                                          \
       "a word in the place of a subcommand that names none of the command's")                                    \
  KIND(EqualsSignRequired, 3, Error, false, exit_usage,                                                           \
       "an option that takes its value only after an equals sign was given it otherwise")                         \
  KIND(ValueRejected, 4, Error, false, exit_usage,                                                                \
       "a value that its kind refuses: not a number, or outside the range")                                       \
  KIND(ExcessValues, 5, Error, false, exit_usage, "more values than the argument takes")                          \
  KIND(InsufficientValues, 6, Error, false, exit_usage, "fewer values than the argument needs")                   \
  KIND(ValueCountMismatch, 7, Error, false, exit_usage, "a number of values that the argument does not allow")    \
  KIND(ConflictingArguments, 8, Error, false, exit_usage,                                                         \
       "two arguments given together that are declared to conflict")                                              \
  KIND(RequiredArgumentMissing, 9, Error, false, exit_usage, "a required argument not given")                     \
  KIND(CommandMissing, 10, Error, false, exit_usage, "no subcommand where one is required")                       \
  KIND(InvalidText, 11, Error, false, exit_usage, "an argument that is not valid text where text is required")    \
  KIND(HelpRequested, 12, Help, true, exit_success, "help was asked for")                                         \
  KIND(HelpForEmptyCommandLine, 13, Help, false, exit_usage,                                                      \
       "a command that needs arguments was given none: its help is the error")                                    \
  KIND(VersionRequested, 14, Version, true, exit_success, "the version option was given")                         \
  KIND(OutputFailure, 15, Error, false, exit_output_failure, "writing a message out failed")                      \
  KIND(FormattingFailure, 16, Error, false, exit_usage, "composing a message failed")

/// The kinds of error, for callers to branch on; `error_kinds` says what each means.
enum class ErrorKind : std::uint8_t {
#define VESK_ARGPARSE_ENUMERATOR(name, number, wording, answer, exit_status, meaning) name = (number),
  VESK_ARGPARSE_ERROR_KINDS(VESK_ARGPARSE_ENUMERATOR)
#undef VESK_ARGPARSE_ENUMERATOR
};

/// An error kind, as the list declares it.
struct ErrorKindInfo {
  ErrorKind kind;            ///< the kind
  std::string_view name;     ///< `UnexpectedArgument`
  Wording wording;           ///< what its message is
  bool answer;               ///< whether the message was asked for, for standard output
  int exit_status;           ///< what a program exits with after showing it
  std::string_view meaning;  ///< when it is raised
};

/// Every kind, in the order of their numbers.
inline constexpr ErrorKindInfo error_kinds[] = {
#define VESK_ARGPARSE_KIND_INFO(name, number, wording, answer, exit_status, meaning) \
  {ErrorKind::name, #name, Wording::wording, answer, exit_status, meaning},
    VESK_ARGPARSE_ERROR_KINDS(VESK_ARGPARSE_KIND_INFO)
#undef VESK_ARGPARSE_KIND_INFO
};

/// How many kinds there are.
inline constexpr std::size_t error_kind_count = std::size(error_kinds);

/// Numbered from 0 without a gap, so a kind's number is its place in the
/// list; an answer, and nothing else, is a success.
static_assert([] {
  for (std::size_t i = 0; i < error_kind_count; ++i) {
    if (static_cast<std::size_t>(error_kinds[i].kind) != i) return false;
    if (error_kinds[i].answer != (error_kinds[i].exit_status == exit_success)) return false;
  }
  return true;
}());

/// What the list declares of `kind`, which is one of the list's.
[[nodiscard]] constexpr const ErrorKindInfo& kind_info(ErrorKind kind) {
  return error_kinds[static_cast<std::size_t>(kind)];
}

/// How an error of a kind is shown: the part of the list a program reads
/// when it shows one, kept apart so that the names and meanings stay out of
/// a program that never prints them.
struct ErrorKindOutcome {
  Wording wording;           ///< what its message is
  bool answer;               ///< whether the message was asked for
  std::uint8_t exit_status;  ///< what a program exits with after showing it
};

/// The outcome of every kind, in the order of their numbers.
inline constexpr ErrorKindOutcome error_kind_outcomes[] = {
#define VESK_ARGPARSE_KIND_OUTCOME(name, number, wording, answer, exit_status, meaning) \
  {Wording::wording, answer, exit_status},
    VESK_ARGPARSE_ERROR_KINDS(VESK_ARGPARSE_KIND_OUTCOME)
#undef VESK_ARGPARSE_KIND_OUTCOME
};

/// How an error of `kind`, which is one of the list's, is shown.
[[nodiscard]] constexpr ErrorKindOutcome kind_outcome(ErrorKind kind) {
  return error_kind_outcomes[static_cast<std::size_t>(kind)];
}

/// The kind's name (`InvalidText`); "Unknown" for a number no kind has.
[[nodiscard]] constexpr std::string_view kind_name(ErrorKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < error_kind_count ? error_kinds[index].name : std::string_view("Unknown");
}

/// What exactly went wrong, and so the wording; each problem is of one kind.
/// Raw errors carry their kind with their text.
#define VESK_ARGPARSE_PROBLEMS(PROBLEM)                                                                   \
  PROBLEM(Raw, FormattingFailure)                   /* text supplied by the caller (Error::raw) */        \
  PROBLEM(UnknownOption, UnexpectedArgument)        /* word: the option as typed, and a long name */      \
                                                    /* near it is suggested; argument: the */             \
                                                    /* positional `-- WORD` would give it to */           \
  PROBLEM(SurplusPositional, UnexpectedArgument)    /* word: the positional no argument takes */          \
  PROBLEM(UnknownSubcommand, UnrecognizedCommand)   /* word; a subcommand near it is suggested */         \
  PROBLEM(InvalidValue, ValueRejected)              /* word, argument; detail: what was expected */       \
  PROBLEM(OutOfBounds, ValueRejected)               /* word, argument, whose bounds it is outside */      \
  PROBLEM(ValueNotInSet, ValueNotAllowed)           /* word, argument; a value near it is suggested */    \
  PROBLEM(InvalidUtf8, InvalidText)                 /* word (raw bytes), argument */                      \
  PROBLEM(FlagWithValue, ExcessValues)              /* word: the attached value, argument */              \
  PROBLEM(GivenTwice, ExcessValues)                 /* argument */                                        \
  PROBLEM(GivenTooOften, ExcessValues)              /* argument, count: the most times it may be given */ \
  PROBLEM(EqualsRequired, EqualsSignRequired)       /* argument */                                        \
  PROBLEM(MissingValue, InsufficientValues)         /* argument; word: a dash-led word it would take */   \
  PROBLEM(WrongValueCount, ValueCountMismatch)      /* argument, count: the values given */               \
  PROBLEM(TooFewValues, InsufficientValues)         /* argument, count: the values given */               \
  PROBLEM(UnreadableResponseFile, ValueRejected)    /* word: the file's name; detail: why */              \
  PROBLEM(ResponseFilesTooDeep, ValueRejected)      /* word: the file's name; count: the most nested */   \
  PROBLEM(Conflict, ConflictingArguments)           /* argument, other */                                 \
  PROBLEM(MissingRequired, RequiredArgumentMissing) /* missing */                                         \
  PROBLEM(MissingOneOf, RequiredArgumentMissing)    /* missing: a required group's members */             \
  PROBLEM(MissingSubcommand, CommandMissing)        /* path */                                            \
  PROBLEM(Help, HelpRequested)                      /* path */                                            \
  PROBLEM(HelpForEmpty, HelpForEmptyCommandLine)    /* path */                                            \
  PROBLEM(Version, VersionRequested)                /* path */

/// What went wrong, in more detail than its kind.
enum class Problem : std::uint8_t {
#define VESK_ARGPARSE_PROBLEM_ENUMERATOR(name, kind) name,
  VESK_ARGPARSE_PROBLEMS(VESK_ARGPARSE_PROBLEM_ENUMERATOR)
#undef VESK_ARGPARSE_PROBLEM_ENUMERATOR
};

/// The kind of each problem, in the order of `Problem`.
inline constexpr ErrorKind problem_kinds[] = {
#define VESK_ARGPARSE_PROBLEM_KIND(name, kind) ErrorKind::kind,
    VESK_ARGPARSE_PROBLEMS(VESK_ARGPARSE_PROBLEM_KIND)
#undef VESK_ARGPARSE_PROBLEM_KIND
};

/// The kind of error `problem` is.
[[nodiscard]] constexpr ErrorKind kind_of(Problem problem) { return problem_kinds[static_cast<std::size_t>(problem)]; }

/// A failed parse: its kind, what went wrong and where. Refers to arguments
/// and commands of the tree it was made against, which must outlive it (the
/// vesk tree is a constant, so its errors can be kept freely); owns the texts
/// it was given, since it outlives the words. What is found from those (the
/// suggestion) and the message are made only when asked for, so a refused
/// line costs little more than one matched.
class Error {
 public:
  /// An error whose message is given as text, whatever its kind, to be
  /// formatted later against a command tree with `format`.
  [[nodiscard]] static Error raw(ErrorKind kind, std::string message);

  /// `bin_name` is shown escaped, since it comes from the command line.
  Error(Problem problem, const CommandPath& path, std::string_view bin_name)
      : kind_(kind_of(problem)), problem_(problem), path_(path) {
    own(Part::Program, bin_name);
  }

  /// Lays a raw error out with the usage of `root`, as errors made while
  /// matching are laid out.
  Error& format(Command root, std::string_view bin_name);

  /// Its kind.
  [[nodiscard]] ErrorKind kind() const { return kind_; }
  /// What went wrong.
  [[nodiscard]] Problem problem() const { return problem_; }
  /// Whether the user asked for this message (help or version): it goes to
  /// standard output and the program succeeds. Every other error, the help
  /// shown for an empty command line included, is a failure for standard
  /// error.
  [[nodiscard]] bool is_answer() const { return kind_outcome(kind_).answer; }
  /// The conventional exit status: 0 for an answer, 1 where output failed,
  /// 2 for a usage error.
  [[nodiscard]] int exit_status() const { return kind_outcome(kind_).exit_status; }
  /// What its message is: its kind's, but for an error given as text, whose
  /// message is that text.
  [[nodiscard]] Wording wording() const {
    return problem_ == Problem::Raw ? Wording::Error : kind_outcome(kind_).wording;
  }
  /// The message, help and usage wrapped at `width` columns.
  [[nodiscard]] std::string message(std::size_t width = help_width, Style style = Style::plain()) const;
  /// `ParseError { kind: ..., message: "..." }`, for test failure reports.
  [[nodiscard]] std::string debug_string() const;

  /// Context.
  [[nodiscard]] std::string_view word() const { return owned(Part::Word); }
  /// The argument it is about, if any.
  [[nodiscard]] std::optional<Arg> argument() const { return arg_at(arg_); }
  /// The argument it clashes with, for a conflict.
  [[nodiscard]] std::optional<Arg> other_argument() const { return arg_at(other_); }
  /// A name close to the word refused, if any: a long option, a subcommand
  /// or a possible value of the command or argument it is about. Searched
  /// for on each call.
  [[nodiscard]] std::string_view suggestion() const;
  /// What the value's description expected.
  [[nodiscard]] std::string_view detail() const {
    return problem_ == Problem::Raw || !detail_.empty() ? detail_ : owned(Part::Text);
  }
  /// The required arguments not given.
  [[nodiscard]] std::vector<Arg> missing() const;
  /// A number the message states: the values given, the files nested, the
  /// most times an argument may be given, or which value of an occurrence
  /// was refused (from 1) where its argument describes each apart.
  [[nodiscard]] std::size_t count() const { return count_; }
  /// The variable the refused value came from; empty when it was given.
  [[nodiscard]] std::string_view env() const { return env_; }
  /// Where the word it is about stands in the words matched; `no_word` for none.
  [[nodiscard]] std::size_t word_at() const { return word_at_; }
  /// Whether it is about the word at `word_at()`: a word refused, or an
  /// option given wrongly there (not a requirement of the whole line).
  [[nodiscard]] bool is_about_a_word() const;
  /// The argument file the word came from; empty when it was typed.
  [[nodiscard]] std::string_view origin_file() const { return owned(Part::OriginFile); }
  /// Its line in that file, from 1.
  [[nodiscard]] std::size_t origin_line() const { return origin_line_; }
  /// The argument's name as it was typed, where that is another of its
  /// names (`--no-verify`, an alias); empty otherwise.
  [[nodiscard]] std::string_view name() const { return owned(Part::Name); }
  /// The same for the argument it clashes with.
  [[nodiscard]] std::string_view other_name() const { return owned(Part::OtherName); }
  /// Whether it is laid out with a tree's usage.
  [[nodiscard]] bool is_formatted() const { return formatted_; }
  /// The command it is about, once formatted.
  [[nodiscard]] const CommandPath* path() const { return formatted_ ? &path_ : nullptr; }

  /// Sets the word it is about.
  Error& with_word(std::string_view word) & { return own(Part::Word, word); }
  /// Sets the argument it is about.
  Error& with_argument(Arg arg) & {
    arg_ = place_of(arg);
    return *this;
  }
  /// Sets the argument it clashes with.
  Error& with_other(Arg other) & {
    other_ = place_of(other);
    return *this;
  }
  /// Sets the detail.
  Error& with_detail(std::string_view detail) & {
    detail_ = detail;
    return *this;
  }
  /// Adds a required argument not given, after those added before.
  Error& with_missing(Arg missing) &;
  /// Sets the number the message states.
  Error& with_count(std::size_t count) & {
    count_ = count;
    return *this;
  }
  /// Sets the variable the refused value came from.
  Error& with_env(std::string_view name) & {
    env_ = name;
    return *this;
  }
  /// Sets the argument's name as typed, shown in place of its own.
  Error& with_name(std::string_view name) & { return own(Part::Name, name); }
  /// Sets the name as typed of the argument it clashes with.
  Error& with_other_name(std::string_view name) & { return own(Part::OtherName, name); }
  /// Sets a detail the error owns (a system's reason).
  Error& with_owned_detail(std::string_view detail) & {
    detail_ = {};
    return own(Part::Text, detail);
  }
  /// Sets where the word it is about stands in the words matched.
  Error& with_word_at(std::size_t index) & {
    word_at_ = index;
    return *this;
  }
  /// Sets the argument file and line the word came from.
  Error& with_origin(std::string_view file, std::size_t line) & {
    origin_line_ = line;
    return own(Part::OriginFile, file);
  }
  /// The same on an error being made, which is then moved on, not copied.
  Error&& with_word(std::string_view word) && { return std::move(with_word(word)); }
  /// Sets the argument, on an error being made.
  Error&& with_argument(Arg arg) && { return std::move(with_argument(arg)); }
  /// Sets the argument it clashes with, on an error being made.
  Error&& with_other(Arg other) && { return std::move(with_other(other)); }
  /// Sets the detail, on an error being made.
  Error&& with_detail(std::string_view detail) && { return std::move(with_detail(detail)); }
  /// Adds a required argument not given, on an error being made.
  Error&& with_missing(Arg missing) && { return std::move(with_missing(missing)); }
  /// Sets the number the message states, on an error being made.
  Error&& with_count(std::size_t count) && { return std::move(with_count(count)); }
  /// Sets the variable the refused value came from, on an error being made.
  Error&& with_env(std::string_view name) && { return std::move(with_env(name)); }
  /// Sets the argument's name as typed, on an error being made.
  Error&& with_name(std::string_view name) && { return std::move(with_name(name)); }
  /// Sets the other argument's name as typed, on an error being made.
  Error&& with_other_name(std::string_view name) && { return std::move(with_other_name(name)); }
  /// Sets a detail the error owns, on an error being made.
  Error&& with_owned_detail(std::string_view detail) && { return std::move(with_owned_detail(detail)); }
  /// Sets where its word stands, on an error being made.
  Error&& with_word_at(std::size_t index) && { return std::move(with_word_at(index)); }

  /// `word_at()` of an error about no word.
  static constexpr std::size_t no_word = SIZE_MAX;

 private:
  // The texts an error owns lie one after another in one string, so that
  // an error moves as one string, and most fit in its own buffer. The
  // required arguments not given follow them, as places in the tree's table.
  enum class Part : std::uint8_t { Program, Word, Name, OtherName, OriginFile, Text, Missing };
  static constexpr std::size_t part_count = 7;
  // `place_of` of no argument.
  static constexpr std::uint32_t no_arg = UINT32_MAX;

  Error() = default;
  [[nodiscard]] std::string_view owned(Part part) const {
    const auto at = static_cast<std::size_t>(part);
    const std::size_t begin = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(owned_).substr(begin, ends_[at] - begin);
  }
  // Throws, as running out of memory does, where `size` bytes of texts
  // would not fit `ends_`.
  static void fits(std::size_t size);
  // Sets `part` to `text`, or adds `text` after it.
  Error& own(Part part, std::string_view text, bool after = false);
  [[nodiscard]] std::uint32_t place_of(Arg arg);
  [[nodiscard]] std::optional<Arg> arg_at(std::uint32_t place) const;
  [[nodiscard]] std::string shown_program() const;
  void append_headline(std::string& out, Style style) const;
  [[nodiscard]] std::string version_line() const;
  [[nodiscard]] std::string error_message(std::size_t width, Style style) const;

  std::string owned_;
  std::array<std::uint32_t, part_count> ends_{};  ///< where each part ends in `owned_`
  ErrorKind kind_ = ErrorKind::FormattingFailure;
  Problem problem_ = Problem::Raw;
  bool formatted_ = true;
  std::uint32_t arg_ = no_arg;          ///< in the table of `tables_`
  std::uint32_t other_ = no_arg;        ///< the same
  const TreeTables* tables_ = nullptr;  ///< of the arguments
  CommandPath path_;
  std::string_view detail_;  ///< borrowed from the value's description; else the owned text
  std::string_view env_;     ///< borrowed from the tree
  std::size_t count_ = 0;
  std::size_t word_at_ = no_word;
  std::size_t origin_line_ = 0;
};

}  // namespace vesk::argparse
