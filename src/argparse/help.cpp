#include <algorithm>
#include <optional>
#include <vector>

#include <vesk/argparse/help.hpp>
#include <vesk/argparse/text.hpp>

namespace vesk::argparse {
namespace {

// Help narrower than this goes on the line after the name, indented.
constexpr std::size_t narrowest_help = 30;
constexpr std::size_t next_line_indent = 10;

// `Usage: `, the heading in its style.
constexpr std::size_t usage_label_width = usage_heading.size() + 2;

void append_usage_label(std::string& out, Style style) {
  style.open(out, Span::Heading);
  out += usage_heading;
  out += ':';
  style.close(out);
  out += ' ';
}

std::string literal(std::string_view text, Style style) {
  std::string out;
  style.append(out, Span::Literal, text);
  return out;
}

struct Row {
  std::string name;
  std::string help;
  std::vector<std::string> below{};  // lines of their own under the help, in its column
};

// `Possible values:`, then `- name: help` for each, where they are listed.
std::vector<std::string> possible_value_lines(const Entry& entry) {
  std::vector<std::string> lines;
  if (entry.is_command() || entry.is_negation() || !lists_possible_values(entry.arg())) return lines;
  lines.push_back(std::string(possible_values_heading) + ':');
  for (const PossibleValue& value : entry.arg().value().possible_values) {
    std::string& line = lines.emplace_back("- ");
    line += value.name;
    if (!value.help.empty()) {
      line += ": ";
      line += value.help;
    }
  }
  return lines;
}

// Help and messages: names as literals, values in brackets.
struct StyledArgWriter {
  std::string& out;
  Style style = Style::plain();
  std::string_view as_typed{};  // the option's name as typed, shown for its own

  void option(std::string_view dashes, std::string_view name) const {
    style.open(out, Span::Literal);
    if (as_typed.empty()) {
      out += dashes;
      out += name;
    } else {
      append_for_display(out, as_typed);  // a name of the tree's, but from the line
    }
    style.close(out);
  }
  void text(std::string_view text) const { out += text; }
  void option_value(std::string_view value_name) const { positional(value_name, true); }
  void positional(std::string_view value_name, bool required) const {
    const Brackets enclosing = brackets(required);
    out += enclosing.open;
    out += value_name;
    out += enclosing.close;
  }
};

// A section of aligned rows; help is wrapped in its column, or put on the
// next line when the name column leaves too little room.
void append_section(std::string& out, std::string_view title, const std::vector<Row>& rows, std::size_t width,
                    Style style) {
  if (rows.empty()) return;
  std::size_t name_width = 0;
  for (const Row& row : rows) name_width = std::max(name_width, display_width(row.name));
  const std::size_t column = 2 + name_width + 2;
  const bool next_line = column + narrowest_help > width;
  out += '\n';
  style.open(out, Span::Heading);
  out += title;
  out += ':';
  style.close(out);
  out += '\n';
  const std::size_t indent = next_line ? next_line_indent : column;
  for (const Row& row : rows) {
    out += "  ";
    out += row.name;
    if (!row.help.empty()) {
      if (next_line) {
        out += '\n';
        append_wrapped(out, row.help, indent, width, true);
      } else {
        out.append(column - 2 - display_width(row.name), ' ');
        append_wrapped(out, row.help, indent, width, false);
      }
    }
    out += '\n';
    for (const std::string& line : row.below) {
      append_wrapped(out, line, indent, width, true);
      out += '\n';
    }
  }
}

// A line's name: `run`, `-v, --verbose...`, `    --dest <DIR>`: long names
// line up whether or not a short one stands before them.
std::string entry_name(const Entry& entry, Style style) {
  if (entry.is_command()) return literal(entry.command().name(), style);
  std::string name;
  if (entry.is_option() && (entry.is_negation() || !entry.arg().has_short_name())) name = "    ";
  StyledArgWriter writer{name, style};
  write_arg(writer, entry.arg(), names_shown(entry));
  return name;
}

}  // namespace

void append_usage_name(std::string& out, const CommandPath& path, std::string_view bin_name, Style style) {
  // Word by word, so that wrapping never carries a style into an indent.
  style.append(out, Span::Literal, bin_name);
  for (std::size_t i = 1; i < path.depth(); ++i) {
    out += ' ';
    style.append(out, Span::Literal, path.at(i).name());
  }
}

void append_arg_display(std::string& out, Arg arg, Style style, std::string_view as_typed) {
  StyledArgWriter writer{out, style, arg.is_positional() ? std::string_view() : as_typed};
  write_arg(writer, arg, OptionNames::One);
}

void append_one_of(std::string& out, std::span<const Arg> args, Style style) {
  const Brackets enclosing = brackets(true);  // one of them must be given
  out += enclosing.open;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += '|';
    append_arg_display(out, args[i], style);
  }
  out += enclosing.close;
}

