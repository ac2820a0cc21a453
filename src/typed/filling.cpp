// What every declared program's filling shares, compiled once: the sink
// that fills a record as its words are matched, and the conversion of a
// match result. What differs between records is in their tables.
#include <algorithm>
#include <string>

#include <vesk/typed/parse.hpp>

namespace vesk::typed {

namespace converting {

Error missing_argument(std::string_view id) {
  std::string message = "the following required argument was not provided: ";
  message += id;
  return Error::raw(argparse::ErrorKind::RequiredArgumentMissing, std::move(message));
}

}  // namespace converting

namespace filling {
namespace {

/// The words of a subcommand's match result, taken into the record the sink
/// fills.
class Replay final : public argparse::SubcommandMatch {
 public:
  explicit Replay(argparse::ArgMatches& matches) : matches_(matches) {}
  /// Only the filling's own sinks are handed here.
  std::optional<Error> run(argparse::MatchSink& sink) override {
    return static_cast<RecordSink&>(sink).take_from(matches_);
  }

 private:
  argparse::ArgMatches& matches_;
};

}  // namespace

Refusal RecordSink::give(argparse::Arg /*arg*/, std::size_t position, std::string_view word, std::size_t words_after,
                         std::size_t nth) {
  return position < filling_.give.size() ? filling_.give[position](record_, word, words_after, nth) : Refusal{};
}

void RecordSink::absent(argparse::Arg /*arg*/, std::size_t position) {
  if (position < filling_.absent.size()) filling_.absent[position](record_);
}

std::optional<Error> RecordSink::enter(argparse::Command /*sub*/, std::size_t index, argparse::SubcommandMatch& rest) {
  return filling_.enter != nullptr ? filling_.enter(record_, index, rest) : std::nullopt;
}

void RecordSink::take_value(argparse::Arg arg, std::size_t position, const argparse::Value& value, std::size_t more,
                            std::size_t nth) {
  if (arg.is_flag()) {
    if (value.from_default) {
      filling_.absent[position](record_);
    } else {
      (void)filling_.give[position](record_, value.flag ? std::string_view{} : argparse::negated_flag, more, 0);
    }
  } else {
    (void)filling_.give[position](record_, value.text, more, nth);  // checked when it was matched
  }
}

void RecordSink::take_rest(argparse::ArgMatches& matches, std::size_t at, const RecordFilling::Field& field) {
  const argparse::Arg arg = matches.command().args()[at];
  for (std::size_t nth = 1; nth < field.words; ++nth)
    if (auto value = matches.take_one(at)) take_value(arg, at, *value, 0, nth);
}

std::optional<Error> take_subcommand(argparse::ArgMatches& matches, std::span<const std::string_view> names,
                                     RecordFilling::Enter enter, void* target) {
  auto removed = matches.remove_subcommand();
  if (!removed)
    return Error::raw(argparse::ErrorKind::CommandMissing, "a subcommand is required but one was not provided");
  const std::string_view name = removed->first;
  // By name, not by position in the tree: matches may be put together by
  // hand, with a command of another tree.
  const auto index = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  // Words of an undeclared, externally handled subcommand would be filed
  // under the empty identifier; no declared grammar has one.
  if (index == names.size() || removed->second.contains("")) {
    std::string message = "the subcommand '";
    message += name;
    message += "' wasn't recognized";
    return Error::raw(argparse::ErrorKind::UnrecognizedCommand, std::move(message));
  }
  Replay rest(removed->second);
  return enter(target, index, rest);
}

std::optional<Error> RecordSink::take_from(argparse::ArgMatches& matches) {
  using Taken = RecordFilling::Field::Taken;
  const argparse::ArgList args = matches.command().args();
  for (const RecordFilling::Field& field : filling_.fields) {
    const std::size_t at = field.position;
    switch (field.taken) {
      case Taken::OptionalSet: {
        // Left empty unless one of the set's commands was matched.
        const std::optional<std::string_view> name = matches.subcommand_name();
        if (!name || std::find(filling_.subcommand_names.begin(), filling_.subcommand_names.end(), *name) ==
                         filling_.subcommand_names.end())
          break;
        if (auto failure = take_subcommand(matches, filling_.subcommand_names, filling_.enter, record_)) return failure;
        break;
      }
      case Taken::Set:
        if (auto failure = take_subcommand(matches, filling_.subcommand_names, filling_.enter, record_)) return failure;
        break;
      case Taken::Every: {
        std::size_t left = matches.count(at);
        std::size_t nth = 0;
        matches.take_each(at, [&](const argparse::Value& value) {
          take_value(args[at], at, value, --left, nth);
          nth = (nth + 1) % field.words;
        });
        break;
      }
      case Taken::Count:
        if (matches.count(at) == 0) filling_.absent[at](record_);
        matches.take_each(at, [&](const argparse::Value& value) { take_value(args[at], at, value, 0); });
        break;
      case Taken::Optional:
        if (auto value = matches.take_one(at)) {
          take_value(args[at], at, *value, 0);
          take_rest(matches, at, field);
        }
        break;
      case Taken::One: {
        auto value = matches.take_one(at);
        if (!value) return converting::missing_argument(field.id);
        take_value(args[at], at, *value, 0);
        take_rest(matches, at, field);
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace filling
}  // namespace vesk::typed
