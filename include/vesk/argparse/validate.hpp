/// @file
/// Checks of a command tree's declarations. They run while the tree compiles
/// (tree.hpp), so a broken declaration is a build error, and at run time
/// through `validate`, which words every mistake found.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/builtins.hpp>
#include <vesk/argparse/model.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/argparse/values.hpp>

namespace vesk::argparse {

/// The deepest command path a grammar may have (root included).
inline constexpr std::size_t max_command_depth = 4;

/// Every mistake a declaration can hold: its name, the function whose name
/// stops the build with it, and its wording (`{}` stands for the argument,
/// option, group or command named). The enum, the build stop and the wording
/// are all made from this one list.
#define VESK_ARGPARSE_MISTAKES(MISTAKE)                                                                               \
  MISTAKE(NestedTooDeeply, commands_nested_too_deeply, "commands nested too deeply")                                  \
  MISTAKE(ArgumentWithoutIdentifier, argument_without_identifier, "an argument has no identifier")                    \
  MISTAKE(ArgumentWithoutValueName, argument_without_value_name, "argument '{}' has no value name")                   \
  MISTAKE(IdentifierDeclaredTwice, identifier_declared_twice, "identifier '{}' declared twice")                       \
  MISTAKE(LongOptionDeclaredTwice, long_option_declared_twice, "long option '--{}' declared twice")                   \
  MISTAKE(ShortOptionDeclaredTwice, short_option_declared_twice, "argument '{}' repeats another's short option")      \
  MISTAKE(ShortOptionNotALetterOrDigit, short_option_not_a_letter_or_digit,                                           \
          "argument '{}' has a short option that is not a letter or digit")                                           \
  MISTAKE(TakesThePlaceOfHelp, argument_takes_the_place_of_the_help_option,                                           \
          "argument '{}' takes the place of the help option")                                                         \
  MISTAKE(TakesThePlaceOfVersion, argument_takes_the_place_of_the_version_option,                                     \
          "argument '{}' takes the place of the version option")                                                      \
  MISTAKE(ConflictsWithUndeclared, conflicts_with_an_undeclared_argument,                                             \
          "an argument conflicts with undeclared '{}'")                                                               \
  MISTAKE(FlagNotASetTrueOption, flag_not_a_set_true_option, "argument '{}' is a flag but not a set-true option")     \
  MISTAKE(SetTrueTakesAValue, set_true_action_on_an_argument_that_takes_a_value,                                      \
          "argument '{}' uses set-true but takes a value")                                                            \
  MISTAKE(RequiredWithADefault, required_argument_with_a_default, "argument '{}' is required and has a default")      \
  MISTAKE(RequiredAfterOptionalPositional, required_positional_after_an_optional_one,                                 \
          "argument '{}' is required after an optional positional")                                                   \
  MISTAKE(ListNotTheLastPositional, list_not_the_last_positional,                                                     \
          "argument '{}' collects many values but is not the last positional")                                        \
  MISTAKE(TrailingNotAPositionalList, trailing_argument_not_a_positional_list,                                        \
          "argument '{}' is trailing but not a positional list")                                                      \
  MISTAKE(DefaultRefusedByItsKind, default_refused_by_its_kind, "argument '{}' has a default its kind refuses")       \
  MISTAKE(GroupNamesUndeclared, group_names_an_undeclared_argument, "a group names undeclared '{}'")                  \
  MISTAKE(RequiresSubcommandButHasNone, requires_a_subcommand_but_has_none, "requires a subcommand but has none")     \
  MISTAKE(HelpSubcommandReserved, subcommand_help_is_reserved, "subcommand 'help' is reserved")                       \
  MISTAKE(SubcommandNameUsedTwice, subcommand_name_used_twice, "subcommand name '{}' used twice")                     \
  MISTAKE(AliasUsedTwice, alias_used_twice, "alias '{}' used twice")                                                  \
  MISTAKE(EqualsWithoutOptionValue, equals_sign_required_of_no_option_value,                                          \
          "argument '{}' requires an equals sign but is no option with a value")                                      \
  MISTAKE(DelimiterWithoutList, value_delimiter_on_no_list, "argument '{}' has a value delimiter but is no list")     \
  MISTAKE(CountTakesAValue, counted_argument_takes_a_value, "argument '{}' is counted but is no flag option")         \
  MISTAKE(NegatableNotALongFlag, negatable_argument_is_no_long_flag,                                                  \
          "argument '{}' is negatable but is no flag with a long name")                                               \
  MISTAKE(NegationDeclaredTwice, negation_is_declared_as_an_option, "long option '--{}' is another's negation")       \
  MISTAKE(NegatedHelpNotNegatable, negated_help_of_no_negatable_flag,                                                 \
          "argument '{}' has help for its negation but is not negatable")                                             \
  MISTAKE(RequiresUndeclared, requires_an_undeclared_argument, "an argument requires undeclared '{}'")                \
  MISTAKE(MissingValueNotOfAnOption, missing_value_of_no_option_with_a_value,                                         \
          "argument '{}' has a value when given bare but is no option with a value")                                  \
  MISTAKE(MissingValueRefusedByItsKind, missing_value_refused_by_its_kind,                                            \
          "argument '{}' has a value when given bare that its kind refuses")                                          \
  MISTAKE(BoundsOfNoNumber, bounds_of_no_number, "argument '{}' has bounds but its value is no number")               \
  MISTAKE(BoundsBeyondItsType, bounds_its_type_cannot_hold, "argument '{}' has a bound its type cannot hold")         \
  MISTAKE(BoundsOutOfOrder, least_bound_above_the_most, "argument '{}' has a least bound above its most")             \
  MISTAKE(DefaultOutOfBounds, default_outside_its_bounds, "argument '{}' has a default outside its bounds")           \
  MISTAKE(MissingValueOutOfBounds, missing_value_outside_its_bounds,                                                  \
          "argument '{}' has a value when given bare outside its bounds")                                             \
  MISTAKE(ValueCountNotOfAnOptionList, value_count_of_no_plain_option_list,                                           \
          "argument '{}' takes several values but is no plain option list")                                           \
  MISTAKE(ValueCountsOutOfOrder, value_counts_out_of_order,                                                           \
          "argument '{}' has value counts out of order or of none, or more value names than values")                  \
  MISTAKE(EnvOfACountedFlag, variable_of_a_counted_flag, "argument '{}' is counted and cannot have a variable")       \
  MISTAKE(EnvOfAnOptionList, variable_of_an_option_list_of_several_words,                                             \
          "argument '{}' takes several words at a time and cannot have a variable")                                   \
  MISTAKE(EnvNameNotAVariable, variable_name_with_an_equals_sign,                                                     \
          "argument '{}' names a variable with '=' or a NUL byte in its name")                                        \
  MISTAKE(ResponseFilesBelowTheRoot, argument_files_below_the_root,                                                   \
          "command '{}' sets argument files, which only the root reads")                                              \
  MISTAKE(ResponseFileLimitOfNothing, argument_file_limit_of_nothing,                                                 \
          "command '{}' reads argument files but a limit of 0 lets it read none")                                     \
  MISTAKE(GlobalNotAnOptionAboveCommands, global_argument_not_an_option_above_subcommands,                            \
          "argument '{}' is global but is no option of a command with subcommands")                                   \
  MISTAKE(GlobalOptionNameTakenBelow, global_option_name_taken_below,                                                 \
          "argument '{}' takes the name of a global option of a command above")                                       \
  MISTAKE(LongAliasNotOfALongOption, long_alias_of_no_long_option,                                                    \
          "argument '{}' has other long names but no long name of its own")                                           \
  MISTAKE(LongAliasUsedTwice, long_alias_used_twice, "long name '--{}' is another option's name or alias")            \
  MISTAKE(LongNameNotTypable, long_name_that_cannot_be_typed,                                                         \
          "long name '--{}' is empty, begins with '-' or holds '=' or a space, and cannot be given")                  \
  MISTAKE(NamesItself, argument_requires_or_conflicts_with_itself, "argument '{}' requires or conflicts with itself") \
  MISTAKE(RequiresWhatItConflictsWith, argument_requires_what_it_conflicts_with,                                      \
          "argument '{}' requires an argument it conflicts with")                                                     \
  MISTAKE(DefaultOfAFlag, default_of_a_flag, "argument '{}' is a flag, whose absence is its default")

/// A mistake in a declared tree, which `validate` reports and a compiled tree refuses.
enum class Mistake : std::uint8_t {
#define VESK_ARGPARSE_MISTAKE_ENUMERATOR(name, function, wording) name,
  VESK_ARGPARSE_MISTAKES(VESK_ARGPARSE_MISTAKE_ENUMERATOR)
#undef VESK_ARGPARSE_MISTAKE_ENUMERATOR
};

/// How each mistake is worded, in the order of the enum.
inline constexpr std::string_view mistake_wordings[] = {
#define VESK_ARGPARSE_MISTAKE_WORDING(name, function, wording) wording,
    VESK_ARGPARSE_MISTAKES(VESK_ARGPARSE_MISTAKE_WORDING)
#undef VESK_ARGPARSE_MISTAKE_WORDING
};

namespace checking {

constexpr bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// The commands from the root to the one being checked.
struct Where {
  std::array<std::string_view, max_command_depth + 1> names{};
  std::array<std::span<const ArgSpec>, max_command_depth + 1> args{};  ///< of each command, for global options
  std::size_t depth = 0;
};

/// Whether `name` is one of `arg`'s other long names.
// Whether `--NAME` reaches the option: `=` would start its value, a space
// split the word, and a leading `-` make it another form.
constexpr bool can_be_typed(std::string_view long_name) {
  if (long_name.empty() || long_name.front() == '-') return false;
  for (char c : long_name)
    if (c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\0') return false;
  return true;
}

constexpr bool answers_to_long(const ArgSpec& arg, std::string_view name) {
  for (auto names : {arg.visible_aliases, arg.deprecated_names})
    for (std::string_view alias : names)
      if (alias == name) return true;
  return false;
}

/// Whether `arg` has a name of a global option of a command above.
constexpr bool takes_a_global_name(const ArgSpec& arg, const Where& above) {
  for (std::size_t level = 0; level + 1 < above.depth && level < above.args.size(); ++level)
    for (const ArgSpec& global : above.args[level])
      if (global.global && ((!arg.long_name.empty() && arg.long_name == global.long_name) ||
                            (arg.short_name != 0 && arg.short_name == global.short_name)))
        return true;
  return false;
}

/// Whether `bound`, where declared, is a number that `value` holds.
constexpr bool holds(const NumberReading& value, const Number& bound) {
  return !bound.declared() ||
         (bound.kind == value.lowest.kind && !below(bound, value.lowest) && !below(value.highest, bound));
}

/// The mistakes of an argument's bounds; the default and the bare value
/// must lie within them, as given words must.
template <class ReportOne>
constexpr void check_bounds(const ArgSpec& arg, ReportOne mistake) {
  if (!arg.least.declared() && !arg.most.declared()) return;
  // A value of several words, each of its own type, takes no bounds.
  const NumberReading& number = arg.is_flag() || !arg.value_types.empty() ? no_number : *arg.value->number;
  if (!number.lowest.declared()) return mistake(Mistake::BoundsOfNoNumber);
  if (!holds(number, arg.least) || !holds(number, arg.most)) return mistake(Mistake::BoundsBeyondItsType);
  if (arg.least.declared() && arg.most.declared() && below(arg.most, arg.least)) mistake(Mistake::BoundsOutOfOrder);
  if (arg.has_default && arg.value->out_of_bounds(arg.default_value, arg.least, arg.most))
    mistake(Mistake::DefaultOutOfBounds);
  if (arg.has_missing_value && arg.value->out_of_bounds(arg.missing_value, arg.least, arg.most))
    mistake(Mistake::MissingValueOutOfBounds);
}

/// Calls `report(mistake, where, subject)` for every mistake in the tree
/// under `cmd`; `subject` names the argument, option, group or command.
template <class Report>
constexpr void check_command(const CommandSpec& cmd, Where where, Report& report) {
  if (where.depth < where.names.size()) {
    where.names[where.depth] = cmd.name;
    where.args[where.depth] = cmd.args;
  }
  ++where.depth;
  if (where.depth > max_command_depth) {
    report(Mistake::NestedTooDeeply, where, cmd.name);
    return;
  }

  bool optional_positional_seen = false;
  std::size_t positional_count = 0;
  std::size_t positional_index = 0;
  for (const ArgSpec& arg : cmd.args)
    if (arg.is_positional()) ++positional_count;

  for (std::size_t i = 0; i < cmd.args.size(); ++i) {
    const ArgSpec& arg = cmd.args[i];
    const auto mistake = [&](Mistake what) { report(what, where, arg.id); };
    if (arg.id.empty()) mistake(Mistake::ArgumentWithoutIdentifier);
    if (arg.value_name.empty() && !arg.is_flag()) mistake(Mistake::ArgumentWithoutValueName);
    for (std::size_t j = i + 1; j < cmd.args.size(); ++j) {
      const ArgSpec& other = cmd.args[j];
      if (other.id == arg.id) mistake(Mistake::IdentifierDeclaredTwice);
      if (!arg.long_name.empty() && other.long_name == arg.long_name)
        report(Mistake::LongOptionDeclaredTwice, where, arg.long_name);
      if (arg.short_name != 0 && other.short_name == arg.short_name)
        report(Mistake::ShortOptionDeclaredTwice, where, arg.id);
    }
    if (arg.short_name != 0 && !is_letter_or_digit(arg.short_name)) mistake(Mistake::ShortOptionNotALetterOrDigit);
    if (arg.long_name == builtins::help_option.long_name || arg.short_name == builtins::help_option.short_name)
      mistake(Mistake::TakesThePlaceOfHelp);
    if (!cmd.version.empty() &&
        (arg.long_name == builtins::version_option.long_name || arg.short_name == builtins::version_option.short_name))
      mistake(Mistake::TakesThePlaceOfVersion);
    for (std::string_view other : arg.conflicts_with)
      if (!declares_arg(cmd, other)) report(Mistake::ConflictsWithUndeclared, where, other);
    for (std::string_view other : arg.requires_args)
      if (!declares_arg(cmd, other)) report(Mistake::RequiresUndeclared, where, other);
    if (arg.is_flag() && ((arg.action != Action::SetTrue && arg.action != Action::Count) || arg.is_positional()))
      mistake(Mistake::FlagNotASetTrueOption);
    if (!arg.is_flag() && arg.action == Action::SetTrue) mistake(Mistake::SetTrueTakesAValue);
    if (!arg.is_flag() && arg.action == Action::Count) mistake(Mistake::CountTakesAValue);
    if (arg.require_equals && (arg.is_flag() || arg.is_positional())) mistake(Mistake::EqualsWithoutOptionValue);
    if (arg.value_delimiter != 0 && (arg.action != Action::Append || arg.is_flag()))
      mistake(Mistake::DelimiterWithoutList);
    if (arg.negatable && (arg.action != Action::SetTrue || arg.long_name.empty()))
      mistake(Mistake::NegatableNotALongFlag);
    if (!arg.negated_help.empty() && !arg.negatable) mistake(Mistake::NegatedHelpNotNegatable);
    if (arg.long_name.starts_with(negation_prefix))
      for (const ArgSpec& other : cmd.args)
        if (other.negatable && other.long_name == arg.long_name.substr(negation_prefix.size()))
          report(Mistake::NegationDeclaredTwice, where, arg.long_name);
    if (arg.required && arg.has_default) mistake(Mistake::RequiredWithADefault);
    if (arg.is_positional()) {
      ++positional_index;
      if (arg.required && optional_positional_seen) mistake(Mistake::RequiredAfterOptionalPositional);
      if (!arg.required) optional_positional_seen = true;
      if (arg.action == Action::Append && positional_index != positional_count)
        mistake(Mistake::ListNotTheLastPositional);
    }
    if (arg.trailing && (!arg.is_positional() || arg.action != Action::Append))
      mistake(Mistake::TrailingNotAPositionalList);
    if (arg.has_missing_value && (arg.is_flag() || arg.is_positional() || arg.require_equals))
      mistake(Mistake::MissingValueNotOfAnOption);
    if (arg.has_missing_value && !arg.is_flag() && arg.value->check(arg.missing_value).refused())
      mistake(Mistake::MissingValueRefusedByItsKind);
    check_bounds(arg, mistake);
    // Several words a time: an option's list, or one value of several
    // words each described apart (`--size W H`).
    if ((arg.value_count_min != 1 || arg.value_count_max != 1 || !arg.value_names.empty() ||
         !arg.value_types.empty()) &&
        (arg.is_flag() || arg.is_positional() ||
         !(arg.action == Action::Append || (arg.action == Action::StoreOnce && !arg.value_types.empty())) ||
         arg.value_delimiter != 0 || arg.has_missing_value || arg.require_equals))
      mistake(Mistake::ValueCountNotOfAnOptionList);
    if (arg.value_count_min == 0 || arg.value_count_max < arg.value_count_min ||
        arg.value_names.size() > arg.value_count_max || arg.value_types.size() > arg.value_count_max)
      mistake(Mistake::ValueCountsOutOfOrder);
    if (!arg.env.empty() && arg.action == Action::Count) mistake(Mistake::EnvOfACountedFlag);
    // A variable is one word, and such an option has no delimiter to split
    // it at: its record would hold fewer values than an occurrence takes.
    if (!arg.env.empty() && (arg.value_count_min > 1 || arg.value_count_max > 1)) mistake(Mistake::EnvOfAnOptionList);
    // The system's environment cannot hold such a name: `A=B` would read
    // the tail of a variable `A`.
    if (arg.env.find('=') != std::string_view::npos || arg.env.find('\0') != std::string_view::npos)
      mistake(Mistake::EnvNameNotAVariable);
    if (arg.global && (arg.is_positional() || !cmd.has_subcommands())) mistake(Mistake::GlobalNotAnOptionAboveCommands);
    if (!arg.is_positional() && takes_a_global_name(arg, where)) mistake(Mistake::GlobalOptionNameTakenBelow);
    if ((!arg.visible_aliases.empty() || !arg.deprecated_names.empty()) && arg.long_name.empty())
      mistake(Mistake::LongAliasNotOfALongOption);
    for (auto names : {arg.visible_aliases, arg.deprecated_names})
      for (std::string_view alias : names)
        for (std::size_t j = 0; j < cmd.args.size(); ++j)
          if (cmd.args[j].long_name == alias || (j != i && answers_to_long(cmd.args[j], alias)))
            report(Mistake::LongAliasUsedTwice, where, alias);
    for (auto names : {arg.visible_aliases, arg.deprecated_names})
      for (std::string_view alias : names)
        if (!can_be_typed(alias)) report(Mistake::LongNameNotTypable, where, alias);
    if (!arg.long_name.empty() && !can_be_typed(arg.long_name))
      report(Mistake::LongNameNotTypable, where, arg.long_name);
    for (auto ids : {arg.requires_args, arg.conflicts_with})
      for (std::string_view other : ids)
        if (other == arg.id) mistake(Mistake::NamesItself);
    for (std::string_view required : arg.requires_args)
      for (std::string_view other : arg.conflicts_with)
        if (required == other) mistake(Mistake::RequiresWhatItConflictsWith);
    if (arg.has_default && arg.is_flag()) mistake(Mistake::DefaultOfAFlag);
    // A default is typed like given input, so it must pass as given input.
    if (arg.has_default && !arg.is_flag() && arg.value->check(arg.default_value).refused())
      mistake(Mistake::DefaultRefusedByItsKind);
  }

  for (const GroupSpec& group : cmd.groups)
    for (std::string_view member : group.members)
      if (!declares_arg(cmd, member)) report(Mistake::GroupNamesUndeclared, where, member);

  // Argument files are read before any command is matched, by the root's
  // settings alone.
  if (where.depth > 1 && (cmd.response_files || cmd.response_file_limits != ResponseFileLimits{}))
    report(Mistake::ResponseFilesBelowTheRoot, where, cmd.name);
  const ResponseFileLimits& limits = cmd.response_file_limits;
  if (cmd.response_files && (limits.words == 0 || limits.bytes == 0 || limits.depth == 0))
    report(Mistake::ResponseFileLimitOfNothing, where, cmd.name);

  if (cmd.subcommand_required && !cmd.has_subcommands()) report(Mistake::RequiresSubcommandButHasNone, where, cmd.name);
  for (std::size_t i = 0; i < cmd.subcommands.size(); ++i) {
    const CommandSpec& sub = cmd.subcommands[i];
    if (sub.answers_to(builtins::help_command.name))
      report(Mistake::HelpSubcommandReserved, where, builtins::help_command.name);
    for (std::size_t j = i + 1; j < cmd.subcommands.size(); ++j) {
      const CommandSpec& other = cmd.subcommands[j];
      if (other.answers_to(sub.name)) report(Mistake::SubcommandNameUsedTwice, where, sub.name);
      for (auto names : {sub.aliases, sub.visible_aliases, sub.deprecated_names})
        for (std::string_view alias : names)
          if (other.answers_to(alias)) report(Mistake::AliasUsedTwice, where, alias);
    }
    check_command(sub, where, report);
  }
}

/// Each mistake calls the function of its name. None of them is `constexpr`,
/// so a mistake found while a tree compiles stops the build with an error
/// that names the mistake ("call to non-constexpr function ...").
namespace grammar_mistake {
#define VESK_ARGPARSE_MISTAKE_FUNCTION(name, function, wording) void function();
VESK_ARGPARSE_MISTAKES(VESK_ARGPARSE_MISTAKE_FUNCTION)
#undef VESK_ARGPARSE_MISTAKE_FUNCTION
}  // namespace grammar_mistake

struct StopTheBuild {
  constexpr void operator()(Mistake mistake, const Where& /*where*/, std::string_view /*subject*/) const {
    switch (mistake) {
#define VESK_ARGPARSE_MISTAKE_CASE(name, function, wording) \
  case Mistake::name:                                       \
    grammar_mistake::function();                            \
    break;
      VESK_ARGPARSE_MISTAKES(VESK_ARGPARSE_MISTAKE_CASE)
#undef VESK_ARGPARSE_MISTAKE_CASE
    }
  }
};

}  // namespace checking

/// Stops the build, when called in a constant expression, at the first
/// mistake in the tree under `root`.
constexpr void refuse_mistakes(const CommandSpec& root) {
  checking::StopTheBuild stop;
  checking::check_command(root, {}, stop);
}

/// One line per mistake found, naming where it is; empty when the tree is
/// sound.
[[nodiscard]] std::vector<std::string> validate(const CommandSpec& root);

}  // namespace vesk::argparse
