// Where a line being completed has got to, as the matcher sees it after the
// words before the cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <vesk/argparse/program_candidates.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

struct Cursor {
  std::optional<Command> command;      // the command the line has reached
  std::vector<std::uint32_t> given;    // per argument of `command`: how often it was given
  std::size_t positional = 0;          // the positional the next plain word would fill
  bool only_positionals = false;       // after `--` or inside a trailing list
  std::optional<Arg> value_of;         // the option whose value is the word under the cursor
  std::size_t value_nth = 0;           // which value of its occurrence that word is
  bool value_may_be_left_out = false;  // that value is past the least it takes: an option may come instead
  bool naming_help = false;            // after `help`: the word names a subcommand of `command`
  std::vector<Arg> globals;            // global options of the commands above that may still be given
  std::vector<GivenValue> values;      // what the words gave, in order
};

// Matches `words` (the program's name first, the word under the cursor left
// out) as the parser does; nothing when the parser refuses them. What they
// gave is noted in `values` where `note_values` says (for a program's
// completion function).
[[nodiscard]] std::optional<Cursor> walk_to_cursor(Command root, std::span<const std::string_view> words,
                                                   bool note_values = false);

// Whether the word after `words` (the program's name first) is taken as it
// stands, never as an option or an argument file: after `--` or inside a
// trailing list, as the matcher reads the words. Where the matcher refuses
// them before that word, a `--` among them still says so.
[[nodiscard]] bool taken_as_it_stands(Command root, std::span<const std::string_view> words);

}  // namespace vesk::argparse
