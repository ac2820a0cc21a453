#include <algorithm>

#include <vesk/argparse/document.hpp>
#include <vesk/argparse/text.hpp>

namespace vesk::argparse {
namespace {

// Every line of the last command of `path`, in the order shown: its shown
// subcommands, its own arguments, the global options of the commands above
// (taken here too, so shown with its own), then the built-ins.
template <class Each>
void for_each_line(const CommandPath& path, Each each) {
  const Command cmd = path.leaf();
  // A negation with help of its own has a line of its own, below the flag's.
  const auto each_arg = [&](Arg arg) {
    each(Entry(arg));
    if (!arg.negated_help().empty()) each(Entry::negation(arg));
  };
  for (Command sub : shown_subcommands(cmd)) each(Entry(sub));
  for (Arg arg : cmd.args())
    if (!arg.is_builtin()) each_arg(arg);
  for_each_global_above(path, each_arg);
  for (Arg arg : cmd.args())
    if (arg.is_builtin()) each(Entry(arg));
}

// `[label: `, after the help so far; the caller appends the note and `]`.
void open_note(std::string& help, std::string_view label) {
  if (!help.empty()) help += ' ';
  help += '[';
  help += label;
  help += ": ";
}

void append_note(std::string& help, std::string_view label, std::string_view value) {
  open_note(help, label);
  help += value;
  help += ']';
}

// `[aliases: a, b]`, after `help`.
void append_aliases(std::string& help, NameList names, std::string_view dashes) {
  if (names.empty()) return;
  open_note(help, "aliases");
  bool first = true;
  for (std::string_view name : names) {
    if (!first) help += ", ";
    help += dashes;
    help += name;
    first = false;
  }
  help += ']';
}

}  // namespace

CommandDocument::CommandDocument(const CommandPath& path) : path_(path) {
  // Every line in the order shown, then, after them, those of each heading
  // in turn; the first are dropped. One allocation where no global option
  // is taken from above.
  const Command cmd = path.leaf();
  entries_.reserve(2 * (cmd.subcommands().size() + cmd.args().size()));
  for_each_line(path, [&](const Entry& entry) { entries_.push_back(entry); });
  const std::size_t gathered = entries_.size();
  entries_.reserve(2 * gathered);
  for (std::size_t h = 0; h < heading_count; ++h) {
    section_starts_[h] = entries_.size() - gathered;
    for (std::size_t i = 0; i < gathered; ++i)
      if (headings[h].lists(entries_[i])) entries_.push_back(entries_[i]);
  }
  section_starts_[heading_count] = entries_.size() - gathered;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(gathered));
}

std::string_view CommandDocument::description() const {
  const Command cmd = command();
  return cmd.long_about().empty() ? cmd.about() : cmd.long_about();
}

std::string CommandDocument::description_with_aliases() const {
  std::string text(description());
  append_aliases(text, command().visible_aliases(), "");
  return text;
}

std::array<Section, heading_count> CommandDocument::sections() const {
  std::array<Section, heading_count> sections{};
  const std::span<const Entry> all = entries_;
  for (std::size_t h = 0; h < heading_count; ++h)
    sections[h] = {&headings[h], all.subspan(section_starts_[h], section_starts_[h + 1] - section_starts_[h])};
  return sections;
}

std::string entry_help(const Entry& entry) {
  if (entry.is_negation()) return std::string(entry.arg().negated_help());
  return entry.is_command() ? command_help(entry.command()) : arg_help(entry.arg());
}

std::string arg_help(Arg arg) {
  std::string help(arg.long_help().empty() ? arg.help() : arg.long_help());
  append_aliases(help, arg.visible_aliases(), "--");
  if (!arg.env().empty()) append_note(help, "env", arg.env());
  if (arg.has_default() && !arg.is_flag()) append_note(help, "default", arg.default_value());
  if (arg.least().declared() || arg.most().declared()) {
    open_note(help, "range");
    append_bounds(help, arg.least(), arg.most(), *arg.value().number);
    help += ']';
  }
  if (!arg.value().possible_values.empty() && !lists_possible_values(arg)) {
    open_note(help, "possible values");
    append_possible_values(help, arg.value());
    help += ']';
  }
  return help;
}

std::string command_help(Command cmd) {
  std::string help(cmd.about());
  append_aliases(help, cmd.visible_aliases(), "");
  return help;
}

void append_possible_values(std::string& out, const ValueDescription& value) {
  for (std::size_t i = 0; i < value.possible_values.size(); ++i) {
    if (i > 0) out += ", ";
    out += value.possible_values[i].name;
  }
}

bool lists_possible_values(Arg arg) {
  const std::span<const PossibleValue> values = arg.value().possible_values;
  return std::any_of(values.begin(), values.end(), [](const PossibleValue& value) { return !value.help.empty(); });
}

}  // namespace vesk::argparse
