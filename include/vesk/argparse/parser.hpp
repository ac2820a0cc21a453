/// @file
/// Matching an argument vector against a command tree. The matcher walks the
/// words once and hands what it accepts to a sink: the match result
/// (`parse`), a program's records (typed/parse.hpp), or nothing when
/// completing (candidates.hpp). Every refusal is made where its word is read,
/// so all consumers see the same first error.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/result.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/argparse/values.hpp>

namespace vesk::argparse {

class MatchSink;

/// The words after a subcommand's name, matched against it into `sink` when
/// run.
class SubcommandMatch {
 public:
  /// Matches the rest of the line, handing what it accepts to `sink`.
  virtual std::optional<Error> run(MatchSink& sink) = 0;

 protected:
  SubcommandMatch() = default;
  /// Copied only by those that derive from it.
  SubcommandMatch(const SubcommandMatch&) = default;
  /// Copied only by those that derive from it.
  SubcommandMatch& operator=(const SubcommandMatch&) = default;
  ~SubcommandMatch() = default;
};

/// What the matcher hands on while it matches one command; positions are
/// those of the command's arguments (`Command::args`).
class MatchSink {
 public:
  /// `word` given to `arg` (empty for a flag), the `nth` value (from 0) of
  /// its occurrence, which `arg.value_at(nth)` describes; why it is refused,
  /// if it is. Called once per value, in command-line order. At most
  /// `words_after` more values can follow it: a bound for reserving a list.
  virtual Refusal give(Arg arg, std::size_t position, std::string_view word, std::size_t words_after,
                       std::size_t nth) = 0;
  /// `arg` was not given: called for each declared argument not given that
  /// still takes a value (a default, a flag's false, a count's 0), once the
  /// command's words are matched and sound, before any subcommand.
  virtual void absent(Arg arg, std::size_t position) = 0;
  /// The words name `sub`, the subcommand at `index` of the command; `rest`
  /// matches the words after it into the sink it is given.
  virtual std::optional<Error> enter(Command sub, std::size_t index, SubcommandMatch& rest) = 0;
  /// A value read from a variable, not given: what is handed to `give` in
  /// its place, kept as long as `give` needs it. A sink that copies what it
  /// is given keeps nothing; one that keeps views keeps a copy.
  virtual std::string_view keep(const std::string& value) { return value; }

 protected:
  MatchSink() = default;
  /// Copied only by those that derive from it.
  MatchSink(const MatchSink&) = default;
  /// Copied only by those that derive from it.
  MatchSink& operator=(const MatchSink&) = default;
  ~MatchSink() = default;
};

/// Warnings a parse makes on a line it takes: an old name used, for one.
using Warnings = std::vector<std::string>;

/// Matches `args` (the first element being the program's name) against the
/// tree under `root`, handing what is accepted to `sink`; the first error,
/// if any. Never throws for any input; allocation failure aside. Arguments
/// that fall back on a variable read it from `env`; warnings are added to
/// `warnings` where given.
[[nodiscard]] inline std::optional<Error> match(Command root, std::span<const std::string_view> args, MatchSink& sink,
                                                const Environment& env = process_environment(),
                                                Warnings* warnings = nullptr) {
  return root.tables().matcher->match(root, args, sink, env, warnings);
}

/// Matches into a match result, each value checked by its argument's
/// description. The words are matched as given: a program that declares
/// argument files reads them first (`expand_response_files`).
[[nodiscard]] Result<ArgMatches> parse(Command root, std::span<const std::string_view> args,
                                       const Environment& env = process_environment(), Warnings* warnings = nullptr);

/// The name shown in usage and messages: the file name of the vector's first
/// element (on Windows, after `\`, `/` or `:`, and without `.exe`) when it is
/// valid text, else the root's name.
[[nodiscard]] std::string_view program_name(Command root, std::span<const std::string_view> args);

}  // namespace vesk::argparse
