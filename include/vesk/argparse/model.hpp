/// @file
/// Declarations of commands, arguments and groups.
///
/// Everything here is plain constant data (string views and spans), so a whole
/// command tree is declared as `constexpr` objects with static storage. The
/// engine matches against the tree compiled from them (tree.hpp), which costs
/// nothing at run time and which no call can change. Matches and errors borrow
/// from the compiled tree, so it must outlive what was parsed against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>

#include <vesk/argparse/values.hpp>

namespace vesk::argparse {

/// What giving an argument does.
enum class Action : std::uint8_t {
  StoreOnce,    ///< one value; giving the argument twice is an error
  Append,       ///< every occurrence adds its values, in order
  SetTrue,      ///< flags: present gives true, absent false
  ShowHelp,     ///< the built-in `-h`/`--help`: ends matching with the help
  ShowVersion,  ///< the built-in `-V`/`--version`: ends matching with the version
  Count,        ///< flags: each time given counts one (`-vvv` is 3)
};

/// What the argument files of one command line may add in all (response_files.hpp).
/// Past a limit the line is refused, having read no more than it allows.
struct ResponseFileLimits {
  /// Lines read from files, a line that names a file counted too: bounds the
  /// work of files that name each other over and over (8 files of 8 lines
  /// each naming the next make 8^8 words from 260 bytes).
  std::uint32_t words = 65'536;
  /// Bytes read from files, all together: bounds memory, and the time spent
  /// on a file that never ends (`/dev/zero`). Twice what Linux passes a
  /// program as its whole command line.
  std::uint32_t bytes = 4U << 20U;
  /// How deep files may name files; also stops a file that names itself.
  std::uint32_t depth = 8;

  /// Whether the two are the same limits.
  friend constexpr bool operator==(const ResponseFileLimits&, const ResponseFileLimits&) = default;
};

/// An argument as declared: an option, a flag or a positional.
struct ArgSpec {
  std::string_view id{};                          ///< unique in its command; the field's name in typed records
  std::string_view value_name{};                  ///< `TIMEOUT`: what its value is called in help and messages
  std::string_view long_name{};                   ///< without the dashes; empty for none
  char short_name = 0;                            ///< 0 for none
  std::string_view help{};                        ///< one line, for help
  std::string_view long_help{};                   ///< for `--help` where longer than `help`
  std::string_view default_value{};               ///< typed like given input
  bool has_default = false;                       ///< whether `default_value` counts
  const ValueDescription* value = &values::text;  ///< what a value is (values.hpp)
  Action action = Action::StoreOnce;              ///< what giving it does
  bool required = false;                          ///< a line without it is refused
  bool trailing = false;                          ///< once it has a value, every later word is a value
  /// Options: the value only after `=` (`--color=auto`, `-c=auto`), never the
  /// next word.
  bool require_equals = false;
  /// Lists: each value given is split at this character (`--exclude a,b`);
  /// 0 for none.
  char value_delimiter = 0;
  /// Flags: `--no-NAME` gives false; given more than once, the last wins.
  bool negatable = false;
  /// Identifiers of arguments that must be given where this one is.
  std::span<const std::string_view> requires_args{};
  /// Options: the value given bare, without one (`--compress` for
  /// `--compress=6`); a value then comes only after `=` or attached.
  std::string_view missing_value{};
  bool has_missing_value = false;                      ///< whether `missing_value` counts
  std::span<const std::string_view> conflicts_with{};  ///< identifiers it may not be given with
  /// Option lists: how many words one occurrence takes (`--size W H` takes
  /// 2); above `value_count_min`, the later words may be left out.
  std::uint8_t value_count_min = 1;
  std::uint8_t value_count_max = 1;  ///< see `value_count_min`
  /// The names of those words in help, in order; `value_name` for each
  /// not named.
  std::span<const std::string_view> value_names{};
  /// A variable whose value is taken when the argument is not given; empty
  /// for none.
  std::string_view env{};
  /// Options of a command with subcommands: also accepted after any
  /// subcommand below it, and stored here.
  bool global = false;
  /// Other long names, without the dashes: accepted, and shown in help.
  std::span<const std::string_view> visible_aliases{};
  /// Old long names, without the dashes: accepted with a warning, never
  /// shown.
  std::span<const std::string_view> deprecated_names{};

  /// Whether it is named by position, having neither name.
  [[nodiscard]] constexpr bool is_positional() const { return long_name.empty() && short_name == 0; }
  /// Whether it takes no value.
  [[nodiscard]] constexpr bool is_flag() const { return value->flag; }
};

/// A group of one command's arguments.
struct GroupSpec {
  std::string_view id{};                        ///< for messages; unique in its command
  bool multiple = true;                         ///< several members may be given together; if not, two are a conflict
  std::span<const std::string_view> members{};  ///< the identifiers of its arguments
  bool required = false;                        ///< one of its members must be given
};

/// A command as declared: the root or a subcommand, with its arguments.
struct CommandSpec {
  std::string_view name{};                      ///< what it is called by
  std::string_view about{};                     ///< one line, for help and the lists of commands
  std::string_view long_about{};                ///< for `--help` where longer than `about`
  std::string_view version{};                   ///< empty: no `-V`/`--version` on this command
  bool hidden = false;                          ///< left out of help, completion and the manual page; still parsed
  std::span<const std::string_view> aliases{};  ///< hidden: accepted, never listed
  std::span<const std::string_view> visible_aliases{};   ///< accepted, and listed beside its name
  std::span<const std::string_view> deprecated_names{};  ///< accepted with a warning, never listed
  std::span<const ArgSpec> args{};                       ///< in declaration order: positionals are taken in this order
  std::span<const GroupSpec> groups{};                   ///< its groups
  std::span<const CommandSpec> subcommands{};            ///< in declaration order
  bool subcommand_required = false;                      ///< a line that stops here is refused
  bool arg_required_else_help = false;  ///< a line that names nothing after it shows its help, as an error
  bool is_help_command = false;         ///< set only on the built-in `help` (builtins.hpp)
  /// The root of a program whose `@NAME` words stand for the words of file
  /// NAME (response_files.hpp); the typed parse reads them.
  bool response_files = false;
  /// On the root, with `response_files`: what its files may add in all.
  ResponseFileLimits response_file_limits{};

  /// Whether it has subcommands.
  [[nodiscard]] constexpr bool has_subcommands() const { return !subcommands.empty(); }
  /// Whether `word` is its name or an alias.
  [[nodiscard]] constexpr bool answers_to(std::string_view word) const {
    if (word == name) return true;
    for (auto names : {aliases, visible_aliases, deprecated_names})
      for (std::string_view alias : names)
        if (word == alias) return true;
    return false;
  }
};

/// Whether `cmd` declares an argument with identifier `id`. (A bool, not a
/// pointer: comparing pointers is not a constant expression under the
/// sanitizers, and declarations are checked in constant expressions.)
[[nodiscard]] constexpr bool declares_arg(const CommandSpec& cmd, std::string_view id) {
  for (const ArgSpec& arg : cmd.args)
    if (arg.id == id) return true;
  return false;
}

}  // namespace vesk::argparse
