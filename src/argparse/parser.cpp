// The parse entry and completion's walk: the matcher's two instances
// (matcher/) and the sinks they fill.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/utf8.hpp>

#include "cursor.hpp"
#include "matcher/matcher.hpp"

namespace vesk::argparse {
namespace {

// Fills a match result, each value checked by its argument's description.
class MatchesSink final : public MatchSink {
 public:
  MatchesSink(ArgMatches& matches, std::size_t words) : matches_(matches), words_(words) {
    // Room for a value per declared argument (defaults and flags included)
    // and per word; none where nothing is declared.
    const ArgList args = matches.command().args();
    std::size_t declared = args.size();
    while (declared > 0 && args[declared - 1].is_builtin()) --declared;
    if (declared > 0) matches.reserve(declared + words);
  }

  Refusal give(Arg arg, std::size_t /*position*/, std::string_view word, std::size_t /*words_after*/,
               std::size_t nth) override {
    if (arg.is_flag()) {
      matches_.add(arg, Value{.flag = word != negated_flag});
      return {};
    }
    const Refusal refusal = arg.value_at(nth).check(word);
    if (!refusal.refused()) matches_.add(arg, Value{.text = word});
    return refusal;
  }

  void absent(Arg arg, std::size_t /*position*/) override {
    if (arg.has_default()) {
      matches_.add(arg, Value{.text = arg.default_value(), .from_default = true});
    } else if (arg.action() == Action::SetTrue) {
      matches_.add(arg, Value{.from_default = true});
    }
  }

  std::string_view keep(const std::string& value) override { return matches_.keep(value); }

  std::optional<Error> enter(Command sub, std::size_t /*index*/, SubcommandMatch& rest) override {
    ArgMatches sub_matches(sub);
    MatchesSink sink(sub_matches, words_);
    if (auto failure = rest.run(sink)) return failure;
    matches_.set_subcommand(std::move(sub_matches));
    return std::nullopt;
  }

 private:
  ArgMatches& matches_;
  std::size_t words_;
};

// Checks each value and notes what it took, for a program's completion
// function: completion's walk.
class CheckingSink final : public MatchSink {
 public:
  explicit CheckingSink(std::vector<GivenValue>* given) : given_(given) {}

  Refusal give(Arg arg, std::size_t /*position*/, std::string_view word, std::size_t /*words_after*/,
               std::size_t nth) override {
    if (arg.is_flag()) {
      note(arg, word == negated_flag ? "false" : "true");
      return {};
    }
    const Refusal refusal = arg.value_at(nth).check(word);
    if (!refusal.refused()) note(arg, word);
    return refusal;
  }
  void absent(Arg /*arg*/, std::size_t /*position*/) override {}
  std::optional<Error> enter(Command /*sub*/, std::size_t /*index*/, SubcommandMatch& rest) override {
    CheckingSink sink(given_);
    return rest.run(sink);
  }

 private:
  void note(Arg arg, std::string_view text) {
    if (given_ != nullptr) given_->push_back(GivenValue{arg.id(), text});
  }

  std::vector<GivenValue>* given_;  // where what is given is noted; null for nowhere
};

}  // namespace

namespace {

template <bool Extended>
std::optional<Error> match_with(Command root, std::span<const std::string_view> args, MatchSink& sink,
                                const Environment& env, Warnings* warnings) {
  return matching::Matcher<Extended>(root, args, env, warnings).run(sink);
}

template <bool Extended>
std::optional<Error> walk_with(Command root, std::span<const std::string_view> words, Cursor& cursor, MatchSink& sink) {
  return matching::Matcher<Extended>(root, words, empty_environment(), nullptr, &cursor).run(sink);
}

}  // namespace

const MatcherEntry plain_matcher{&match_with<false>, &walk_with<false>};
const MatcherEntry extended_matcher{&match_with<true>, &walk_with<true>};

Result<ArgMatches> parse(Command root, std::span<const std::string_view> args, const Environment& env,
                         Warnings* warnings) {
  ArgMatches matches(root);
  MatchesSink sink(matches, args.size());
  if (auto failure = match(root, args, sink, env, warnings)) return *std::move(failure);
  return matches;
}

std::optional<Cursor> walk_to_cursor(Command root, std::span<const std::string_view> words, bool note_values) {
  Cursor cursor;
  CheckingSink sink(note_values ? &cursor.values : nullptr);
  // Variables are not read: completion offers what may still be given.
  const std::optional<Error> failure = root.tables().matcher->walk(root, words, cursor, sink);
  // `help` ends in a request for help, which is where its names are offered.
  if (cursor.naming_help || (!failure && cursor.command)) return cursor;
  return std::nullopt;
}

bool taken_as_it_stands(Command root, std::span<const std::string_view> words) {
  if (const std::optional<Cursor> cursor = walk_to_cursor(root, words)) return cursor->only_positionals;
  return words.size() > 1 && std::find(words.begin() + 1, words.end(), "--") != words.end();
}

}  // namespace vesk::argparse
