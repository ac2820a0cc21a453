/// @file
/// What every command tree has without declaring it: `-h`/`--help` on every
/// command, `-V`/`--version` on a command with a version, and a `help`
/// subcommand on every command with subcommands. The tree compiler (tree.hpp)
/// adds them, so the parser, help, errors, completion and the manual page read
/// them from the tree like any declared argument or command.
#pragma once

#include <array>
#include <string_view>

#include <vesk/argparse/model.hpp>

namespace vesk::argparse::builtins {

/// `-h`, `--help`: every command has it.
inline constexpr ArgSpec help_option{
    .id = "help",
    .long_name = "help",
    .short_name = 'h',
    .help = "Print help",
    .value = &values::flag,
    .action = Action::ShowHelp,
};

/// `-V`, `--version`: the commands that declare a version have it.
inline constexpr ArgSpec version_option{
    .id = "version",
    .long_name = "version",
    .short_name = 'V',
    .help = "Print version",
    .value = &values::flag,
    .action = Action::ShowVersion,
};

/// The arguments of the `help` subcommand: the commands to show help for.
inline constexpr std::array<ArgSpec, 1> help_command_args{ArgSpec{
    .id = "command",
    .value_name = "COMMAND",
    .help = "Print help for the subcommand(s)",
    .value = &values::text,
    .action = Action::Append,
}};

/// `help [COMMAND]...`: the help of the command the words name.
inline constexpr CommandSpec help_command{
    .name = "help",
    .about = "Print this message or the help of the given subcommand(s)",
    .args = help_command_args,
    .is_help_command = true,
};

}  // namespace vesk::argparse::builtins
