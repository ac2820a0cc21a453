/// @file
/// The commands from the root down to the one an error or a help text is
/// about.
#pragma once

#include <array>
#include <cstddef>

#include <vesk/argparse/tree.hpp>
#include <vesk/argparse/validate.hpp>

namespace vesk::argparse {

/// Depth is bounded by the grammars we accept (see validate.hpp).
class CommandPath {
 public:
  /// The deepest path a tree may have.
  static constexpr std::size_t max_depth = max_command_depth;

  CommandPath() = default;  ///< no command yet
  /// The path of `root` alone.
  explicit CommandPath(Command root) : tables_(&root.tables()) { push(root); }
  /// Goes down to `cmd`, a subcommand of the last command.
  void push(Command cmd) {
    if (depth_ < max_depth) records_[depth_++] = &cmd.record();
  }
  /// How many commands, the root included.
  [[nodiscard]] std::size_t depth() const { return depth_; }
  /// The `i`th command, the root first.
  [[nodiscard]] Command at(std::size_t i) const { return {*tables_, *records_[i]}; }
  /// The last command.
  [[nodiscard]] Command leaf() const { return at(depth_ - 1); }

 private:
  const TreeTables* tables_ = nullptr;
  std::array<const CommandRecord*, max_depth> records_{};
  std::size_t depth_ = 0;
};

}  // namespace vesk::argparse
