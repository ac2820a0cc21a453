/// @file
/// Help and usage text, composed from a command's declaration. Used only when
/// help is asked for or an error is shown; matching never calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/document.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// Which names an option is written with.
enum class OptionNames : std::uint8_t {
  One,       ///< the long name, or the short one where there is none: usage and messages
  Both,      ///< `-s, --long`: the lists of help and of the manual page
  Negation,  ///< `--no-long` alone: the line of a negation with help of its own
};

/// The names a line of help's lists and of the manual page's shows.
[[nodiscard]] constexpr OptionNames names_shown(const Entry& entry) {
  return entry.is_negation() ? OptionNames::Negation : OptionNames::Both;
}

/// How an argument is written, decided here for help's usage and lists, for
/// messages and for the manual page; each marks the parts up its own way
/// through `out`, which has
///   out.option(dashes, name)        `-` `o`, `--` `timeout`
///   out.text(text)                  what stands between parts: `, `, ` `, `...`
///   out.option_value(value_name)    the value an option takes
///   out.positional(value_name, required)
/// A positional reads `<ID>` where required and `[MODE]` where not (see
/// `brackets`), and `...` follows one that takes many words.
template <class Out>
constexpr void write_arg(Out& out, Arg arg, OptionNames names) {
  if (arg.is_positional()) {
    out.positional(arg.value_name(), arg.required());
    if (arg.action() == Action::Append) out.text("...");
    return;
  }
  if (names == OptionNames::Negation) {
    out.option(negated_dashes, arg.long_name());
    return;
  }
  const bool has_long = !arg.long_name().empty();
  if (arg.has_short_name() && (names == OptionNames::Both || !has_long)) {
    out.option("-", std::string_view(&arg.record().short_name, 1));
    if (has_long) out.text(", ");
  }
  if (has_long) out.option("--", arg.long_name());
  if (arg.negatable() && arg.negated_help().empty() && names == OptionNames::Both) {
    out.text(", ");
    out.option(negated_dashes, arg.long_name());
  }
  constexpr Brackets optional = brackets(false);
  if (arg.has_missing_value()) {
    out.text(optional.open);
    out.text("=");
    out.option_value(arg.value_name());
    out.text(optional.close);
  } else if (arg.takes_several_values()) {
    for (std::size_t i = 0; i < arg.value_count_max(); ++i) {
      const bool may_be_left_out = i >= arg.value_count_min();
      out.text(" ");
      if (may_be_left_out) out.text(optional.open);
      out.option_value(arg.value_name_at(i));
      if (may_be_left_out) out.text(optional.close);
    }
  } else if (!arg.is_flag()) {
    out.text(arg.requires_equals() ? "=" : " ");
    out.option_value(arg.value_name());
  }
  if (arg.action() == Action::Count) out.text("...");
}

/// `vesk live`: the program's name and the commands of `path` below the root.
void append_usage_name(std::string& out, const CommandPath& path, std::string_view bin_name,
                       Style style = Style::plain());

/// `vesk live start [OPTIONS] <ID>`
void append_usage(std::string& out, const CommandPath& path, std::string_view bin_name, Style style = Style::plain());

/// `Usage: ` and the usage, wrapped to the help width.
void append_usage_line(std::string& out, const CommandPath& path, std::string_view bin_name,
                       std::size_t width = help_width, Style style = Style::plain());

/// The full help of the last command of `path`.
[[nodiscard]] std::string render_help(const CommandPath& path, std::string_view bin_name,
                                      std::size_t width = help_width, Style style = Style::plain());

/// How an argument is named in usage and messages: `--timeout <TIMEOUT>`,
/// `<ID>`, `[MODE]`. An option's `as_typed`, where not empty, stands in
/// place of its name: `--no-verify`, an alias.
void append_arg_display(std::string& out, Arg arg, Style style = Style::plain(), std::string_view as_typed = {});

/// `<--latest|--at <WHEN>>`: one of `args`, as usage and messages show a
/// required group.
void append_one_of(std::string& out, std::span<const Arg> args, Style style = Style::plain());

}  // namespace vesk::argparse
