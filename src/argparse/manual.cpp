#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/unicode/escape.hpp>

namespace vesk::argparse {
namespace {

std::string capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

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
  Quoted,               // an argument of a macro, in double quotes, which `\(dq` stands for
};

// Whether `code_point` could drive a terminal if roff passed it on: shown
// instead as messages show it, `\u{1b}`.
bool shown_escaped(char32_t code_point) {
  return code_point != '\n' && (code_point < 0x20 || code_point == 0x7F || unicode::unsafe_in_terminal(code_point));
}

// Text for roff: backslashes and hyphens escaped, a leading dot or quote
// defused, controls shown as escapes, and characters beyond ASCII named by
// their code point so that the page reads the same whatever encoding roff
// assumes.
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
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(text, pos, code_point);
    if (length != 0 && shown_escaped(code_point)) {
      std::string shown;
      append_for_display(shown, text.substr(pos, length));
      append_roff(out, shown);
      pos += length;
      continue;
    }
    if (c == '\\') {
      out += "\\e";
    } else if (c == '"' && words == Words::Quoted) {
      out += "\\(dq";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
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
    const Brackets enclosing = brackets(required);
    out += enclosing.open;
    out += "\\fI";
    append_roff(out, value_name);
    out += "\\fR";
    out += enclosing.close;
  }
};

// `Possible values:` and a line for each, `- name: help`, below an item's help.
void append_possible_values_list(std::string& out, const ValueDescription& value) {
  out += ".br\n";
  append_roff(out, possible_values_heading);
  out += ":\n";
  for (const PossibleValue& possible : value.possible_values) {
    out += ".br\n\\- \\fB";
    append_roff(out, possible.name);
    out += "\\fR";
    out += possible.help.empty() ? "\n" : ":\n";  // the help follows, on lines of its own that roff joins
    if (!possible.help.empty()) append_line(out, possible.help);
  }
}

// `.TP` entry: the line as help lists it, then its help.
void append_item(std::string& out, const Entry& entry) {
  out += ".TP\n";
  if (entry.is_command()) {
    out += "\\fB";
    append_roff(out, entry.command().name());
    out += "\\fR";
  } else {
    RoffArgWriter writer{out};
    write_arg(writer, entry.arg(), names_shown(entry));
  }
  out += '\n';
  const std::string help = entry_help(entry);
  if (help.empty()) {
    out += "\\&\n";  // no help: the name stands alone
  } else {
    append_line(out, help);
  }
  if (!entry.is_command() && !entry.is_negation() && lists_possible_values(entry.arg()))
    append_possible_values_list(out, entry.arg().value());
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

// `Usage: vesk live start [OPTIONS] <ID>` in a paragraph of its own.
void append_usage_paragraph(std::string& out, const CommandPath& path, std::string_view bin_name) {
  out += ".PP\n\\fB";
  out += usage_heading;
  out += ":\\fR ";
  std::string usage;
  append_usage(usage, path, bin_name);
  append_line(out, usage);
}

// Whether a list's lines are commands: the manual page lists them last,
// just before their own sections.
bool lists_commands(const Section& section) { return !section.entries.empty() && section.entries.front().is_command(); }

// A command's list under its heading, as a paragraph of its section; -h
// and -V are left out, listed once under the root's.
void append_list(std::string& out, const Section& section) {
  bool any = false;
  for (const Entry& entry : section.entries) {
    if (!entry.is_command() && entry.arg().is_builtin()) continue;
    if (!any) {
      out += ".PP\n";
      append_roff(out, section.heading->title);
      out += ":\n.RS\n";
    }
    any = true;
    append_item(out, entry);
  }
  if (any) out += ".RE\n";
}

void append_command(std::string& out, const CommandPath& path, std::string_view bin_name);

// The sections of the commands `section` lists, below `parent`. The
// `help` command's page is the list of commands, but for the root's, whose
// usage is shown.
void append_sections_of(std::string& out, const CommandPath& parent, const Section& section,
                        std::string_view bin_name) {
  for (const Entry& entry : section.entries) {
    CommandPath path = parent;
    path.push(entry.command());
    if (!entry.command().is_help_command()) {
      append_command(out, path, bin_name);
    } else if (parent.depth() == 1) {
      out += ".SS \"";
      append_roff(out, bin_name, Words::Quoted);
      out += " help\"\n";
      append_line(out, entry.command().about());
      append_usage_paragraph(out, path, bin_name);
    }
  }
}

// A section for the last command of `path`: its lists, its commands last,
// then a section for each of those.
void append_command(std::string& out, const CommandPath& path, std::string_view bin_name) {
  const CommandDocument document(path);
  std::string heading;
  append_usage_name(heading, path, bin_name);
  out += ".SS \"";
  append_roff(out, heading, Words::Quoted);
  out += "\"\n";
  append_line(out, document.description_with_aliases());
  append_usage_paragraph(out, path, bin_name);
  const std::array<Section, heading_count> sections = document.sections();
  for (const Section& section : sections)
    if (!lists_commands(section)) append_list(out, section);
  for (const Section& section : sections)
    if (lists_commands(section)) append_list(out, section);
  for (const Section& section : sections)
    if (lists_commands(section)) append_sections_of(out, path, section, bin_name);
}

// `.SH OPTIONS`: a heading of help as the title of a section of the page.
void append_page_section(std::string& out, std::string_view title) {
  const std::string upper = capitals(title);
  const bool quoted = upper.find(' ') != std::string::npos;
  out += quoted ? ".SH \"" : ".SH ";
  append_roff(out, upper, Words::Quoted);  // a quote even unquoted, where it would open one
  out += quoted ? "\"\n" : "\n";
}

// The root's lists, each a section of the page; its commands last, each
// with a section of its own.
void append_root_sections(std::string& out, const CommandDocument& root, std::string_view bin_name) {
  const std::array<Section, heading_count> sections = root.sections();
  for (const Section& section : sections) {
    if (section.entries.empty() || lists_commands(section)) continue;
    append_page_section(out, section.heading->title);
    for (const Entry& entry : section.entries) append_item(out, entry);
  }
  for (const Section& section : sections) {
    if (!lists_commands(section)) continue;
    append_page_section(out, section.heading->title);
    append_sections_of(out, root.path(), section, bin_name);
  }
}

// `.TH`, NAME and SYNOPSIS: the root's usage, and the `help` command's.
void append_title_and_synopsis(std::string& out, Command root, const ManualInfo& info) {
  const std::string_view name = root.name();
  out += ".TH \"";
  append_roff(out, capitals(name), Words::Quoted);
  out += "\" \"";
  append_roff(out, info.section, Words::Quoted);
  out += "\" \"";
  out += info.date;  // a date such as 2026-12-16, whose hyphens roff takes as they are
  out += "\" \"";
  if (!info.source.empty()) {
    append_roff(out, info.source, Words::Quoted);
  } else {
    append_roff(out, root.version().empty() ? std::string(name) : std::string(name) + " " + std::string(root.version()),
                Words::Quoted);
  }
  out += "\" \"";
  append_roff(out, info.title, Words::Quoted);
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
}

}  // namespace

std::string manual_page(Command root, const ManualInfo& info) {
  std::string out;
  append_title_and_synopsis(out, root, info);
  const std::string_view name = root.name();
  const CommandDocument document{CommandPath(root)};
  out += ".SH DESCRIPTION\n";
  append_line(out, document.description());
  for (std::string_view paragraph : info.description) {
    out += ".PP\n";
    append_line(out, paragraph);
  }
  append_root_sections(out, document, name);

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
