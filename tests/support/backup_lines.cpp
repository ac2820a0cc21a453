/*
 * Turns a flat string of bytes into a command line with its variables for `backup::Bk`, and back
 * again. The bytes hold an optional block of variable values, closed by `variables_end`, then the
 * words. The values carry no names: reading and writing both pair them by position with the list
 * gathered from the command tree. A line is then parsed by two routes under the same variables,
 * and both go to `parse_invariants::violations`.
 */
#include "support/backup_lines.hpp"

#include <algorithm>
#include <span>

#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

#include "backup/backup.hpp"
#include "support/parse_invariants.hpp"

namespace backup_lines {
namespace {

using parse_invariants::Outcome;

// Depth first, a command's own variables before its subcommands'; a name met again keeps its first
// place.
void add_variables(vesk::argparse::Command cmd, std::vector<std::string_view>& names) {
  for (vesk::argparse::Arg arg : cmd.args())
    if (!arg.env().empty() && std::find(names.begin(), names.end(), arg.env()) == names.end())
      names.push_back(arg.env());
  for (vesk::argparse::Command sub : cmd.subcommands()) add_variables(sub, names);
}

// Empty pieces are kept, so empty input gives one empty piece and a separator at the end adds
// another.
std::vector<std::string> split(std::string_view bytes) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find(parse_invariants::word_separator, start), bytes.size());
    pieces.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Brings the results of both routes to one form: the error or the rendered record, with the
// warnings either way.
template <class Parsed>
Outcome outcome_of(const Parsed& parsed, std::vector<std::string> warnings) {
  if (!parsed) return {.error = parsed.error(), .warnings = std::move(warnings)};
  return {.rendering = vesk::typed::to_string(parsed.value()), .warnings = std::move(warnings)};
}

}  // namespace

std::vector<std::string_view> variable_names() {
  std::vector<std::string_view> names;
  add_variables(vesk::typed::command_tree<backup::Bk>(), names);
  return names;
}

Line line_from_bytes(std::string_view bytes) {
  Line line;
  const std::size_t end = bytes.find(variables_end);
  if (end != std::string_view::npos) {
    const std::vector<std::string_view> names = variable_names();
    const std::vector<std::string> values = split(bytes.substr(0, end));
    // With three names and two values the third variable stays unset; values beyond the names are
    // dropped. An empty value still sets its variable.
    for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
      line.variables.emplace_back(names[i], values[i]);
    bytes.remove_prefix(end + 1);
  }
  line.words = split(bytes);
  line.words.insert(line.words.begin(), "bk");
  // `@NAME` before `--` would be read from the disk; `@` alone is a word.
  for (std::size_t at = 1; at < line.words.size() && line.words[at] != "--"; ++at) {
    // `@@x` becomes `x`, and `@@` becomes `@`.
    std::string& word = line.words[at];
    while (word.size() > 1 && word.front() == '@') word.erase(0, 1);
  }
  return line;
}

// An unset variable is written as an empty value, so it reads back as set but empty once any other
// is set. Words holding the separator come back split.
std::string bytes_of(const Line& line) {
  std::string bytes;
  const std::vector<std::string_view> names = variable_names();
  if (!line.variables.empty()) {
    // Each of the tree's variables in turn, empty where unset.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) bytes += parse_invariants::word_separator;
      for (const auto& [name, value] : line.variables)
        if (name == names[i]) bytes += value;
    }
    bytes += variables_end;
  }
  for (std::size_t at = 1; at < line.words.size(); ++at) {
    if (at > 1) bytes += parse_invariants::word_separator;
    bytes += line.words[at];
  }
  return bytes;
}

std::vector<std::string> violations(const Line& line) {
  // Only the line's own variables are put in here, and both routes read this one list.
  vesk::argparse::VariableList env({});
  for (const auto& [name, value] : line.variables) env.set(name, value);
  const parse_invariants::Parser one_pass = [&](std::span<const std::string> words) {
    std::vector<std::string> warnings;
    const auto parsed = vesk::typed::parse<backup::Bk>(words, env, &warnings);
    return outcome_of(parsed, std::move(warnings));
  };
  const parse_invariants::Parser match_then_convert = [&](std::span<const std::string> words) {
    std::vector<std::string> warnings;
    const std::vector<std::string_view> views(words.begin(), words.end());
    auto matched = vesk::argparse::parse(vesk::typed::command_tree<backup::Bk>(), views, env, &warnings);
    if (!matched) return Outcome{.error = std::move(matched).error(), .warnings = std::move(warnings)};
    return outcome_of(vesk::typed::from_matches<backup::Bk>(matched.value()), std::move(warnings));
  };
  return parse_invariants::violations(line.words, one_pass, match_then_convert);
}

}  // namespace backup_lines
