#include <vesk/argparse/error.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/validate.hpp>

namespace vesk::argparse {
namespace {

void check_command(const CommandSpec& cmd, std::string where, std::size_t depth, std::vector<std::string>& problems) {
  const auto report = [&](const std::string& what) { problems.push_back(where + ": " + what); };
  if (depth > CommandPath::max_depth) report("commands nested too deeply");

  bool optional_positional_seen = false;
  std::size_t positional_count = 0;
  std::size_t positional_index = 0;
  for (const ArgSpec& arg : cmd.args)
    if (arg.is_positional()) ++positional_count;

  for (std::size_t i = 0; i < cmd.args.size(); ++i) {
    const ArgSpec& arg = cmd.args[i];
    const std::string name = "argument '" + std::string(arg.id) + "'";
    if (arg.id.empty()) report("an argument has no identifier");
    if (arg.value_name.empty()) report(name + " has no value name");
    for (std::size_t j = i + 1; j < cmd.args.size(); ++j) {
      const ArgSpec& other = cmd.args[j];
      if (other.id == arg.id) report("identifier '" + std::string(arg.id) + "' declared twice");
      if (!arg.long_name.empty() && other.long_name == arg.long_name)
        report("long option '--" + std::string(arg.long_name) + "' declared twice");
      if (arg.short_name != 0 && other.short_name == arg.short_name)
        report("short option '-" + std::string(1, arg.short_name) + "' declared twice");
    }
    if (arg.long_name == "help" || arg.short_name == 'h') report(name + " takes the place of the help option");
    if (!cmd.version.empty() && (arg.long_name == "version" || arg.short_name == 'V'))
      report(name + " takes the place of the version option");
    for (std::string_view other : arg.conflicts_with)
      if (find_arg(cmd, other) == nullptr) report(name + " conflicts with undeclared '" + std::string(other) + "'");
    if (arg.is_flag() && (arg.action != Action::SetTrue || arg.is_positional()))
      report(name + " is a flag but not a set-true option");
    if (!arg.is_flag() && arg.action == Action::SetTrue) report(name + " uses set-true but takes a value");
    if (arg.required && arg.has_default) report(name + " is required and has a default");
    if (arg.is_positional()) {
      ++positional_index;
      if (arg.required && optional_positional_seen) report(name + " is required after an optional positional");
      if (!arg.required) optional_positional_seen = true;
      if (arg.action == Action::Append && positional_index != positional_count)
        report(name + " collects many values but is not the last positional");
    }
    if (arg.trailing && (!arg.is_positional() || arg.action != Action::Append))
      report(name + " is trailing but not a positional list");
    if (arg.has_default && !arg.is_flag()) {
      // A default is typed like given input, so it must pass as given input.
      Value value;
      if (type_value(arg.kind, arg.default_value, value)) report(name + " has a default its kind refuses");
    }
  }

  for (const GroupSpec& group : cmd.groups)
    for (std::string_view member : group.members)
      if (find_arg(cmd, member) == nullptr)
        report("group '" + std::string(group.id) + "' names undeclared '" + std::string(member) + "'");

  if (cmd.subcommand_required && !cmd.has_subcommands()) report("requires a subcommand but has none");
  for (std::size_t i = 0; i < cmd.subcommands.size(); ++i) {
    const CommandSpec& sub = cmd.subcommands[i];
    if (sub.answers_to("help")) report("subcommand 'help' is reserved");
    for (std::size_t j = i + 1; j < cmd.subcommands.size(); ++j) {
      const CommandSpec& other = cmd.subcommands[j];
      if (other.answers_to(sub.name)) report("subcommand name '" + std::string(sub.name) + "' used twice");
      for (std::string_view alias : sub.aliases)
        if (other.answers_to(alias)) report("alias '" + std::string(alias) + "' used twice");
    }
    check_command(sub, where + " " + std::string(sub.name), depth + 1, problems);
  }
}

}  // namespace

std::vector<std::string> validate(const CommandSpec& root) {
  std::vector<std::string> problems;
  check_command(root, std::string(root.name), 1, problems);
  return problems;
}

}  // namespace vesk::argparse
