#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/utf8.hpp>

namespace vesk::argparse {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether roff must not hyphenate `word`: an identifier, an option, a path or
// a value name is typed as it stands, so a hyphen inserted into it would
// mislead. Prose words, with their punctuation, may be hyphenated; a word
// without letters never is.
bool keep_whole(std::string_view word) {
  constexpr std::string_view opening = "([{'\"`";
  constexpr std::string_view closing = ".,;:!?)]}'\"`";
  while (!word.empty() && opening.find(word.front()) != std::string_view::npos) word.remove_prefix(1);
  while (!word.empty() && closing.find(word.back()) != std::string_view::npos) word.remove_suffix(1);
  return std::any_of(word.begin(), word.end(), is_ascii_letter) && std::any_of(word.begin(), word.end(), [](char c) {
           return !is_ascii_letter(c) && static_cast<unsigned char>(c) < 0x80;
         });
}

enum class Words {
  AsTheyStand,
  KeptWholeWhereTyped,  // filled text: identifiers and paths marked with `\%`
};

// Text for roff: backslashes and hyphens escaped, a leading dot or quote
// defused, and characters beyond ASCII named by their code point so that
// the page reads the same whatever encoding roff assumes.
void append_roff(std::string& out, std::string_view text, Words words = Words::AsTheyStand) {
  static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out += "\\&";
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (words == Words::KeptWholeWhereTyped && c != ' ' && c != '\n' &&
        (pos == 0 || text[pos - 1] == ' ' || text[pos - 1] == '\n')) {
      const std::size_t end = std::min(text.find_first_of(" \n", pos), text.size());
      if (keep_whole(text.substr(pos, end - pos))) out += "\\%";
    }
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      char32_t code_point = 0;
      const std::size_t length = decode_utf8(text, pos, code_point);
      if (length == 0) {
        out += '?';
      } else {
        out += "\\[u";
        std::string digits;
        for (char32_t rest = code_point; rest != 0 || digits.size() < 4; rest >>= 4U)
          digits.insert(digits.begin(), hex[rest & 0xFU]);
        out += digits;
        out += ']';
        pos += length;
        continue;
      }
    } else {
      out += c;
    }
    ++pos;
  }
}

