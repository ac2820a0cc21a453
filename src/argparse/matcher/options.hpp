// Taking an option: `--name`, `--name=VALUE`, `--no-name`, and a cluster of
// short ones, `-abc` or `-oVALUE`.
#pragma once

#include <algorithm>
#include <string>

#include <vesk/argparse/text.hpp>

#include "../option_words.hpp"
#include "matcher.hpp"

namespace vesk::argparse::matching {

// The option `find` finds in `level`'s command, else a global one that it
// finds in a command above.
template <bool Extended>
template <class Find>
std::optional<Found> Matcher<Extended>::find_in_scope(Level& level, Find find) {
  if (const std::optional<Arg> arg = find(level.cmd)) return Found(&level, *arg);
  if constexpr (Extended)
    for (Level* above = level.parent; above != nullptr; above = above->parent)
      if (const std::optional<Arg> arg = find(above->cmd); arg && arg->global()) return Found(above, *arg);
  return std::nullopt;
}

template <bool Extended>
std::optional<Error> Matcher<Extended>::long_option(Level& level, std::size_t& next) {
  const std::string_view word = args_[next];
  const std::string_view body = word.substr(2);
  const std::string_view name = body.substr(0, body.find('='));

  const std::optional<Found> found = find_in_scope(level, [&](Command cmd) { return find_long_name(cmd, name); });
  if (!found) {
    if constexpr (Extended)
      if (auto negated = find_in_scope(level, [&](Command cmd) { return find_negated(cmd.args(), name); }))
        return negated_option(level, *negated, body, next);
    return unknown_long_option(level, word);
  }
  const Arg arg = found->arg;
  if constexpr (Extended)
    if (name != arg.long_name())
      warn_if_deprecated("the option '--", name, arg.deprecated_names(), arg.long_name(), "--");
  if (auto shown = builtin_request(arg, level.path)) return shown;
  ++next;
  std::optional<std::string_view> attached;
  if (name.size() < body.size()) attached = body.substr(name.size() + 1);
  return as_typed(long_option_value(level, *found->owner, arg, attached, next), arg, word.substr(0, name.size() + 2));
}

// `--no-name`, which takes no value.
template <bool Extended>
std::optional<Error> Matcher<Extended>::negated_option(Level& level, const Found& negated, std::string_view body,
                                                       std::size_t& next) {
  const std::string_view word = args_[next];
  ++next;
  const std::size_t equals = body.find('=');
  const std::string_view typed = word.substr(0, body.substr(0, equals).size() + 2);  // `--no-name`
  if (equals != std::string_view::npos)
    return as_typed(
        error(Problem::FlagWithValue, level.path).with_word(body.substr(equals + 1)).with_argument(negated.arg),
        negated.arg, typed);
  return as_typed(record(*negated.owner, negated.arg, negated_flag), negated.arg, typed);
}

// The value of long option `arg`, attached after `=` or not.
template <bool Extended>
std::optional<Error> Matcher<Extended>::long_option_value(const Level& level, Level& owner, Arg arg,
                                                          std::optional<std::string_view> attached, std::size_t& next) {
  if (arg.is_flag()) {
    if (attached) return error(Problem::FlagWithValue, level.path).with_word(*attached).with_argument(arg);
    return record(owner, arg, {});
  }
  if (attached) {
    if (auto failure = record(owner, arg, *attached)) return failure;
    return more_values(owner, arg, next, 1);
  }
  if constexpr (Extended) {
    if (arg.has_missing_value()) return record(owner, arg, arg.missing_value());
    if (arg.requires_equals()) return error(Problem::EqualsRequired, level.path).with_argument(arg);
  }
  return value_from_next_word(owner, arg, next);
}

// An error about `arg`, given as `typed` (`--name`), names it so where that
// is another of its names: an alias, an old name, `--no-` and its name.
template <bool Extended>
std::optional<Error> Matcher<Extended>::as_typed(std::optional<Error> failure, Arg arg, std::string_view typed) {
  if (failure && failure->argument() == arg && typed.substr(2) != arg.long_name() && failure->name().empty())
    failure->with_name(typed);
  return failure;
}

template <bool Extended>
std::optional<Error> Matcher<Extended>::short_options(Level& level, std::size_t& next) {
  const std::string_view word = args_[next];
  ++next;
  for (std::size_t at = 1; at < word.size(); ++at) {
    const char letter = word[at];
    const std::optional<Found> found =
        find_in_scope(level, [letter](Command cmd) { return find_short(cmd.args(), letter); });
    if (!found) return unknown_short_option(level, word);
    if (auto shown = builtin_request(found->arg, level.path)) return shown;
    if (found->arg.is_flag()) {
      if (auto failure = record(*found->owner, found->arg, {})) return failure;
      continue;
    }
    // The rest of the word, if any, is the value.
    return short_option_value(level, *found->owner, found->arg, word.substr(at + 1), next);
  }
  return std::nullopt;
}

// The value of short option `arg`: `rest`, the word after its letter (with
// or without `=`), else the next word.
template <bool Extended>
std::optional<Error> Matcher<Extended>::short_option_value(const Level& level, Level& owner, Arg arg,
                                                           std::string_view rest, std::size_t& next) {
  if constexpr (Extended)
    if (arg.requires_equals() && !rest.starts_with('='))
      return error(Problem::EqualsRequired, level.path).with_argument(arg);
  const bool attached = !rest.empty();
  if (rest.starts_with('=')) rest.remove_prefix(1);
  if (attached) {
    if (auto failure = record(owner, arg, rest)) return failure;
    return more_values(owner, arg, next, 1);
  }
  if constexpr (Extended)
    if (arg.has_missing_value()) return record(owner, arg, arg.missing_value());
  return value_from_next_word(owner, arg, next);
}

// An unknown `--name`; the closest long name of the command is found when
// the error is shown.
template <bool Extended>
Error Matcher<Extended>::unknown_long_option(const Level& level, std::string_view word) const {
  return error(Problem::UnknownOption, level.path).with_word(word);
}

// An unknown short option; `-- WORD` is advised only where a positional
// would take the word.
template <bool Extended>
Error Matcher<Extended>::unknown_short_option(const Level& level, std::string_view word) const {
  Error unknown = error(Problem::UnknownOption, level.path).with_word(word);
  const std::optional<Arg>& positional = level.next_positional;
  if (positional && !positional->value().check(word).refused()) unknown.with_argument(*positional);
  return unknown;
}

// -h/--help and -V/--version end matching with what they ask for, even
// with a value attached.
template <bool Extended>
std::optional<Error> Matcher<Extended>::builtin_request(Arg arg, const CommandPath& path) const {
  if (arg.action() == Action::ShowHelp) return error(Problem::Help, path);
  if (arg.action() == Action::ShowVersion) return error(Problem::Version, path);
  return std::nullopt;
}

// `the option '--colour' is deprecated; use '--color' instead`, where
// `word` is among `deprecated` and warnings are wanted.
template <bool Extended>
void Matcher<Extended>::warn_if_deprecated(std::string_view what, std::string_view word, NameList deprecated,
                                           std::string_view name, std::string_view dashes) const {
  if (warnings_ == nullptr || std::find(deprecated.begin(), deprecated.end(), word) == deprecated.end()) return;
  std::string warning(what);
  append_for_display(warning, word);
  warning += "' is deprecated; use '";
  warning += dashes;
  warning += name;
  warning += "' instead";
  // Once a line, however often the name is used in it.
  const auto own = warnings_->begin() + static_cast<std::ptrdiff_t>(first_warning_);
  if (std::find(own, warnings_->end(), warning) == warnings_->end()) warnings_->push_back(std::move(warning));
}

}  // namespace vesk::argparse::matching
