/// @file
/// What help and the manual page say of a command, gathered once from the
/// tree: its description, its usage and its lists, each under its heading.
/// Help and the manual page render the same description, each in its own
/// idiom, so that neither can show what the other leaves out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// `Usage`, which stands before a command's usage.
inline constexpr std::string_view usage_heading = "Usage";

/// How a value or a positional is enclosed: `<X>` where it must be given,
/// `[X]` where it may be left out. Every writer encloses them so.
struct Brackets {
  std::string_view open;   ///< `<` or `[`
  std::string_view close;  ///< `>` or `]`
};

/// The brackets of a value that must be given, or may be left out.
[[nodiscard]] constexpr Brackets brackets(bool required) { return required ? Brackets{"<", ">"} : Brackets{"[", "]"}; }

/// Calls `each` with the global options of the commands above the last of
/// `path`, which the last takes too; the built-in `help` takes none.
template <class Each>
void for_each_global_above(const CommandPath& path, Each each) {
  if (path.depth() == 0 || path.at(path.depth() - 1).is_help_command()) return;
  for (std::size_t i = 0; i + 1 < path.depth(); ++i)
    for (Arg arg : path.at(i).args())
      if (arg.global()) each(arg);
}

/// A line of a command's lists: one of its arguments, one it takes from a
/// command above (a global option), or one of its shown subcommands.
class Entry {
 public:
  /// An argument's line.
  constexpr explicit Entry(Arg arg) : item_(arg) {}
  /// A subcommand's line.
  constexpr explicit Entry(Command command) : item_(command) {}
  /// The line of a negatable flag's `--no-NAME`, which has help of its own.
  [[nodiscard]] static constexpr Entry negation(Arg flag) {
    Entry entry(flag);
    entry.negation_ = true;
    return entry;
  }

  /// Whether it is a subcommand's line.
  [[nodiscard]] constexpr bool is_command() const { return std::holds_alternative<Command>(item_); }
  /// Whether it is a positional's line.
  [[nodiscard]] constexpr bool is_positional() const { return !is_command() && arg().is_positional(); }
  /// Whether it is an option's line, a flag's included.
  [[nodiscard]] constexpr bool is_option() const { return !is_command() && !arg().is_positional(); }
  /// The argument; only where it is not a subcommand's line.
  [[nodiscard]] constexpr Arg arg() const { return *std::get_if<Arg>(&item_); }
  /// The subcommand; only where it is one's line.
  [[nodiscard]] constexpr Command command() const { return *std::get_if<Command>(&item_); }
  /// Whether it is the line of a flag's `--no-NAME`, shown apart from the
  /// flag's own.
  [[nodiscard]] constexpr bool is_negation() const { return negation_; }

 private:
  std::variant<Arg, Command> item_;  // read with get_if: nothing here throws
  bool negation_ = false;
};

/// A list of a command's description: its title, and which lines it holds.
struct Heading {
  std::string_view title;       ///< `Options`; the manual page's section of the root is it in capitals
  bool (*lists)(const Entry&);  ///< whether a line belongs under it
};

/// The lists of a command, in the order help shows them. A heading added
/// here is shown by help and by the manual page alike; a line no heading
/// lists is shown by neither.
inline constexpr Heading headings[] = {
    {"Commands", [](const Entry& entry) { return entry.is_command(); }},
    {"Arguments", [](const Entry& entry) { return entry.is_positional(); }},
    {"Options", [](const Entry& entry) { return entry.is_option(); }},
};

/// How many lists a command's description has.
inline constexpr std::size_t heading_count = std::size(headings);

/// A heading and the lines under it; no lines where the command has none.
struct Section {
  const Heading* heading = nullptr;  ///< one of `headings`
  std::span<const Entry> entries;    ///< in the order they are shown
};

/// Everything help and the manual page show of the last command of a path.
class CommandDocument {
 public:
  /// The description of the last command of `path`.
  explicit CommandDocument(const CommandPath& path);

  /// The commands from the root down to the one described.
  [[nodiscard]] const CommandPath& path() const { return path_; }
  /// The command described.
  [[nodiscard]] Command command() const { return path_.leaf(); }
  /// Its long about, or its about where it has none: the text that opens
  /// its help and its section of the manual page.
  [[nodiscard]] std::string_view description() const;
  /// The description, then the command's visible aliases: how the manual
  /// page opens the command's section, which for the root's commands no
  /// list of commands precedes.
  [[nodiscard]] std::string description_with_aliases() const;
  /// Its lists, in the order of `headings`.
  [[nodiscard]] std::array<Section, heading_count> sections() const;

 private:
  CommandPath path_;
  std::vector<Entry> entries_;                                   // heading by heading
  std::array<std::size_t, heading_count + 1> section_starts_{};  // where each heading's lines begin
};

/// The text beside a line: an argument's help, its visible aliases, its
/// variable, its default and its possible values; a subcommand's about and
/// its visible aliases.
[[nodiscard]] std::string entry_help(const Entry& entry);

/// An argument's help as help shows it: its help text, its visible aliases,
/// its variable, its default and its possible values.
[[nodiscard]] std::string arg_help(Arg arg);

/// A command's line in its parent's list of commands: its about, and its
/// visible aliases.
[[nodiscard]] std::string command_help(Command cmd);

/// The names of a fixed set's values, `a, b, c`.
void append_possible_values(std::string& out, const ValueDescription& value);

/// Whether an argument's possible values are listed one a line, each with
/// its description, below its help: where any of them has one. Otherwise
/// its help notes their names, `[possible values: a, b]`.
[[nodiscard]] bool lists_possible_values(Arg arg);

/// `Possible values:`, which heads that list.
inline constexpr std::string_view possible_values_heading = "Possible values";

}  // namespace vesk::argparse
