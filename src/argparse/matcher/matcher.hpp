// The matcher: walks the words once, taking each as an option, a positional
// or a subcommand's name, and hands what it accepts to a sink. Its parts:
// command.hpp (the words of one command), options.hpp, value_words.hpp,
// positionals.hpp, subcommands.hpp and finish.hpp (a command's words done).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/tree.hpp>

#include "../cursor.hpp"
#include "level.hpp"

namespace vesk::argparse::matching {

// `Extended` matches every form a tree may declare; without it, only those
// of a plain tree (no global options, variables, aliases, several values,
// bare values, `=` only, delimiters, negations or requirements). A compiled
// tree refers to the instance it needs alone (tree.hpp), so that a program
// declaring none of these forms carries none of their code. Both instances
// take the same steps; the plain one leaves out the forms' code alone.
template <bool Extended>
class Matcher {
 public:
  Matcher(Command root, std::span<const std::string_view> args, const Environment& env, Warnings* warnings,
          Cursor* cursor = nullptr)
      : args_(args),
        root_(root),
        env_(env),
        warnings_(warnings),
        first_warning_(warnings != nullptr ? warnings->size() : 0),
        cursor_(cursor) {}

  std::optional<Error> run(MatchSink& sink) {
    std::size_t next = 1;
    return match(root_, CommandPath(root_), next, sink, nullptr);
  }

  // Matches the words from `next` on against `cmd`, descending into a
  // subcommand when one is named; `above` is the command's parent level.
  std::optional<Error> match(Command cmd, const CommandPath& path, std::size_t& next, MatchSink& sink, Level* above);

 private:
  // Errors are made out of line (`gnu::cold`), so that the paths that take
  // words carry none of their code.

  // command.hpp
  std::optional<Error> take_word(Level& level, std::size_t& next);
  std::optional<Error> end_of_words(Level& level, bool none_given);
  [[gnu::cold, gnu::noinline]] Error error(Problem problem, const CommandPath& path) const;

  // options.hpp
  template <class Find>
  static std::optional<Found> find_in_scope(Level& level, Find find);
  std::optional<Error> long_option(Level& level, std::size_t& next);
  std::optional<Error> negated_option(Level& level, const Found& negated, std::string_view body, std::size_t& next);
  std::optional<Error> long_option_value(const Level& level, Level& owner, Arg arg,
                                         std::optional<std::string_view> attached, std::size_t& next);
  static std::optional<Error> as_typed(std::optional<Error> failure, Arg arg, std::string_view typed);
  std::optional<Error> short_options(Level& level, std::size_t& next);
  std::optional<Error> short_option_value(const Level& level, Level& owner, Arg arg, std::string_view rest,
                                          std::size_t& next);
  [[gnu::cold, gnu::noinline]] Error unknown_long_option(const Level& level, std::string_view word) const;
  [[gnu::cold, gnu::noinline]] Error unknown_short_option(const Level& level, std::string_view word) const;
  std::optional<Error> builtin_request(Arg arg, const CommandPath& path) const;
  void warn_if_deprecated(std::string_view what, std::string_view word, NameList deprecated, std::string_view name,
                          std::string_view dashes) const;

  // value_words.hpp
  std::optional<Error> value_from_next_word(Level& level, Arg arg, std::size_t& next);
  [[nodiscard]] bool is_value_at(Arg arg, std::size_t next, std::size_t nth) const;
  std::optional<Error> more_values(Level& level, Arg arg, std::size_t& next, std::size_t taken);
  std::optional<Error> refused_number_at(Level& level, Arg arg, std::size_t at, std::size_t nth) const;
  static bool names_an_option(Level& level, std::string_view word);
  std::optional<Error> given_again(Level& level, Arg arg) const;
  [[gnu::cold, gnu::noinline]] Error given_twice(const Level& level, Arg arg) const;
  std::optional<Error> record(Level& level, Arg arg, std::string_view word, std::size_t nth = 0);
  [[gnu::cold, gnu::noinline]] Error out_of_bounds(const CommandPath& path, Arg arg, std::string_view word) const;
  [[gnu::cold, gnu::noinline]] Error refused(const Level& level, Arg arg, std::string_view word, const Refusal& refusal,
                                             std::size_t nth) const;

  // positionals.hpp
  std::optional<Error> take_positional(Level& level, std::size_t& next);

  // subcommands.hpp
  std::optional<Error> enter_subcommand(Level& level, Command sub, std::size_t& next);
  Error help_subcommand(Command cmd, const CommandPath& path, std::size_t next);

  // finish.hpp
  std::optional<Error> finish(Level& level, Globals globals);
  template <class InTurn>
  std::optional<Error> missing_required(const Level& level, InTurn in_turn) const;
  std::optional<Error> take_from_variable(Level& level, Arg arg);
  std::optional<Error> unmet_requirement(const Level& level) const;
  std::optional<Error> excluded_pair(ArgStates& states, Command cmd, const CommandPath& path) const;
  std::string_view name_typed(Arg arg, const ArgState& state) const;
  void stop_at_cursor(Level& level);

  std::span<const std::string_view> args_;
  Command root_;
  const Environment& env_;
  Warnings* warnings_;                    // where warnings go; none wanted when null
  std::size_t first_warning_;             // where this line's warnings begin among them
  std::size_t word_at_ = 0;               // the word being matched, where a value given now was given
  Cursor* cursor_;                        // set when completing: where the words end
  std::optional<Arg> pending_;            // when completing: the option the cursor's word is a value of
  std::size_t pending_nth_ = 0;           // which value of its occurrence
  bool pending_may_be_left_out_ = false;  // a value past the least it takes: an option may come instead
};

}  // namespace vesk::argparse::matching

#include "command.hpp"      // IWYU pragma: export
#include "finish.hpp"       // IWYU pragma: export
#include "options.hpp"      // IWYU pragma: export
#include "positionals.hpp"  // IWYU pragma: export
#include "subcommands.hpp"  // IWYU pragma: export
#include "value_words.hpp"  // IWYU pragma: export
