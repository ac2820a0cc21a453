// Taking a positional: the word fills the next positional of the command,
// or is refused as a subcommand not known or a word too many.
#pragma once

#include "matcher.hpp"

namespace vesk::argparse::matching {

template <bool Extended>
std::optional<Error> Matcher<Extended>::take_positional(Level& level, std::size_t& next) {
  const std::string_view word = args_[next];
  const std::optional<Arg> arg = level.next_positional;
  if (!arg) {
    if (level.cmd.has_subcommands() && !level.only_positionals)
      return error(Problem::UnknownSubcommand, level.path).with_word(word);
    return error(Problem::SurplusPositional, level.path).with_word(word);
  }
  if (auto failure = record(level, *arg, word)) return failure;
  ++next;
  if (!arg->may_repeat()) level.advance_positional();
  if (arg->trailing()) level.only_positionals = true;
  return std::nullopt;
}

}  // namespace vesk::argparse::matching
