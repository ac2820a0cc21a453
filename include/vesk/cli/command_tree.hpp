/// @file
/// The vesk command tree, derived at compile time from the declarations in
/// grammar.hpp and compiled into constant tables: building it costs nothing at
/// run time, and no parse can change what another parse sees.
#pragma once

#include <vesk/argparse/tree.hpp>
#include <vesk/cli/grammar.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::cli {

/// vesk's command tree, compiled from the records' declarations.
inline constexpr const auto& compiled_command_tree = typed::compiled_tree<Cli>;
/// The views of its tables, which `build_command_tree` reads.
inline constexpr const argparse::TreeTables& command_tree_tables = typed::tree_tables<Cli>;

/// The root of the vesk command tree. The tree is constant, so each call
/// hands out the same immutable tree rather than building one.
[[nodiscard]] constexpr argparse::Command build_command_tree() { return typed::command_tree<Cli>(); }

}  // namespace vesk::cli
