/// @file
/// A manual page (man(7) macros) written from a command tree: the program,
/// its options and every shown command with its usage, arguments and options,
/// level by level, from the description help renders too (document.hpp).
/// Hidden commands, hidden aliases and deprecated names are left out, as
/// from help.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// An exit status and what it means, for the EXIT STATUS section.
struct ExitStatus {
  std::string_view code;     ///< `0`
  std::string_view meaning;  ///< when the program exits with it
};

/// What the tree does not hold.
struct ManualInfo {
  std::string_view section = "1";                   ///< of the manual: `1` for commands
  std::string_view date{};                          ///< of the release, as the page's footer shows it
  std::string_view source{};                        ///< `vesk 1.11.19`; empty: the name and the declared version
  std::string_view title = "User Commands";         ///< of the manual the page belongs to
  std::span<const std::string_view> description{};  ///< paragraphs after the root's about text
  std::span<const ExitStatus> exit_statuses{};      ///< the EXIT STATUS section; none leaves it out
};

/// The manual page of the program `root` is the tree of, in man(7) macros: NAME,
/// SYNOPSIS, DESCRIPTION, a section per list of the root's (ARGUMENTS,
/// OPTIONS, then COMMANDS with a subsection per shown command), EXIT STATUS
/// and VERSION.
[[nodiscard]] std::string manual_page(Command root, const ManualInfo& info);

}  // namespace vesk::argparse
