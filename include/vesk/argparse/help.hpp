// Help and usage text, composed from a command's declaration. Used only when
// help is asked for or an error is shown; matching never calls it.
#pragma once

#include <string>
#include <string_view>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// `vesk live`: the program's name and the commands of `path` below the root.
void append_usage_name(std::string& out, const CommandPath& path, std::string_view bin_name,
                       Style style = Style::plain());

// `vesk live start [OPTIONS] <ID>`
void append_usage(std::string& out, const CommandPath& path, std::string_view bin_name, Style style = Style::plain());

// `Usage: ` and the usage, wrapped to the help width.
void append_usage_line(std::string& out, const CommandPath& path, std::string_view bin_name,
                       std::size_t width = help_width, Style style = Style::plain());

// The full help of the last command of `path`.
[[nodiscard]] std::string render_help(const CommandPath& path, std::string_view bin_name,
                                      std::size_t width = help_width, Style style = Style::plain());

// An argument's help as help shows it: its help text and its default.
[[nodiscard]] std::string arg_help(Arg arg);

// The names of a fixed set's values, `a, b, c`.
void append_possible_values(std::string& out, const ValueDescription& value);

// How an argument is named in messages: `--timeout <TIMEOUT>`, `<ID>`.
void append_arg_display(std::string& out, Arg arg, Style style = Style::plain());

}  // namespace vesk::argparse
