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

#include <vesk/argparse/attributes.hpp>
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

/// An argument as declared: an option, a flag or a positional. Its members
/// are the attributes of `VESK_ARGPARSE_ARG_ATTRIBUTES`, named, typed, unset
/// and ordered as there.
struct ArgSpec {
  /// @cond INTERNAL
#define VESK_ARGPARSE_SPEC_MEMBER(name, type, unset, kept, matcher, setter, reader) type name = unset;
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_SPEC_MEMBER)
#undef VESK_ARGPARSE_SPEC_MEMBER
  /// @endcond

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
