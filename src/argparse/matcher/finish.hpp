// Finishing a command: once its words are matched, what it was given is
// checked as a whole (conflicts, requirements), what was not given is taken
// from variables, and the sink is told what is still not given and takes a
// value still. When completing, the line's end is noted instead.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

#include "matcher.hpp"

namespace vesk::argparse::matching {

// Validates what was given to the command, takes what was not given from
// variables, then tells the sink what is still not given. `globals` says
// whether its global options are checked with the rest, left for later
// (they may yet be given below a subcommand), or checked alone.
template <bool Extended>
std::optional<Error> Matcher<Extended>::finish(Level& level, Globals globals) {
  const CommandRecord& command = level.cmd.record();
  // Without global options, there are none to check alone, and none to
  // leave for later.
  if (globals == Globals::Only && !command.any_global) return std::nullopt;
  const bool every = globals == Globals::Now || !command.any_global;
  const ArgList args = level.cmd.args();
  const auto in_turn = [every, globals](Arg arg) { return every || arg.global() == (globals == Globals::Only); };
  if (globals != Globals::Only && command.exclusions.count != 0)
    if (auto clash = excluded_pair(level.states, level.cmd, level.path)) return clash;
  if constexpr (Extended)
    if (command.any_env)
      for (std::size_t i = 0; i < args.size(); ++i)
        if (level.states[i].count == 0 && !args[i].env().empty() && in_turn(args[i]))
          if (auto refused = take_from_variable(level, args[i])) return refused;
  if (command.any_required)
    if (auto missing = missing_required(level, in_turn)) return missing;
  if constexpr (Extended)
    if (globals != Globals::Only && command.any_requirement)
      if (auto unmet = unmet_requirement(level)) return unmet;
  // Only those that take a value still are told of; the others are left as
  // they are.
  for (const std::uint32_t i : level.cmd.stand_ins())
    if (level.states[i].count == 0 && !args[i].is_builtin() && in_turn(args[i])) level.sink.absent(args[i], i);
  return std::nullopt;
}

// The required arguments of the command not given, that `in_turn` checks now.
template <bool Extended>
template <class InTurn>
std::optional<Error> Matcher<Extended>::missing_required(const Level& level, InTurn in_turn) const {
  const ArgList args = level.cmd.args();
  const auto is_missing = [&](std::size_t i) {
    return level.states[i].count == 0 && args[i].required() && in_turn(args[i]);
  };
  std::size_t first_missing = 0;
  while (first_missing < args.size() && !is_missing(first_missing)) ++first_missing;
  if (first_missing == args.size()) return std::nullopt;
  Error missing = error(Problem::MissingRequired, level.path);
  for (std::size_t i = first_missing; i < args.size(); ++i)
    if (is_missing(i)) missing.with_missing(args[i]);
  return missing;
}

// The value of `arg`, not given, from its variable where that is set and
// not empty. It is checked as a given word is, and a refusal names the
// variable. A flag takes the words of yes and no.
template <bool Extended>
std::optional<Error> Matcher<Extended>::take_from_variable(Level& level, Arg arg) {
  const std::optional<std::string> value = env_.setting(arg.env());
  if (!value) return std::nullopt;
  const std::string_view word = level.sink.keep(*value);
  word_at_ = args_.size();
  if (arg.is_flag()) {
    static constexpr std::string_view yes[] = {"1", "true", "yes", "on"};
    static constexpr std::string_view no[] = {"0", "false", "no", "off"};
    if (std::find(std::begin(yes), std::end(yes), word) != std::end(yes)) return record(level, arg, {});
    if (std::find(std::begin(no), std::end(no), word) != std::end(no))
      return arg.negatable() ? record(level, arg, negated_flag) : std::nullopt;
    return error(Problem::InvalidValue, level.path)
        .with_word(word)
        .with_argument(arg)
        .with_env(arg.env())
        .with_detail("expected 1, true, yes or on, or 0, false, no or off");
  }
  std::optional<Error> refused = record(level, arg, word);
  if (refused) refused->with_env(arg.env());
  return refused;
}

// A required group none of whose members was given; else the first
// argument required by one given and not given itself.
template <bool Extended>
std::optional<Error> Matcher<Extended>::unmet_requirement(const Level& level) const {
  const ArgList args = level.cmd.args();
  const auto given = [&](std::string_view id) {
    const std::optional<Arg> arg = find_arg(level.cmd, id);
    return arg && level.states[args.index_of(*arg)].count > 0;
  };
  for (Group group : level.cmd.groups()) {
    if (!group.required() || std::any_of(group.members().begin(), group.members().end(), given)) continue;
    Error missing = error(Problem::MissingOneOf, level.path);
    for (std::string_view id : group.members()) missing.with_missing(*find_arg(level.cmd, id));
    return missing;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (level.states[i].count == 0) continue;
    for (std::string_view id : args[i].requires_args())
      if (!given(id)) return error(Problem::MissingRequired, level.path).with_missing(*find_arg(level.cmd, id));
  }
  return std::nullopt;
}

// The first conflict given, in declaration order; then, for each group
// that allows one member, its two members given first, the later of which
// conflicts with the earlier.
template <bool Extended>
std::optional<Error> Matcher<Extended>::excluded_pair(ArgStates& states, Command cmd, const CommandPath& path) const {
  const ArgList args = cmd.args();
  const auto given = [&](std::uint32_t i) { return states[i].count != 0; };
  const auto conflict = [&](std::uint32_t later, std::uint32_t earlier) {
    return error(Problem::Conflict, path)
        .with_argument(args[later])
        .with_other(args[earlier])
        .with_name(name_typed(args[later], states[later]))
        .with_other_name(name_typed(args[earlier], states[earlier]));
  };
  const std::span<const Exclusion> exclusions = cmd.exclusions();
  for (std::size_t at = 0; at < exclusions.size();) {
    const Exclusion& first = exclusions[at];
    if (first.group == Exclusion::no_group) {
      ++at;
      if (!given(first.arg) || !given(first.other)) continue;
      const bool arg_later = states[first.arg].first_word > states[first.other].first_word;
      return arg_later ? conflict(first.arg, first.other) : conflict(first.other, first.arg);
    }
    // Of the group's pairs given, the one whose later member came first.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> clash;  // later, earlier
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
      return states[a].first_word != states[b].first_word ? states[a].first_word < states[b].first_word : a < b;
    };
    for (; at < exclusions.size() && exclusions[at].group == first.group; ++at) {
      const Exclusion& pair = exclusions[at];
      if (!given(pair.arg) || !given(pair.other)) continue;
      const bool arg_first = before(pair.arg, pair.other);
      const std::uint32_t later = arg_first ? pair.other : pair.arg;
      const std::uint32_t earlier = arg_first ? pair.arg : pair.other;
      if (!clash || before(later, clash->first)) clash = {later, earlier};
    }
    if (clash) return conflict(clash->first, clash->second);
  }
  return std::nullopt;
}

