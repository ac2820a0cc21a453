// Taking values: an option's from the next words, and handing each to the
// sink, which checks it.
#pragma once

#include <algorithm>

#include "../option_words.hpp"
#include "matcher.hpp"

namespace vesk::argparse::matching {

// The value of an option given without `=`: the next word, unless there is
// none or it is read as options itself.
template <bool Extended>
std::optional<Error> Matcher<Extended>::value_from_next_word(Level& level, Arg arg, std::size_t& next) {
  if (cursor_ != nullptr && next >= args_.size()) {
    // The word under the cursor is this option's value.
    if (auto again = given_again(level, arg)) return again;
    pending_ = arg;
    pending_nth_ = 0;
    return std::nullopt;
  }
  if (!is_value_at(arg, next, 0)) {
    if (auto refused = refused_number_at(level, arg, next, 0)) return refused;
    Error missing = error(Problem::MissingValue, level.path).with_argument(arg);
    // `--name=WORD` is advised only where the value would take the word.
    if (next < args_.size() && !arg.long_name().empty() && !arg.value().check(args_[next]).refused() &&
        !(Extended && arg.takes_several_values()))
      missing.with_word(args_[next]);
    return missing;
  }
  ++next;
  if (auto failure = record(level, arg, args_[next - 1])) {
    // A value refused is at its own word; an option given again, at the option.
    if (failure->problem() != Problem::GivenTwice) failure->with_word_at(next - 1);
    return failure;
  }
  return more_values(level, arg, next, 1);
}

// Whether the word at `next` is there and may be the `nth` value of an
// occurrence of `arg`: not one read as options, unless that value takes it.
template <bool Extended>
bool Matcher<Extended>::is_value_at(Arg arg, std::size_t next, std::size_t nth) const {
  return next < args_.size() && !read_as_options(args_[next], arg, nth);
}

// The later values of an option that takes several, `taken` being given:
// words up to its most, and too few refused.
template <bool Extended>
std::optional<Error> Matcher<Extended>::more_values(Level& level, Arg arg, std::size_t& next, std::size_t taken) {
  if (!Extended || !arg.takes_several_values()) return std::nullopt;
  for (; taken < arg.value_count_max() && is_value_at(arg, next, taken); ++taken, ++next) {
    word_at_ = next;
    if (auto failure = record(level, arg, args_[next], taken)) return failure;
  }
  if (cursor_ != nullptr && next >= args_.size() && taken < arg.value_count_max()) {
    pending_ = arg;  // the word under the cursor is one of its values
    pending_nth_ = taken;
    pending_may_be_left_out_ = taken >= arg.value_count_min();
    return std::nullopt;
  }
  if (taken >= arg.value_count_min()) return std::nullopt;
  if (auto refused = refused_number_at(level, arg, next, taken)) return refused;
  const bool exact = arg.value_count_min() == arg.value_count_max();
  return error(exact ? Problem::WrongValueCount : Problem::TooFewValues, level.path)
      .with_argument(arg)
      .with_count(taken);
}

// Whether dash-led `word` is spelt as a number may be, its sign aside: a
// digit or a point next (`-1`, `--5`, `-.5`), or an infinity or NaN. A word
// like `-x` is rather an option mistyped, or a value left out.
constexpr bool spelt_as_number(std::string_view word) {
  word.remove_prefix(word.starts_with("--") ? 2 : 1);
  const auto named = [word](std::string_view name) {
    return word.size() >= name.size() && std::equal(name.begin(), name.end(), word.begin(), [](char lower, char c) {
             return lower == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
           });
  };
  return (!word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.')) || named("inf") || named("nan");
}

// A dash-led word spelt as a number where `arg` takes a number as its `nth`
// value, naming no option in scope (`-1`, `-inf`, `--5`), is that number, refused (its type
// takes no sign, say, or no infinity), rather than an option and a value
// missing: the error for it, as `--name=WORD` gives. None where the value
// would take the word, where `--name=WORD` is the tip.
template <bool Extended>
std::optional<Error> Matcher<Extended>::refused_number_at(Level& level, Arg arg, std::size_t at,
                                                          std::size_t nth) const {
  if (at >= args_.size()) return std::nullopt;
  const std::string_view word = args_[at];
  const ValueDescription& value = arg.value_at(nth);
  if (!looks_like_option(word) || !spelt_as_number(word) || !value.number->lowest.declared() ||
      names_an_option(level, word))
    return std::nullopt;
  if (Extended && value.out_of_bounds(word, arg.least(), arg.most()))
    return out_of_bounds(level.path, arg, word).with_word_at(at);
  const Refusal refusal = value.check(word);
  if (!refusal.refused()) return std::nullopt;
  return refused(level, arg, word, refusal, nth).with_word_at(at);
}

// Whether dash-led `word` names an option in scope: a long one by its name
// (before any `=`), a short one by its first letter.
template <bool Extended>
bool Matcher<Extended>::names_an_option(Level& level, std::string_view word) {
  if (!word.starts_with("--"))
    return find_in_scope(level, [&](Command cmd) { return find_short(cmd.args(), word[1]); }).has_value();
  const std::string_view body = word.substr(2);
  const std::string_view name = body.substr(0, body.find('='));
  if (find_in_scope(level, [&](Command cmd) { return find_long_name(cmd, name); })) return true;
  if constexpr (Extended)
    return find_in_scope(level, [&](Command cmd) { return find_negated(cmd.args(), name); }).has_value();
  return false;
}

template <bool Extended>
std::optional<Error> Matcher<Extended>::given_again(Level& level, Arg arg) const {
  if (level.states[level.cmd.args().index_of(arg)].count == 0 || arg.may_repeat()) return std::nullopt;
  return given_twice(level, arg);
}

// Kept out of the words' way: most lines give nothing twice.
template <bool Extended>
Error Matcher<Extended>::given_twice(const Level& level, Arg arg) const {
  return error(Problem::GivenTwice, level.path).with_argument(arg);
}

// Hands `word`, the `nth` value of its occurrence, to the sink for `arg`,
// which checks it; a list with a delimiter gets each piece of the word as a
// value of its own. An occurrence is given again at its first value only.
template <bool Extended>
std::optional<Error> Matcher<Extended>::record(Level& level, Arg arg, std::string_view word, std::size_t nth) {
  const std::size_t position = level.cmd.args().index_of(arg);
  if (nth == 0 && level.states[position].count != 0 && !arg.may_repeat()) return given_twice(level, arg);
  const std::size_t words_after = args_.size() - std::min(args_.size(), word_at_ + 1);
  const char delimiter = Extended ? arg.value_delimiter() : '\0';
  std::string_view rest = word;
  while (true) {
    const std::size_t end = delimiter == 0 ? std::string_view::npos : rest.find(delimiter);
    const std::string_view piece = rest.substr(0, end);
    // Completion offers what may follow whatever number is typed.
    if (Extended && cursor_ == nullptr && arg.value_at(nth).out_of_bounds(piece, arg.least(), arg.most()))
      return out_of_bounds(level.path, arg, piece);
    const Refusal refusal = level.sink.give(arg, position, piece, words_after, nth);
    if (refusal.refused()) return refused(level, arg, piece, refusal, nth);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  ArgState& state = level.states[position];
  if (state.count++ == 0) state.first_word = static_cast<std::uint32_t>(word_at_);
  return std::nullopt;
}

// What a value refused for `reason` is.
constexpr Problem problem_of(Refusal::Reason reason) {
  switch (reason) {
    case Refusal::Reason::NotText:
      return Problem::InvalidUtf8;
    case Refusal::Reason::NotAllowed:
      return Problem::ValueNotInSet;
    case Refusal::Reason::Rejected:
    case Refusal::Reason::None:
      break;
  }
  return Problem::InvalidValue;
}

// The error for `word`, a value of `arg` outside its bounds.
template <bool Extended>
Error Matcher<Extended>::out_of_bounds(const CommandPath& path, Arg arg, std::string_view word) const {
  return error(Problem::OutOfBounds, path).with_word(word).with_argument(arg);
}

// The error for `word`, the `nth` value of an occurrence of `arg`; where
// each value is described apart, it names which one (its count, from 1).
template <bool Extended>
Error Matcher<Extended>::refused(const Level& level, Arg arg, std::string_view word, const Refusal& refusal,
                                 std::size_t nth) const {
  const CommandPath& path = level.path;
  // A count refused is one its field cannot hold: as many as were taken.
  if (arg.action() == Action::Count) {
    Error too_often = error(Problem::GivenTooOften, path);
    too_often.with_argument(arg).with_count(level.states[level.cmd.args().index_of(arg)].count);
    return too_often;
  }
  Error failure = error(problem_of(refusal.reason), path);
  failure.with_word(word).with_argument(arg);
  if (Extended && arg.describes_each_value()) failure.with_count(nth + 1);
  if (failure.problem() == Problem::InvalidValue) failure.with_detail(refusal.detail);
  return failure;
}

}  // namespace vesk::argparse::matching