// Filled text on lines of at most `line_limit` bytes, broken at spaces;
// roff joins them again.
void append_line(std::string& out, std::string_view text) {
  constexpr std::size_t line_limit = 78;
  std::string escaped;
  append_roff(escaped, text, Words::KeptWholeWhereTyped);
  std::string_view rest = escaped;
  while (!rest.empty()) {
    std::size_t end = rest.size();
    if (end > line_limit) {
      const std::size_t space = rest.rfind(' ', line_limit);
      end = space == std::string_view::npos || space == 0 ? rest.find(' ', line_limit) : space;
      if (end == std::string_view::npos) end = rest.size();
    }
    const std::string_view line = rest.substr(0, end);
    if (!out.empty() && out.back() == '\n' && (line.starts_with('.') || line.starts_with('\''))) out += "\\&";
    out.append(line);
    out += '\n';
    rest.remove_prefix(end);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

// The manual page: names in bold, values in italics.
struct RoffArgWriter {
  std::string& out;

  void option(std::string_view dashes, std::string_view name) const {
    out += "\\fB";
    append_roff(out, dashes);
    append_roff(out, name);
    out += "\\fR";
  }
  void text(std::string_view text) const { out += text; }
  void option_value(std::string_view value_name) const {
    out += "\\fI";
    append_roff(out, value_name);
    out += "\\fR";
  }
  void positional(std::string_view value_name, bool required) const {
    out += required ? "<\\fI" : "[\\fI";
    append_roff(out, value_name);
    out += required ? "\\fR>" : "\\fR]";
  }
};

// `.TP` entry: the argument as help lists it, then its help.
void append_item(std::string& out, Arg arg) {
  out += ".TP\n";
  RoffArgWriter writer{out};
  write_arg(writer, arg, OptionNames::Both);
  out += '\n';
  const std::string help = arg_help(arg);
  if (help.empty()) {
    out += "\\&\n";  // no help: the name stands alone
  } else {
    append_line(out, help);
  }
}

// The path to the `help` subcommand of the last command of `parent`, if it
// has subcommands.
std::optional<CommandPath> help_command_path(const CommandPath& parent) {
  for (Command sub : parent.leaf().subcommands()) {
    if (!sub.is_help_command()) continue;
    CommandPath path = parent;
    path.push(sub);
    return path;
  }
  return std::nullopt;
}

void append_shown_commands(std::string& out, const CommandPath& parent, std::string_view bin_name);

// `Usage: vesk live start [OPTIONS] <ID>` in a paragraph of its own.
void append_usage_paragraph(std::string& out, const CommandPath& path, std::string_view bin_name) {
  out += ".PP\n\\fB";
  out += usage_heading;
  out += ":\\fR ";
  std::string usage;
  append_usage(usage, path, bin_name);
  append_line(out, usage);
}

void append_list_heading(std::string& out, std::string_view heading) {
  out += ".PP\n";
  out += heading;
  out += ":\n.RS\n";
}

// The arguments of `cmd` that `listed` picks, under `heading`; nothing
// where it picks none.
template <class Listed>
void append_list(std::string& out, std::string_view heading, Command cmd, Listed listed) {
  bool any = false;
  for (Arg arg : cmd.args()) {
    if (!listed(arg)) continue;
    if (!any) append_list_heading(out, heading);
    any = true;
    append_item(out, arg);
  }
  if (any) out += ".RE\n";
}

// A section for the last command of `path`, then one for each command
// shown below it.
void append_command(std::string& out, const CommandPath& path, std::string_view bin_name) {
  const Command cmd = path.leaf();
  std::string heading;
  append_usage_name(heading, path, bin_name);
  out += ".SS \"";
  append_roff(out, heading);
  out += "\"\n";
  append_line(out, cmd.long_about().empty() ? cmd.about() : cmd.long_about());
  append_usage_paragraph(out, path, bin_name);
  // Help's lists, but for -h and -V, which are listed once, under OPTIONS.
  append_list(out, arguments_heading, cmd, [](Arg arg) { return arg.is_positional(); });
  append_list(out, options_heading, cmd, [](Arg arg) { return !arg.is_positional() && !arg.is_builtin(); });
  if (cmd.has_subcommands()) {
    append_list_heading(out, commands_heading);
    for (Command sub : shown_subcommands(cmd)) {
      out += ".TP\n\\fB";
      append_roff(out, sub.name());
      out += "\\fR\n";
      append_line(out, command_help(sub));
    }
    out += ".RE\n";
  }
  append_shown_commands(out, path, bin_name);
}

void append_shown_commands(std::string& out, const CommandPath& parent, std::string_view bin_name) {
  for (Command sub : shown_subcommands(parent.leaf())) {
    if (sub.is_help_command()) continue;  // its page is the list above
    CommandPath path = parent;
    path.push(sub);
    append_command(out, path, bin_name);
  }
}

}  // namespace

std::string manual_page(Command root, const ManualInfo& info) {
  const std::string_view name = root.name();
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::string out;
  out += ".TH \"";
  append_roff(out, upper);
  out += "\" \"" + std::string(info.section) + "\" \"";
  out += info.date;  // a date such as 2026-12-16, whose hyphens roff takes as they are
  out += "\" \"";
  append_roff(out, info.source);
  out += "\" \"";
  append_roff(out, info.title);
  out += "\"\n";

  out += ".SH NAME\n";
  append_roff(out, name);
  out += " \\- ";
  append_line(out, root.about());

  const CommandPath root_path(root);
  out += ".SH SYNOPSIS\n";
  std::string usage;
  append_usage(usage, root_path, name);
  append_line(out, usage);
  const std::optional<CommandPath> help_path = help_command_path(root_path);
  if (help_path) {
    out += ".br\n";
    std::string help_usage;
    append_usage(help_usage, *help_path, name);
    append_line(out, help_usage);
  }

  out += ".SH DESCRIPTION\n";
  append_line(out, root.long_about().empty() ? root.about() : root.long_about());
  for (std::string_view paragraph : info.description) {
    out += ".PP\n";
    append_line(out, paragraph);
  }

  out += ".SH OPTIONS\n";
  for (Arg arg : root.args()) append_item(out, arg);

  if (help_path) {
    out += ".SH COMMANDS\n";
    append_shown_commands(out, root_path, name);
    out += ".SS \"";
    append_roff(out, name);
    out += " help\"\n";
    append_line(out, help_path->leaf().about());
    append_usage_paragraph(out, *help_path, name);
  }

  if (!info.exit_statuses.empty()) {
    out += ".SH \"EXIT STATUS\"\n";
    for (const ExitStatus& status : info.exit_statuses) {
      out += ".TP\n";
      append_line(out, status.code);
      append_line(out, status.meaning);
    }
  }
  if (!root.version().empty()) {
    out += ".SH VERSION\n";
    append_line(out, root.version());
  }
  return out;
}

}  // namespace vesk::argparse