namespace {

// The members of `cmd`'s groups of which one must be given.
std::vector<std::vector<Arg>> required_groups(Command cmd) {
  std::vector<std::vector<Arg>> groups;
  for (Group group : cmd.groups()) {
    if (!group.required()) continue;
    std::vector<Arg>& members = groups.emplace_back();
    for (std::string_view id : group.members())
      if (const std::optional<Arg> member = find_arg(cmd, id)) members.push_back(*member);
  }
  return groups;
}

bool in_any(const std::vector<std::vector<Arg>>& groups, Arg arg) {
  return std::any_of(groups.begin(), groups.end(), [&](const std::vector<Arg>& members) {
    return std::find(members.begin(), members.end(), arg) != members.end();
  });
}

}  // namespace

void append_usage(std::string& out, const CommandPath& path, std::string_view bin_name, Style style) {
  append_usage_name(out, path, bin_name, style);
  const Command cmd = path.leaf();
  const ArgList args = cmd.args();
  // A required group is shown whole, `<--latest|--at <WHEN>>`, its members
  // nowhere else.
  const std::vector<std::vector<Arg>> groups = required_groups(cmd);
  bool has_optional_options = std::any_of(args.begin(), args.end(), [&](Arg arg) {
    return !arg.is_positional() && !arg.required() && !arg.is_builtin() && !in_any(groups, arg);
  });
  for_each_global_above(path, [&](Arg /*global*/) { has_optional_options = true; });
  if (has_optional_options) out += " [OPTIONS]";
  for (Arg arg : args) {
    if (arg.is_positional() || !arg.required() || in_any(groups, arg)) continue;
    out += ' ';
    append_arg_display(out, arg, style);
  }
  for (const std::vector<Arg>& members : groups) {
    out += ' ';
    append_one_of(out, members, style);
  }
  for (Arg arg : args) {
    if (!arg.is_positional() || in_any(groups, arg)) continue;
    out += ' ';
    append_arg_display(out, arg, style);
  }
  if (cmd.has_subcommands()) {
    const Brackets enclosing = brackets(cmd.subcommand_required());
    out += ' ';
    out += enclosing.open;
    out += "COMMAND";
    out += enclosing.close;
  }
}

void append_usage_line(std::string& out, const CommandPath& path, std::string_view bin_name, std::size_t width,
                       Style style) {
  std::string usage;
  append_usage(usage, path, bin_name, style);
  append_usage_label(out, style);
  append_wrapped(out, usage, usage_label_width, width, false);
}

std::string render_help(const CommandPath& path, std::string_view bin_name, std::size_t width, Style style) {
  const CommandDocument document(path);
  std::string out;
  out.reserve(1024);
  if (!document.description().empty()) {
    append_wrapped(out, document.description(), 0, width, false);
    out += "\n\n";
  }
  append_usage_line(out, path, bin_name, width, style);
  out += '\n';
  std::vector<Row> rows;
  for (const Section& section : document.sections()) {
    rows.clear();
    for (const Entry& entry : section.entries)
      rows.push_back({entry_name(entry, style), entry_help(entry), possible_value_lines(entry)});
    append_section(out, section.heading->title, rows, width, style);
  }
  return out;
}

}  // namespace vesk::argparse
