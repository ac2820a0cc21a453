// The words of one command: each taken in turn as an option, a positional
// or a subcommand's name; then the command finished.
#pragma once

#include "../option_words.hpp"
#include "matcher.hpp"

namespace vesk::argparse::matching {

template <bool Extended>
std::optional<Error> Matcher<Extended>::match(Command cmd, const CommandPath& path, std::size_t& next, MatchSink& sink,
                                              Level* above) {
  ArgStates states(cmd.args().size());
  Level level(cmd, path, states, sink, above);
  const std::size_t first = next;
  while (next < args_.size() && !level.entered)
    if (auto failure = take_word(level, next)) return failure;
  if (level.entered) return std::nullopt;
  return end_of_words(level, next == first);
}

// Takes the word at `next`, and any it brings with it (an option's value),
// moving `next` past them.
template <bool Extended>
std::optional<Error> Matcher<Extended>::take_word(Level& level, std::size_t& next) {
  const std::string_view word = args_[next];
  word_at_ = next;
  if (level.only_positionals) return take_positional(level, next);
  if (word == "--") {
    level.only_positionals = true;
    ++next;
    return std::nullopt;
  }
  if (word.size() > 2 && word.starts_with("--")) return long_option(level, next);
  if (read_as_options(word, level.next_positional)) return short_options(level, next);
  if (level.cmd.has_subcommands() && !level.next_positional)
    if (const std::optional<Command> sub = find_subcommand(level.cmd, word)) return enter_subcommand(level, *sub, next);
  return take_positional(level, next);
}

// The words have run out in this command: when completing, that is where
// the cursor is; else the command must be whole.
template <bool Extended>
std::optional<Error> Matcher<Extended>::end_of_words(Level& level, bool none_given) {
  if (cursor_ != nullptr) {
    // Required arguments may yet come; excluded pairs never make a line.
    if (auto clash = excluded_pair(level.states, level.cmd, level.path)) return clash;
    stop_at_cursor(level);
    return std::nullopt;
  }
  if (level.cmd.arg_required_else_help() && none_given) return error(Problem::HelpForEmpty, level.path);
  if (level.cmd.record().declared_args != 0)  // else there is nothing to finish
    if (auto failure = finish(level, Globals::Now)) return failure;
  if (level.cmd.subcommand_required()) return error(Problem::MissingSubcommand, level.path);
  return std::nullopt;
}

// The program's name is looked at only when an error names it; the word
// being matched, only when the words came from argument files.
template <bool Extended>
Error Matcher<Extended>::error(Problem problem, const CommandPath& path) const {
  Error made(problem, path, program_name(root_, args_));
  made.with_word_at(word_at_);
  return made;  // made in place, not moved
}

}  // namespace vesk::argparse::matching