// `--name` where option `arg` was first given by a long name not its
// own (an alias, `--no-` and its name); else empty.
template <bool Extended>
std::string_view Matcher<Extended>::name_typed(Arg arg, const ArgState& state) const {
  if (arg.is_positional() || state.first_word >= args_.size()) return {};
  const std::string_view word = args_[state.first_word];
  if (!word.starts_with("--")) return {};
  const std::string_view name = word.substr(0, word.find('='));
  return name.substr(2) == arg.long_name() ? std::string_view() : name;
}

// The line being completed ends here: what is known at this point is
// what may come next, the global options of the commands above included.
template <bool Extended>
void Matcher<Extended>::stop_at_cursor(Level& level) {
  cursor_->command = level.cmd;
  cursor_->given.resize(level.states.size());
  for (std::size_t i = 0; i < level.states.size(); ++i) cursor_->given[i] = level.states[i].count;
  cursor_->positional = level.positional;
  cursor_->only_positionals = level.only_positionals;
  if (pending_) cursor_->value_of = pending_;
  cursor_->value_nth = pending_nth_;
  cursor_->value_may_be_left_out = pending_may_be_left_out_;
  for (const Level* above = level.parent; above != nullptr; above = above->parent) {
    const ArgList args = above->cmd.args();
    for (std::size_t i = 0; i < args.size(); ++i)
      if (args[i].global() && (above->states[i].count == 0 || args[i].may_repeat()))
        cursor_->globals.push_back(args[i]);
  }
}

}  // namespace vesk::argparse::matching
