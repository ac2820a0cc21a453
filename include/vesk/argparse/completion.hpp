// Shell completion scripts written from a command tree, so completion knows
// exactly what the grammar declares and nothing else.
//
// What a script completes, for a person at a shell:
//   - in a command's place, the shown subcommands and `help` (hidden
//     commands and aliases are never offered, but are understood when typed);
//   - after `help`, the same names, level by level;
//   - for a word that starts with a dash, the long options of the command the
//     line has reached, with -h/--help and, where there is a version,
//     -V/--version; an option already given is left out unless it may repeat,
//     and so is one that conflicts with a given one;
//   - the value of a path option (or positional) as a file name, and nothing
//     for other values; no option after `--` or inside a trailing list.
#pragma once

#include <string>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

enum class Shell : std::uint8_t { Bash, Zsh, Fish };

// The completion script for the program named by the root of the tree:
// bash (to be sourced, or installed as bash-completion's completions/NAME),
// zsh (a `#compdef` function file `_NAME`) or fish (completions/NAME.fish).
[[nodiscard]] std::string completion_script(Shell shell, Command root);

}  // namespace vesk::argparse
