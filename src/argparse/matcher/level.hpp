// The command being matched, and what the matcher knows of it so far.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse::matching {

// Bookkeeping for one argument of the command being matched.
struct ArgState {
  std::uint32_t count;
  std::uint32_t first_word;  // where it was first given, for conflict order
};

// Argument state kept on the stack for ordinary commands; only the entries
// of the command's arguments are set, so the rest costs nothing.
class ArgStates {
 public:
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the entries used are set
  explicit ArgStates(std::size_t size) : size_(size) {
    if (size > on_stack) {
      heap_ = std::make_unique<ArgState[]>(size);  // zeroed
      states_ = heap_.get();
    } else {
      std::fill_n(inline_.begin(), size, ArgState{0, 0});
    }
  }
  ArgStates(const ArgStates&) = delete;
  ArgStates& operator=(const ArgStates&) = delete;
  ArgState& operator[](std::size_t i) { return states_[i]; }
  const ArgState& operator[](std::size_t i) const { return states_[i]; }
  [[nodiscard]] std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t on_stack = 32;
  std::size_t size_;
  std::array<ArgState, on_stack> inline_;  // NOLINT(cppcoreguidelines-pro-type-member-init): set as used
  ArgState* states_ = inline_.data();
  std::unique_ptr<ArgState[]> heap_;
};

// A command being matched: its arguments' state, where its positionals have
// got to, and the command above it, whose global options it takes too.
struct Level {
  Level(Command command, const CommandPath& command_path, ArgStates& arg_states, MatchSink& match_sink, Level* above)
      : cmd(command),
        path(command_path),
        states(arg_states),
        sink(match_sink),
        parent(above),
        next_positional(nth_positional(command, 0)) {}

  // Moves on to the next positional, once the current one is filled.
  void advance_positional() { next_positional = nth_positional(cmd, ++positional); }

  Command cmd;
  const CommandPath& path;
  ArgStates& states;
  MatchSink& sink;
  Level* parent;                       // the command above, or none at the root
  std::size_t positional = 0;          // index among positionals of the next one to fill
  std::optional<Arg> next_positional;  // that positional, if the command has it
  bool only_positionals = false;       // after `--` or inside a trailing list
  bool entered = false;                // a subcommand has taken the rest of the words
};

// An option, and the level of the command that declares it: this one, or
// one above whose global option it is.
struct Found {
  Found(Level* declaring, Arg option) : owner(declaring), arg(option) {}
  Level* owner;
  Arg arg;
};

// What `finish` checks of a command's global options: now, with the rest;
// later, once the subcommands below have had their words; or only they.
enum class Globals : std::uint8_t { Now, Later, Only };

}  // namespace vesk::argparse::matching
