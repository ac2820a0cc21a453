// The argument-parser engine on a small grammar of its own, which knows
// nothing of vesk: matching, typed values, errors and their kinds, help.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/argparse/validate.hpp>

#include "argparse/suggest.hpp"
#include "unit/compiled_tree_checks.hpp"
#include "unit/fixture_grammar.hpp"

namespace {

using vesk::argparse::Action;
using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;
using vesk::argparse::ErrorKind;

using fixture::tool;
using fixture::tool_root;
using fixture::tool_tables;
using vesk::argparse::MatcherEntry;
using vesk::argparse::TreeTables;

// The closest of `candidates` as the messages find it: each considered in
// turn, in the order given.
std::string_view closest_match(std::string_view word, std::span<const std::string_view> candidates) {
  // The matcher keeps the best candidate so far, so the word is given once and each candidate
  // after it. An empty view comes back when none is near enough; the suggestion test below relies
  // on that for 'xyz'.
  vesk::argparse::ClosestMatch closest(word);
  for (std::string_view candidate : candidates) closest.consider(candidate);
  return closest.best();
}

// The tests of the common forms run through both matcher instances, so that
// the two cannot drift apart: the trees here need only the plain one, and
// the extended one must match them alike.
class BothMatchers : public testing::TestWithParam<const MatcherEntry*> {
 protected:
  // `tables` matched by the instance under test.
  [[nodiscard]] TreeTables matched(const TreeTables& tables) const { return fixture::matched_by(tables, *GetParam()); }
  // The first of `words` is the program's name, as in `main`, so `{"tool"}` is an empty command
  // line. The tables live in the fixture and not in this call, so they are still there when a test
  // reads the matches or the error returned.
  [[nodiscard]] vesk::argparse::Result<vesk::argparse::ArgMatches> parse(std::vector<std::string_view> words) const {
    return vesk::argparse::parse(vesk::argparse::root_of(tool_), words);
  }

 private:
  // The initializer reads GetParam() while the fixture is being constructed, which works because
  // GoogleTest sets the parameter before it makes the fixture object.
  TreeTables tool_ = matched(tool_tables);
};

// GoogleTest puts this name at the end of each test's name and wants it unique within an
// instantiation. Matchers are told apart by address, and whatever is not `plain_matcher` is called
// Extended, so a third matcher needs a case of its own or its name would be a duplicate.
std::string matcher_name(const testing::TestParamInfo<const MatcherEntry*>& info) {
  return info.param == &vesk::argparse::plain_matcher ? "Plain" : "Extended";
}

// The suites add nothing to the fixture; GoogleTest names a suite after its class, so each subject
// needs one. Tests written below with plain TEST under the names EngineErrors and EngineHelp do
// not use these classes: they form ordinary suites, while the parameterized ones run under the
// prefix `Matchers/`.
class EngineMatching : public BothMatchers {};
class EngineValues : public BothMatchers {};
class EngineErrors : public BothMatchers {};
class EngineMatches : public BothMatchers {};
class EngineHelp : public BothMatchers {};
class EngineSuggestions : public BothMatchers {};

// Makes every TEST_P of `suite` run twice, once for each matcher, under names such as
// `Matchers/EngineValues.<test>/Plain`. The parameter is the matcher's address, which is what
// `matched` dereferences and `matcher_name` compares.
#define VESK_BOTH_MATCHERS(suite)                                                                              \
  INSTANTIATE_TEST_SUITE_P(Matchers, suite,                                                                    \
                           testing::Values(&vesk::argparse::plain_matcher, &vesk::argparse::extended_matcher), \
                           matcher_name)
// A new suite derived from BothMatchers needs its line here as well: TEST_P only registers a
// pattern, and without an instantiation neither matcher runs it.
VESK_BOTH_MATCHERS(EngineMatching);
VESK_BOTH_MATCHERS(EngineValues);
VESK_BOTH_MATCHERS(EngineErrors);
VESK_BOTH_MATCHERS(EngineMatches);
VESK_BOTH_MATCHERS(EngineHelp);
VESK_BOTH_MATCHERS(EngineSuggestions);

// A compact account of a match: `fetch{url=a dest=b retries=3(default)}`,
// arguments in declaration order, each value taken out in command-line order.
std::string describe(vesk::argparse::ArgMatches matches) {
  // `matches` is taken by value because the account is made by emptying it: values are taken out
  // argument by argument, then the subcommand is removed. A caller therefore moves its result in
  // and cannot read it afterwards.
  std::string out;
  for (vesk::argparse::Arg arg : matches.command().args()) {
    // An argument that was neither given nor has a default yields nothing and is left out
    // altogether, so `tool tag` is written `tag{}` and not `tag{name=}`.
    auto values = matches.take_all(arg.id());
    if (!values) continue;
    if (!out.empty()) out += ' ';
    out += arg.id();
    out += '=';
    for (std::size_t i = 0; i < values->size(); ++i) {
      const vesk::argparse::Value& value = (*values)[i];
      if (i > 0) out += ',';
      std::uint64_t number = 0;
      // Flags are asked about first because their value is held in `flag`, not in `text`.
      if (arg.is_flag()) {
        out += value.flag ? "true" : "false";
      } else if (&arg.value() == &vesk::argparse::values::integer<std::uint32_t> ||
                 &arg.value() == &vesk::argparse::values::integer<std::uint64_t>) {
        // The two unsigned integer kinds are recognised by the address of their kind object. The
        // text is read again and printed as a number, so `007` appears as 7 and a text that passed
        // matching but cannot be read fails here. A signed argument would fall through and show
        // its text as typed.
        EXPECT_FALSE(vesk::argparse::read_integer(value.text, number).refused());
        out += std::to_string(number);
      } else {
        out += value.text;
      }
      // The mark is what tells a default from the same value typed: `--retries 3` gives
      // `retries=3`, while leaving the option out gives `retries=3(default)`.
      if (value.from_default) out += "(default)";
    }
  }
  std::string account(matches.command().name());
  account += '{';
  account += out;
  account += '}';
  // Each level is followed by the one below it, so `tool remote add origin` becomes `tool{}
  // remote{} add{name=origin}`. The recursion ends at the first command that had no subcommand
  // matched.
  if (auto sub = matches.remove_subcommand()) {
    account += ' ';
    account += describe(std::move(sub->second));
  }
  return account;
}

// One command line, program name first, and the whole account `describe` must give of it.
struct MatchRow {
  std::vector<std::string_view> words;
  std::string expected;
};

// Covers the accepted spellings of a line and compares the full account, so a value that lands in
// the wrong argument, or a default that is lost, fails as surely as a wrong value.
TEST_P(EngineMatching, WordsBecomeTypedValues) {
  // Some rows hold rules that are easy to lose. The alias `get` is accounted for as `fetch`.
  // `-ofile`, `-o file` and `-o=file` all give `file`, the `=` being dropped. A value joined by
  // `=` may begin with dashes, as `--output=--x` does. Once `run` has its program, everything
  // after belongs to `args`, even `-v` and `--`; a `--` before the program is consumed and only
  // ends the options. `dest` keeps bytes that are not UTF-8, which `url` refuses in the refusal
  // rows below.
  const MatchRow rows[] = {
      {{"tool", "fetch", "a"}, "tool{} fetch{url=a retries=3(default) verbose=false(default) quiet=false(default)}"},
      {{"tool", "get", "a", "b"},
       "tool{} fetch{url=a dest=b retries=3(default) verbose=false(default) quiet=false(default)}"},
      {{"tool", "fetch", "--verbose", "a", "--retries", "7"},
       "tool{} fetch{url=a retries=7 verbose=true quiet=false(default)}"},
      {{"tool", "fetch", "a", "--retries=4294967295", "--limit=18446744073709551615"},
       "tool{} fetch{url=a retries=4294967295 limit=18446744073709551615 verbose=false(default) "
       "quiet=false(default)}"},
      {{"tool", "fetch", "a", "--retries", "007"},
       "tool{} fetch{url=a retries=7 verbose=false(default) quiet=false(default)}"},
      {{"tool", "fetch", "a", "-ofile"},
       "tool{} fetch{url=a retries=3(default) verbose=false(default) quiet=false(default) output=file}"},
      {{"tool", "fetch", "a", "-o", "file"},
       "tool{} fetch{url=a retries=3(default) verbose=false(default) quiet=false(default) output=file}"},
      {{"tool", "fetch", "a", "-o=file"},
       "tool{} fetch{url=a retries=3(default) verbose=false(default) quiet=false(default) output=file}"},
      {{"tool", "fetch", "--output=--x", "a"},
       "tool{} fetch{url=a retries=3(default) verbose=false(default) quiet=false(default) output=--x}"},
      {{"tool", "fetch", "--", "-a", "-"},
       "tool{} fetch{url=-a dest=- retries=3(default) verbose=false(default) quiet=false(default)}"},
      {{"tool", "fetch", "a", "\xff\xfe"},
       "tool{} fetch{url=a dest=\xff\xfe retries=3(default) verbose=false(default) quiet=false(default)}"},
      {{"tool", "run", "prog"}, "tool{} run{program=prog}"},
      {{"tool", "run", "prog", "x", "--flag", "-v", "--", "y"}, "tool{} run{program=prog args=x,--flag,-v,--,y}"},
      {{"tool", "run", "--", "--prog", "--x"}, "tool{} run{program=--prog args=--x}"},
      {{"tool", "tag", "--name", "a", "--name=b"}, "tool{} tag{name=a,b}"},
      {{"tool", "tag"}, "tool{} tag{}"},
      {{"tool", "secret"}, "tool{} secret{}"},
      {{"tool", "remote", "add", "origin"}, "tool{} remote{} add{name=origin}"},
      {{"tool", "push", "--remote", "origin"}, "tool{} push{remote=origin}"},
  };
  for (const MatchRow& row : rows) {
    // The result is asserted before it is used, since a refused line has an error and no matches
    // to move out.
    auto matched = parse(row.words);
    ASSERT_TRUE(matched.ok()) << row.expected << "\n" << matched.error().message();
    EXPECT_EQ(describe(std::move(matched).value()), row.expected);
  }
}

// Signed numbers: a leading minus sign belongs to the value, as an
// option's next word and as a positional, and nowhere else.
inline constexpr vesk::argparse::ArgSpec shift_args[] = {
    {.id = "delta", .value_name = "DELTA", .value = &vesk::argparse::values::integer<std::int64_t>},
    {.id = "offset",
     .value_name = "OFFSET",
     .long_name = "offset",
     .short_name = 'o',
     .default_value = "-1",
     .has_default = true,
     .value = &vesk::argparse::values::integer<std::int64_t>},
    {.id = "verbose",
     .value_name = "VERBOSE",
     .short_name = 'v',
     .value = &vesk::argparse::values::flag,
     .action = Action::SetTrue},
};
inline constexpr vesk::argparse::CommandSpec shift{.name = "shift", .args = shift_args};
// The declaration is a template argument, so the tree is compiled along with the test. What the
// declaration refers to must then have static storage, which is why the argument array above
// stands at namespace scope and not inside the test.
inline constexpr auto shift_tree = vesk::argparse::compile<shift>();
inline constexpr vesk::argparse::TreeTables shift_tables = shift_tree.tables();

// The declaration mixes the three places a minus sign can occur: a positional number, an option
// taking a number, and a short flag `-v`. The same leading `-` has to be read differently in each.
TEST_P(EngineValues, SignedNumbersTakeTheirMinusSign) {
  // Reads the text back into a number, so the comparisons below are of values and not of spelling;
  // `-0` therefore comes out as `0`.
  const auto read = [](std::string_view word) {
    std::int64_t number = 0;
    EXPECT_FALSE(vesk::argparse::read_integer(word, number).refused()) << word;
    return std::to_string(number);
  };
  const TreeTables shift_matched = matched(shift_tables);
  // Gives the numbers of a line that parsed, each followed by a space, or the error's message for
  // one that did not. Both outcomes are text, so accepted and refused lines can be checked with
  // the same call.
  const auto integers = [&](std::vector<std::string_view> words) {
    auto matched = vesk::argparse::parse(vesk::argparse::root_of(shift_matched), words);
    if (!matched) return matched.error().message();
    std::string out;
    for (std::string_view id : {"delta", "offset"})
      if (auto value = matched.value().take_one(id)) out += std::string(id) + "=" + read(value->text) + " ";
    return out;
  };
  // `-3` names no option here and is taken as the positional DELTA, while OFFSET was not given and
  // keeps its default of -1.
  EXPECT_EQ(integers({"shift", "-3"}), "delta=-3 offset=-1 ");
  // The two ends of the 64-bit range. The least value has no positive counterpart in the type, so
  // a reader that took the digits first and negated afterwards would overflow on it.
  EXPECT_EQ(integers({"shift", "-v", "--offset", "-9223372036854775808", "9223372036854775807"}),
            "delta=9223372036854775807 offset=-9223372036854775808 ");
  EXPECT_EQ(integers({"shift", "-o", "-0"}), "offset=0 ");
  EXPECT_EQ(integers({"shift", "--offset=-12"}), "offset=-12 ");
  // One below the least value. It is still recognised as the option's value, so the message speaks
  // of the range and not of an unknown option or a missing value.
  EXPECT_NE(integers({"shift", "--offset", "-9223372036854775809"})
                .find("invalid value '-9223372036854775809' for '--offset <OFFSET>': not in "
                      "-9223372036854775808..=9223372036854775807"),
            std::string::npos);
  // Only a minus sign is accepted; `+5` is refused although its magnitude would fit.
  EXPECT_NE(integers({"shift", "--offset", "+5"})
                .find("expected a whole number of decimal digits, with an optional minus sign"),
            std::string::npos);
  // A word that is not a negative number stays an option.
  EXPECT_NE(integers({"shift", "--offset", "-v"}).find("a value is required for '--offset <OFFSET>'"),
            std::string::npos);
  // The rule for positionals has the same limit: `-x` does not become DELTA, it is looked up as an
  // option and found unknown.
  EXPECT_NE(integers({"shift", "-x"}).find("unexpected argument '-x'"), std::string::npos);
  // The kind's own check, without a parser around it: one minus sign is accepted by the signed
  // kind, two are not, and the unsigned kind accepts none.
  EXPECT_FALSE(vesk::argparse::values::integer<std::int64_t>.check("-1").refused());
  EXPECT_TRUE(vesk::argparse::values::integer<std::int64_t>.check("--1").refused());
  EXPECT_TRUE(vesk::argparse::values::integer<std::uint64_t>.check("-1").refused());
}

// A negative number where an unsigned option's value goes is that value,
// refused; a word that names a short option (`-1` here) stays that option.
inline constexpr vesk::argparse::ArgSpec jobs_args[] = {
    {.id = "jobs", .value_name = "JOBS", .long_name = "jobs", .value = &vesk::argparse::values::integer<std::uint32_t>},
    {.id = "one",
     .value_name = "ONE",
     .short_name = '1',
     .value = &vesk::argparse::values::flag,
     .action = Action::SetTrue},
};
// `jobs` takes an unsigned number, so a word with a minus sign can never be a right value for it.
// The flag `-1` is there to make one such word ambiguous.
inline constexpr vesk::argparse::CommandSpec jobs{.name = "jobs", .args = jobs_args};
inline constexpr auto jobs_tree = vesk::argparse::compile<jobs>();
inline constexpr vesk::argparse::TreeTables jobs_tables = jobs_tree.tables();

TEST_P(EngineValues, ANegativeNumberIsTheValueRefusedNotAValueMissing) {
  const TreeTables jobs_matched = matched(jobs_tables);
  // Cuts the message at its first line break, leaving out tips and usage. A line that parses gives
  // `parsed`, so it cannot be confused with an error, whose first line starts with `error:`.
  const auto message = [&](std::vector<std::string_view> words) {
    auto matched = vesk::argparse::parse(vesk::argparse::root_of(jobs_matched), words);
    if (matched) return std::string("parsed");
    const std::string text = matched.error().message();
    return text.substr(0, text.find('\n'));
  };
  // Begins with the closing quote of the argument's name because each row puts it directly after
  // `'--jobs <JOBS>`.
  constexpr std::string_view refused = "': expected a whole number of decimal digits, without sign";
  constexpr std::string_view missing = "error: a value is required for '--jobs <JOBS>' but none was supplied";
  const std::pair<std::string_view, std::string> rows[] = {
      {"-2", "error: invalid value '-2' for '--jobs <JOBS>" + std::string(refused)},
      // Spelt as a number otherwise, naming no option.
      {"--2", "error: invalid value '--2' for '--jobs <JOBS>" + std::string(refused)},
      {"-.5", "error: invalid value '-.5' for '--jobs <JOBS>" + std::string(refused)},
      {"-inf", "error: invalid value '-inf' for '--jobs <JOBS>" + std::string(refused)},
      {"-NaN", "error: invalid value '-NaN' for '--jobs <JOBS>" + std::string(refused)},
      // An option's name, or no number.
      {"-1", std::string(missing)},
      {"--jobs=2", std::string(missing)},
      {"-x", std::string(missing)},
      {"--", std::string(missing)},
  };
  // Each word stands where the value of `--jobs` is expected, and the outcome is either that the
  // value is wrong or that there is none.
  for (const auto& [word, expected] : rows) EXPECT_EQ(message({"jobs", "--jobs", word}), expected) << word;
  // With the value already supplied, the same `-1` is simply the flag, and the line is accepted.
  EXPECT_EQ(message({"jobs", "--jobs", "2", "-1"}), "parsed");
}

// A line that must be refused, the kind of its error, and a part of its message. Requests for help
// and for the version are rows too, since the parser returns them as errors.
struct ErrorRow {
  std::vector<std::string_view> words;
  ErrorKind kind;
  std::string_view fragment;  // a part of the message that must be there
};

// Kind and text are checked together: programs act on the kind and people read the text, and
// either could change without the other.
TEST_P(EngineMatching, RefusalsHaveTheRightKindAndNameTheWord) {
  // Neighbouring rows mark boundaries. 4294967296 and 18446744073709551616 are one past the 32-bit
  // and 64-bit ranges. `--limit=` supplies an empty value, which is rejected, while a bare
  // `--limit` supplies none. `tool remote` shows help, but `tool remote --` has a word on the line
  // and is told that a subcommand is missing. The three invalid texts are a lead byte without its
  // continuation, an encoded surrogate and an overlong form. The NUL row gives its length because
  // a literal read as a C string would end at the NUL.
  const ErrorRow rows[] = {
      {{"tool", "nope"}, ErrorKind::UnrecognizedCommand, "unrecognized subcommand 'nope'"},
      {{"tool", "remote", "nope"}, ErrorKind::UnrecognizedCommand, "Usage: tool remote <COMMAND>"},
      {{"tool", "fetch", "a", "b", "c"}, ErrorKind::UnexpectedArgument, "unexpected argument 'c' found"},
      {{"tool", "fetch", "a", "--nope"}, ErrorKind::UnexpectedArgument, "unexpected argument '--nope' found"},
      {{"tool", "fetch", "a", "-x"}, ErrorKind::UnexpectedArgument, "'-x'"},
      {{"tool", "fetch", "a", "-5"}, ErrorKind::UnexpectedArgument, "tip: to pass it as a value, use '-- -5'"},
      {{"tool", "secret", "x"}, ErrorKind::UnexpectedArgument, "Usage: tool secret"},
      {{"tool", "fetch", "a", "--version"}, ErrorKind::UnexpectedArgument, "'--version'"},
      {{"tool", "fetch", "a", "--retries", "x1"},
       ErrorKind::ValueRejected,
       "invalid value 'x1' for '--retries <RETRIES>'"},
      {{"tool", "fetch", "a", "--retries", "4294967296"}, ErrorKind::ValueRejected, "not in 0..=4294967295"},
      {{"tool", "fetch", "a", "--limit", "18446744073709551616"}, ErrorKind::ValueRejected, "'18446744073709551616'"},
      {{"tool", "fetch", "a", "--limit", "+1"}, ErrorKind::ValueRejected, "'+1'"},
      {{"tool", "fetch", "a", "--limit", " 1"}, ErrorKind::ValueRejected, "' 1'"},
      {{"tool", "fetch", "a", "--limit="}, ErrorKind::ValueRejected, "''"},
      {{"tool", "fetch", "a", "--output", "-x"}, ErrorKind::InsufficientValues, "tip: to pass a value that begins"},
      {{"tool", "fetch", "a", "--limit"},
       ErrorKind::InsufficientValues,
       "a value is required for '--limit <LIMIT>' but none was supplied"},
      {{"tool", "fetch", "a", "--limit", "1", "--limit", "2"},
       ErrorKind::ExcessValues,
       "cannot be used multiple times"},
      {{"tool", "fetch", "a", "--verbose", "--verbose"}, ErrorKind::ExcessValues, "'--verbose'"},
      {{"tool", "fetch", "a", "--verbose=yes"}, ErrorKind::ExcessValues, "unexpected value 'yes' for '--verbose'"},
      {{"tool", "fetch", "a", "--quiet", "--verbose"},
       ErrorKind::ConflictingArguments,
       "the argument '--verbose' cannot be used with '--quiet'"},
      {{"tool", "fetch", "a", "--verbose", "--quiet"},
       ErrorKind::ConflictingArguments,
       "the argument '--quiet' cannot be used with '--verbose'"},
      // A group that allows one member refuses the second, in either order.
      {{"tool", "fetch", "a", "--limit", "1", "-o", "x"},
       ErrorKind::ConflictingArguments,
       "the argument '--output <OUTPUT>' cannot be used with '--limit <LIMIT>'"},
      {{"tool", "fetch", "a", "--output=x", "--limit", "1"},
       ErrorKind::ConflictingArguments,
       "the argument '--limit <LIMIT>' cannot be used with '--output <OUTPUT>'"},
      // A NUL letter is no short option, though 0 marks an argument without one.
      {{"tool", "fetch", "a", std::string_view("-\0", 2)}, ErrorKind::UnexpectedArgument, "'-\\u{0}'"},
      {{"tool", "fetch"},
       ErrorKind::RequiredArgumentMissing,
       "the following required arguments were not provided:\n  <URL>"},
      {{"tool", "push"}, ErrorKind::RequiredArgumentMissing, "--remote <REMOTE>"},
      {{"tool", "remote", "--"}, ErrorKind::CommandMissing, "'tool remote' requires a subcommand"},
      {{"tool", "fetch", "\xc3\x28"}, ErrorKind::InvalidText, "invalid UTF-8 in value '\\xc3(' for '<URL>'"},
      {{"tool", "fetch", "\xed\xa0\x80"}, ErrorKind::InvalidText, "'<URL>'"},
      {{"tool", "fetch", "\xc0\xaf"}, ErrorKind::InvalidText, "'<URL>'"},
      {{"tool", "fetch", "a", "b", "c\x1b[2J"}, ErrorKind::UnexpectedArgument, "'c\\u{1b}[2J'"},
      {{"tool"}, ErrorKind::HelpForEmptyCommandLine, "Usage: tool [COMMAND]"},
      {{"tool", "remote"}, ErrorKind::HelpForEmptyCommandLine, "Manage remotes"},
      {{"tool", "--help"}, ErrorKind::HelpRequested, "A fixture tool"},
      {{"tool", "fetch", "-h"}, ErrorKind::HelpRequested, "Fetch something"},
      {{"tool", "help"}, ErrorKind::HelpRequested, "A fixture tool"},
      {{"tool", "help", "remote", "add"}, ErrorKind::HelpRequested, "Usage: tool remote add <NAME>"},
      {{"tool", "remote", "help", "add"}, ErrorKind::HelpRequested, "Add a remote"},
      {{"tool", "help", "nope"}, ErrorKind::UnrecognizedCommand, "'nope'"},
      {{"tool", "help", "help"}, ErrorKind::HelpRequested, "Usage: tool help [COMMAND]..."},
      {{"tool", "remote", "help", "help"}, ErrorKind::HelpRequested, "Usage: tool remote help [COMMAND]..."},
      {{"tool", "help", "help", "fetch"}, ErrorKind::UnrecognizedCommand, "'help'"},
      {{"tool", "--version"}, ErrorKind::VersionRequested, "tool 2.0.1"},
      {{"tool", "-V"}, ErrorKind::VersionRequested, "2.0.1"},
      {{"tool", "--nope"}, ErrorKind::UnexpectedArgument, "'--nope'"},
  };
  for (const ErrorRow& row : rows) {
    // Once the parse is known to have failed the error may be read; a line that parsed by mistake
    // ends the test here, with its words shown.
    auto matched = parse(row.words);
    std::string line;
    for (std::string_view word : row.words) line += std::string(word) + ' ';
    ASSERT_FALSE(matched.ok()) << line << "parsed";
    EXPECT_EQ(matched.error().kind(), row.kind) << line << "\n" << matched.error().message();
    EXPECT_NE(matched.error().message().find(row.fragment), std::string::npos)
        << line << "\nwanted: " << row.fragment << "\ngot: " << matched.error().message();
  }
}

// A command with arguments of its own above a subcommand: they are checked,
// and their defaults taken, before the subcommand's words are matched.
inline constexpr ArgSpec deploy_args[] = {
    {.id = "region", .value_name = "REGION", .long_name = "region", .required = true},
    {.id = "tier", .value_name = "TIER", .long_name = "tier", .default_value = "standard", .has_default = true},
};
// A required argument below the command gives the subcommand a failure of its own, which the test
// sets against the one above it.
inline constexpr ArgSpec app_args[] = {{.id = "name", .value_name = "NAME", .required = true}};
inline constexpr CommandSpec deploy_commands[] = {{.name = "app", .args = app_args}};
inline constexpr CommandSpec deploy{.name = "deploy", .args = deploy_args, .subcommands = deploy_commands};
inline constexpr auto deploy_tree = vesk::argparse::compile<deploy>();

// Shows the order of the checks by giving lines that are wrong at both levels and looking at which
// fault is reported.
TEST_P(EngineMatching, ACommandIsCheckedBeforeItsSubcommandsWords) {
  const TreeTables tables = matched(deploy_tree.tables());
  // An accepted line gives its account and a refused one the name of its kind, a colon and the
  // message, so the tests below can compare either as one text.
  const auto outcome = [&](std::vector<std::string_view> words) {
    auto matched = vesk::argparse::parse(vesk::argparse::root_of(tables), words);
    if (matched) return describe(std::move(matched).value());
    return std::string(vesk::argparse::kind_name(matched.error().kind())) + ": " + matched.error().message();
  };
  const auto starts = [](const std::string& text, std::string_view start) { return text.starts_with(start); };
  EXPECT_EQ(outcome({"deploy", "--region", "eu", "app", "web"}),
            "deploy{region=eu tier=standard(default)} app{name=web}");
  // The account follows the declaration, so `region` comes first although `--tier` was typed
  // first.
  EXPECT_EQ(outcome({"deploy", "--tier", "gold", "--region=eu", "app", "web"}),
            "deploy{region=eu tier=gold} app{name=web}");
  // What is missing above is reported before what is wrong below.
  const std::vector<std::string_view> region_missing[] = {
      {"deploy", "app", "web", "extra"}, {"deploy", "app"}, {"deploy", "--tier", "t", "app", "--nope"}};
  // Each line lacks `--region` and has a second fault further on: a word too many, a missing NAME,
  // an unknown option. All three must report the region, and what was typed for the tier does not
  // change that.
  for (const auto& words : region_missing)
    EXPECT_TRUE(starts(outcome(words),
                       "RequiredArgumentMissing: error: the following required arguments were not provided:\n"
                       "  --region <REGION>\n"))
        << outcome(words);
  // With the region given, the second of those lines gets as far as the subcommand's own check,
  // and now NAME is what is missing.
  EXPECT_TRUE(starts(outcome({"deploy", "--region", "eu", "app"}),
                     "RequiredArgumentMissing: error: the following "
                     "required arguments were not provided:\n  <NAME>\n"))
      << outcome({"deploy", "--region", "eu", "app"});
}

// An answer exits with 0 and a failure with 2, so a script can tell `tool --help` from a bare
// `tool` even though both print help.
TEST_P(EngineErrors, HelpAndVersionAskedForAreAnswersAndTheRestFailures) {
  const std::vector<std::string_view> answers[] = {{"tool", "--help"}, {"tool", "help", "fetch"}, {"tool", "-V"}};
  for (const auto& words : answers) {
    auto matched = parse(words);
    ASSERT_FALSE(matched.ok());
    EXPECT_TRUE(matched.error().is_answer()) << words[1];
    EXPECT_EQ(matched.error().exit_status(), 0) << words[1];
  }
  // The help shown for a line that needs arguments is not what was asked.
  const std::vector<std::string_view> failures[] = {{"tool"}, {"tool", "remote"}, {"tool", "--nope"}};
  // The last word labels a failure because the first line has only one word, so `words[1]`, used
  // for the answers, would read past its end.
  for (const auto& words : failures) {
    auto matched = parse(words);
    ASSERT_FALSE(matched.ok());
    EXPECT_FALSE(matched.error().is_answer()) << words.back();
    EXPECT_EQ(matched.error().exit_status(), 2) << words.back();
  }
}

// The whole message is compared, blank lines included. The usage shows `tool-dev`, the last part
// of the path the program was started by, and not the declared name `tool`.
TEST_P(EngineErrors, AnErrorNamesItsUsageAndPointsToHelp) {
  auto matched = parse({"/usr/local/bin/tool-dev", "fetch", "a", "--verbos"});
  ASSERT_FALSE(matched.ok());
  EXPECT_EQ(matched.error().message(),
            "error: unexpected argument '--verbos' found\n\n"
            "  tip: a similar argument exists: '--verbose'\n\n"
            "Usage: tool-dev fetch [OPTIONS] <URL> [DEST]\n\n"
            "For more information, try '--help'.\n");
}

// A caller can learn what went wrong without picking the message apart: the word, the argument and
// the command path are kept as separate facts.
TEST_P(EngineErrors, KeepsContextAsData) {
  auto matched = parse({"tool", "fetch", "a", "--retries", "x"});
  ASSERT_FALSE(matched.ok());
  const vesk::argparse::Error& error = matched.error();
  EXPECT_EQ(error.problem(), vesk::argparse::Problem::InvalidValue);
  EXPECT_EQ(error.word(), "x");
  ASSERT_TRUE(error.argument().has_value());
  EXPECT_EQ(error.argument()->id(), "retries");
  // The path is reached through a pointer, so it is asserted not null before the next line follows
  // it.
  ASSERT_NE(error.path(), nullptr);
  EXPECT_EQ(error.path()->leaf().name(), "fetch");
}

// An error outlives the words it was made from: what it says of them, and
// what it finds from them when asked (the suggestion, the message), stays
// once they are overwritten and freed.
TEST_P(EngineErrors, OutlivesTheWordsItWasMadeFrom) {
  // What an error must still say once its words are gone. The members have empty defaults, so a
  // case names only the facts its error carries, and the comparison also checks that the others
  // are absent.
  struct Case {
    std::vector<std::string> words;
    std::string_view word = {}, suggestion = {}, argument = {}, other = {};
    std::vector<std::string_view> missing = {};
    std::string_view headline;
  };
  // Suggestions are held bare, without dashes: `--verbos=...` leads to `verbose`, with the part
  // after `=` ignored, and the message adds the dashes. `fecht` becomes `fetch` by taking the `t`
  // out and putting it back earlier, two edits, which a word of five letters allows;
  // `fecth-and-then-some` is too far from any name.
  const Case cases[] = {
      {.words = {"/opt/bin/a-tool-named-at-some-length", "fetch", "a", "--verbos=yes-and-more-than-a-few"},
       .word = "--verbos=yes-and-more-than-a-few",
       .suggestion = "verbose",
       .headline = "error: unexpected argument '--verbos=yes-and-more-than-a-few' found\n\n"
                   "  tip: a similar argument exists: '--verbose'\n\n"
                   "Usage: a-tool-named-at-some-length fetch [OPTIONS] <URL> [DEST]\n"},
      {.words = {"tool", "fecth-and-then-some"},
       .word = "fecth-and-then-some",
       .headline = "error: unrecognized subcommand 'fecth-and-then-some'\n"},
      {.words = {"tool", "fecht"},
       .word = "fecht",
       .suggestion = "fetch",
       .headline = "error: unrecognized subcommand 'fecht'\n\n"},
      {.words = {"tool", "fetch", "a", "--retries", "many-more-times-than-that"},
       .word = "many-more-times-than-that",
       .argument = "retries",
       .headline = "error: invalid value 'many-more-times-than-that' for '--retries <RETRIES>': "},
      {.words = {"tool", "fetch", "a", "--verbose", "--quiet"},
       .argument = "quiet",
       .other = "verbose",
       .headline = "error: the argument '--quiet' cannot be used with '--verbose'\n"},
      {.words = {"tool", "run"},
       .missing = {"program"},
       .headline = "error: the following required arguments were not provided:\n  <PROGRAM>\n"},
  };
  for (const Case& c : cases) {
    // The test needs words it may destroy, so it works on its own copy; the parser is given views
    // into these strings.
    std::vector<std::string> words = c.words;
    std::optional<vesk::argparse::Error> kept;
    {
      // The inner scope ends the life of the result, so nothing but `kept` remains of the parse
      // when the words are destroyed.
      auto matched = parse(std::vector<std::string_view>(words.begin(), words.end()));
      ASSERT_FALSE(matched.ok()) << c.headline;
      kept.emplace(std::move(matched).error());
    }
    // The letters are overwritten before the strings are freed. A view left behind in the error
    // would then most likely show `#`s, where freed memory alone might still hold the old text.
    for (std::string& word : words) word.assign(word.size(), '#');
    words.clear();
    words.shrink_to_fit();
    // The original is destroyed before the copy is read, so a copy that still pointed into it
    // would be found out as well.
    const vesk::argparse::Error copy = *kept;  // a copy owns its texts too
    kept.reset();
    EXPECT_EQ(copy.word(), c.word) << c.headline;
    EXPECT_EQ(copy.suggestion(), c.suggestion) << c.headline;
    // An absent argument is compared as an empty identifier, matching the default in Case. The
    // identifiers themselves come from the tree, not from the words.
    EXPECT_EQ(copy.argument() ? copy.argument()->id() : "", c.argument) << c.headline;
    EXPECT_EQ(copy.other_argument() ? copy.other_argument()->id() : "", c.other) << c.headline;
    std::vector<std::string_view> missing;
    for (vesk::argparse::Arg arg : copy.missing()) missing.push_back(arg.id());
    EXPECT_EQ(missing, c.missing) << c.headline;
    EXPECT_TRUE(copy.message().starts_with(c.headline)) << copy.message();
  }
}

// The texts an error is given are kept whatever order they are set in, and
// a text set again replaces the one before.
TEST(EngineErrors, KeepsEachTextItIsGivenWhateverTheOrder) {
  // `find_subcommand` and `find_arg` give something that may be empty. It is dereferenced
  // unchecked here, so the fixture grammar must go on declaring `fetch` with `url` and `retries`.
  const vesk::argparse::Command fetch = *vesk::argparse::find_subcommand(tool_root, "fetch");
  const vesk::argparse::Arg url = *vesk::argparse::find_arg(fetch, "url");
  const vesk::argparse::Arg retries = *vesk::argparse::find_arg(fetch, "retries");
  vesk::argparse::CommandPath path(tool_root);
  path.push(fetch);
  vesk::argparse::Error error(vesk::argparse::Problem::Conflict, path, "tool");
  // The setters return the error, so they chain. They are called in mixed order with texts growing
  // and shrinking: the word goes from `w` to a long text to nothing, and the origin from a long
  // file name to `f`. A text put in the wrong place, or disturbed by a neighbour's new length,
  // shows in the checks.
  error.with_origin("args-from-a-file-with-a-long-name.txt", 7).with_name("--a-name-typed");
  error.with_word("w").with_missing(url).with_other_name("--other");
  error.with_name("--n").with_word("a much longer word than the one before").with_missing(retries);
  error.with_owned_detail("the reason the system gave").with_origin("f", 8).with_word("");
  EXPECT_EQ(error.word(), "");
  EXPECT_EQ(error.name(), "--n");
  EXPECT_EQ(error.other_name(), "--other");
  EXPECT_EQ(error.origin_file(), "f");
  EXPECT_EQ(error.origin_line(), 8U);
  EXPECT_EQ(error.detail(), "the reason the system gave");
  // Missing arguments add up where texts replace each other: the two separate calls leave `url`
  // and `retries`, in the order they were given.
  const std::vector<vesk::argparse::Arg> missing = error.missing();
  ASSERT_EQ(missing.size(), 2U);
  EXPECT_EQ(missing[0], url);
  EXPECT_EQ(missing[1], retries);
  EXPECT_EQ(error.path()->leaf().name(), "fetch");
}

// A raw error is made where no tree is at hand, so it can only state its headline until `format`
// supplies the usage.
TEST(EngineErrors, RawErrorsAreFormattedAgainstATreeLater) {
  vesk::argparse::Error error = vesk::argparse::Error::raw(ErrorKind::RequiredArgumentMissing, "something is missing");
  EXPECT_EQ(error.message(), "error: something is missing\n");
  EXPECT_FALSE(error.is_formatted());
  // Formatting adds the usage and the pointer to help below the headline. The kind stays as it was
  // given, so code that acts on it need not care whether the error has been formatted.
  error.format(tool_root, "tool");
  EXPECT_TRUE(error.is_formatted());
  EXPECT_EQ(error.kind(), ErrorKind::RequiredArgumentMissing);
  EXPECT_EQ(error.message(),
            "error: something is missing\n\nUsage: tool [COMMAND]\n\nFor more information, try '--help'.\n");
}

// The numbers are written out because callers may depend on them: an enumerator inserted among the
// others shifts those that follow and fails here. Values from both ends and the middle are
// checked, so a shift is noticed wherever it starts.
TEST(EngineErrors, KindsKeepTheirNumbersAndNames) {
  EXPECT_EQ(static_cast<int>(ErrorKind::ValueNotAllowed), 0);
  EXPECT_EQ(static_cast<int>(ErrorKind::UnrecognizedCommand), 2);
  EXPECT_EQ(static_cast<int>(ErrorKind::ConflictingArguments), 8);
  EXPECT_EQ(static_cast<int>(ErrorKind::HelpForEmptyCommandLine), 13);
  EXPECT_EQ(static_cast<int>(ErrorKind::FormattingFailure), 16);
  EXPECT_EQ(vesk::argparse::kind_name(ErrorKind::InvalidText), "InvalidText");
  EXPECT_EQ(vesk::argparse::kind_name(ErrorKind::OutputFailure), "OutputFailure");
}

// The declared name is the fallback whenever the command line offers none that can be shown: a
// last component that is not UTF-8, an empty one after a final slash, or no words at all.
TEST(EngineProgramName, IsTheLastPathComponentWhenItIsText) {
  const std::string_view plain[] = {"/opt/x/tool-dev"};
  const std::string_view invalid[] = {"/opt/\xff"};
  const std::string_view trailing_slash[] = {"/opt/"};
  EXPECT_EQ(vesk::argparse::program_name(tool_root, plain), "tool-dev");
  EXPECT_EQ(vesk::argparse::program_name(tool_root, invalid), "tool");
  EXPECT_EQ(vesk::argparse::program_name(tool_root, trailing_slash), "tool");
  EXPECT_EQ(vesk::argparse::program_name(tool_root, {}), "tool");
}

// A path is the platform's: on Windows, where `main`'s words and the
// terminal's converted ones alike reach the parser with the program's path
// whole, the name is typed without `.exe`; elsewhere `\` and `.exe` are a
// name's own.
TEST(EngineProgramName, FollowsThePlatformsPaths) {
#ifdef _WIN32
  // One `.exe` is taken off, in either case, so `tool.exe.exe` keeps its first. A file named only
  // `.exe` is left alone, as nothing would remain of it. A drive's colon ends a prefix just as a
  // slash does.
  const std::pair<std::string_view, std::string_view> rows[] = {{"C:\\Tools\\tool-dev.exe", "tool-dev"},
                                                                {"C:tool-dev.EXE", "tool-dev"},
                                                                {"D:/x/tool.exe.exe", "tool.exe"},
                                                                {"C:\\Tools\\.exe", ".exe"},
                                                                {"C:\\Tools\\", "tool"}};
#else
  // The second row has no `/` in it, so the whole text is one component and is the name.
  const std::pair<std::string_view, std::string_view> rows[] = {{"/opt/x/tool-dev.exe", "tool-dev.exe"},
                                                                {"C:\\Tools\\tool-dev", "C:\\Tools\\tool-dev"}};
#endif
  for (const auto& [path, name] : rows) {
    const std::string_view args[] = {path};
    EXPECT_EQ(vesk::argparse::program_name(tool_root, args), name) << path;
  }
}

// Follows one match through its life: the subcommand is removed from the root, then the values are
// taken from the subcommand, and each of the two can be done once.
TEST_P(EngineMatches, AliasesResolveAndValuesAreTakenOnce) {
  auto matched = parse({"tool", "get", "a", "--limit", "9"});
  ASSERT_TRUE(matched.ok());
  vesk::argparse::ArgMatches& root = matched.value();
  EXPECT_EQ(root.subcommand_name(), "fetch");
  // Removing the subcommand hands over its name and matches and leaves the root without one, which
  // is why `subcommand_name` is empty two lines further on. The name is the declared `fetch`,
  // although `get` was typed.
  auto sub = root.remove_subcommand();
  ASSERT_TRUE(sub.has_value());
  EXPECT_FALSE(root.subcommand_name().has_value());
  EXPECT_EQ(sub->first, "fetch");
  vesk::argparse::ArgMatches& fetch = sub->second;
  // `contains` is asked before anything is taken, while `limit` is still there.
  EXPECT_TRUE(fetch.contains("limit"));
  EXPECT_FALSE(fetch.contains("dest"));
  const auto limit = fetch.take_one("limit");
  ASSERT_TRUE(limit.has_value());
  EXPECT_EQ(limit->text, "9");
  EXPECT_FALSE(fetch.take_one("limit").has_value());
  EXPECT_FALSE(fetch.take_all("dest").has_value());
  // `--verbose` was not typed, yet it has a value: a flag's default is false, so a caller finds an
  // answer and not an absence.
  const auto verbose = fetch.take_one("verbose");
  ASSERT_TRUE(verbose.has_value());
  EXPECT_FALSE(verbose->flag);
}

// `secret` is accepted by the parser but hidden, so it must not be listed. The built-in `help`
// comes last, and descriptions start two spaces after the longest name.
TEST_P(EngineHelp, ListsShownCommandsInOrderAndWrapsAt80Columns) {
  auto matched = parse({"tool", "--help"});
  ASSERT_FALSE(matched.ok());
  const std::string help = matched.error().message();
  EXPECT_EQ(help,
            "A fixture tool\n\n"
            "Usage: tool [COMMAND]\n\n"
            "Commands:\n"
            "  fetch   Fetch something\n"
            "  run     Run a program\n"
            "  remote  Manage remotes\n"
            "  tag     Tag things\n"
            "  push    Push\n"
            "  help    Print this message or the help of the given subcommand(s)\n\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

// Options without a short form are indented by the width of `-o, `, so the long names line up. A
// flag's default of false is not shown, unlike the default of `--retries`.
TEST_P(EngineHelp, ShowsValueNamesDefaultsAndShortOptions) {
  auto matched = parse({"tool", "help", "fetch"});
  ASSERT_FALSE(matched.ok());
  EXPECT_EQ(matched.error().message(),
            "Fetch something\n\n"
            "Usage: tool fetch [OPTIONS] <URL> [DEST]\n\n"
            "Arguments:\n"
            "  <URL>   Where to fetch from\n"
            "  [DEST]\n\n"
            "Options:\n"
            "      --retries <RETRIES>  How often to try again [default: 3]\n"
            "      --limit <LIMIT>\n"
            "      --verbose\n"
            "      --quiet\n"
            "  -o, --output <OUTPUT>\n"
            "  -h, --help               Print help\n");
}

TEST(EngineHelp, UsageNamesRequiredOptionsAndLists) {
  std::string usage;
  vesk::argparse::CommandPath path(tool_root);
  // Subcommands are indexed in declaration order and the hidden one counts too, so `push` is at 5
  // below although help lists it fifth.
  path.push(tool_root.subcommands()[1]);
  vesk::argparse::append_usage(usage, path, "tool");
  EXPECT_EQ(usage, "tool run <PROGRAM> [ARGS]...");
  // `append_usage` adds to the text it is given, so the first usage has to be cleared before the
  // second is written.
  usage.clear();
  vesk::argparse::CommandPath push(tool_root);
  push.push(tool_root.subcommands()[5]);
  vesk::argparse::append_usage(usage, push, "tool");
  // A required option is written out in the usage, and as it is the only one `push` declares, no
  // `[OPTIONS]` stands beside it.
  EXPECT_EQ(usage, "tool push --remote <REMOTE>");
}

// Usage, help's lists, messages and the manual page write an argument alike:
// an optional positional is `[DEST]` in each, a required one `<URL>`.
TEST(EngineHelp, EveryOutputWritesAnArgumentAlike) {
  vesk::argparse::CommandPath path(tool_root);
  path.push(tool_root.subcommands()[0]);
  const vesk::argparse::Command fetch = path.leaf();
  std::string usage;
  vesk::argparse::append_usage(usage, path, "tool");
  EXPECT_NE(usage.find(" <URL> [DEST]"), std::string::npos) << usage;
  const std::string help = vesk::argparse::render_help(path, "tool");
  EXPECT_NE(help.find("\n  [DEST]"), std::string::npos) << help;
  std::string message;
  // Index 1 is DEST, the second argument `fetch` declares. This is the form messages use, and it
  // has to match the usage and help checked above and the manual page below.
  vesk::argparse::append_arg_display(message, fetch.args()[1]);
  EXPECT_EQ(message, "[DEST]");
  const std::string page = vesk::argparse::manual_page(tool_root, {});
  // The page sets the name in italics between roman brackets, so it is the same `[DEST]` with the
  // font changes written in.
  EXPECT_NE(page.find(".TP\n[\\fIDEST\\fR]\n"), std::string::npos);
  EXPECT_NE(page.find(".PP\nArguments:\n"), std::string::npos);
  EXPECT_NE(page.find(".PP\nOptions:\n"), std::string::npos);
}

// Swapping two neighbouring letters counts as one edit, where plain insertion, deletion and
// replacement would need two: `sned` is 1 from `send`. The distances come first, since the choice
// of a suggestion is built on them.
TEST_P(EngineSuggestions, CountSwapsAsOneEditAndNeverOfferHiddenNames) {
  EXPECT_EQ(vesk::argparse::edit_distance("send", "send"), 0U);
  EXPECT_EQ(vesk::argparse::edit_distance("sned", "send"), 1U);
  EXPECT_EQ(vesk::argparse::edit_distance("sedn", "send"), 1U);
  EXPECT_EQ(vesk::argparse::edit_distance("snd", "send"), 1U);
  EXPECT_EQ(vesk::argparse::edit_distance("", "abc"), 3U);
  EXPECT_EQ(vesk::argparse::edit_distance("kitten", "sitting"), 3U);

  constexpr std::string_view names[] = {"send", "setup", "stop", "git"};
  // Three letters allow one edit, and the swap in `gti` uses it; `xyz` shares no letter with `git`
  // and gets nothing.
  EXPECT_EQ(closest_match("gti", names), "git");
  EXPECT_EQ(closest_match("sedn", names), "send");
  EXPECT_EQ(closest_match("stpo", names), "stop");
  EXPECT_EQ(closest_match("xyz", names), "");
  EXPECT_EQ(closest_match("setu", names), "setup");
  constexpr std::string_view options[] = {"reply-to", "deferred"};
  // `reply` needs three insertions to become `reply-to`, more than the 2 its five letters allow,
  // so the beginning of a name is offered as well. The next line shows that `re` is not enough of
  // a beginning.
  EXPECT_EQ(closest_match("reply", options), "reply-to");
  EXPECT_EQ(closest_match("re", options), "");
  EXPECT_EQ(closest_match("", names), "");
  // The allowance grows with the word: 1 edit up to 4 letters, 2 up to 8, 3 beyond.
  EXPECT_EQ(closest_match("stxx", names), "");        // 4 letters, 2 edits
  // `x` for `e` and `y` for `t` make two edits, within the allowance of 2 that starts at five
  // letters.
  EXPECT_EQ(closest_match("sxyup", names), "setup");  // 5 letters, 2 edits
  constexpr std::string_view long_names[] = {"reply-to", "timestamp"};
  // Three letters are replaced by `x` here and in the next line; only the nine-letter word may
  // have that many.
  EXPECT_EQ(closest_match("rxplx-tx", long_names), "");            // 8 letters, 3 edits
  EXPECT_EQ(closest_match("txmextaxp", long_names), "timestamp");  // 9 letters, 3 edits

  // `secrt` is one letter short of `secret` and `gte` one swap from the alias `get`, both near
  // enough to be offered. They are held back because help does not show those names, while `fecth`
  // finds the shown `fetch`.
  auto hidden = parse({"tool", "secrt"});
  ASSERT_FALSE(hidden.ok());
  EXPECT_EQ(hidden.error().suggestion(), "");
  auto alias = parse({"tool", "gte"});
  ASSERT_FALSE(alias.ok());
  EXPECT_EQ(alias.error().suggestion(), "");
  auto shown = parse({"tool", "fecth"});
  ASSERT_FALSE(shown.ok());
  EXPECT_EQ(shown.error().suggestion(), "fetch");
}

// Compares the compiled tree with the declaration it came from, then checks the sizes of the
// tables by hand so that an entry added or dropped on both sides is still noticed.
TEST(EngineTree, CompilesEveryDeclarationFaithfully) {
  test_support::expect_compiled_as_declared(tool, tool_root);
  test_support::expect_tables_as_scanned(tool_root);
  // The tables hold what was declared and the built-ins: 9 commands and a
  // `help` under the 2 with subcommands; 12 arguments, --help on each of the
  // 9, --version on the root, and the COMMAND list of each `help`.
  EXPECT_EQ(tool_tables.commands.size(), 9U + 2);
  EXPECT_EQ(tool_tables.args.size(), 12U + 9 + 1 + 2);
  EXPECT_EQ(tool_tables.groups.size(), 2U);
  // --quiet conflicts with --verbose; --limit and --output share a group
  // that allows one.
  const vesk::argparse::Command fetch = tool_root.subcommands()[0];
  // The count is asserted before the entries are indexed. Each pair is stored once, yet the
  // refusal rows above show it works whichever of the two is typed first.
  ASSERT_EQ(fetch.exclusions().size(), 2U);
  // An exclusion holds positions within the command's own arguments, not identifiers, so each is
  // looked up in `fetch.args()`.
  EXPECT_EQ(fetch.args()[fetch.exclusions()[0].arg].id(), "quiet");
  EXPECT_EQ(fetch.args()[fetch.exclusions()[0].other].id(), "verbose");
  EXPECT_EQ(fetch.args()[fetch.exclusions()[1].arg].id(), "limit");
  EXPECT_EQ(fetch.args()[fetch.exclusions()[1].other].id(), "output");
  EXPECT_EQ(fetch.exclusions()[1].group, 1U);
}

// A sound tree gives an empty list. The broken one has several faults at once, so the test also
// shows that the check goes on after the first.
TEST(EngineValidation, AcceptsASoundTreeAndReportsBrokenDeclarations) {
  EXPECT_TRUE(vesk::argparse::validate(tool).empty());

  static constexpr std::string_view undeclared[] = {"ghost"};
  // Several faults are packed in: `list` collects many values with another positional after it,
  // the second `list` repeats its identifier, `many` is no whole number, and the flag takes the
  // name `help` and conflicts with an argument nobody declares. The arrays are static because
  // constexpr declarations refer to them by address.
  static constexpr ArgSpec broken_args[] = {
      {.id = "list", .value_name = "LIST", .action = Action::Append, .trailing = true},
      {.id = "list", .value_name = "LIST"},
      {.id = "count",
       .value_name = "COUNT",
       .long_name = "count",
       .default_value = "many",
       .has_default = true,
       .value = &vesk::argparse::values::integer<std::uint64_t>},
      {.id = "flag",
       .value_name = "FLAG",
       .long_name = "help",
       .value = &vesk::argparse::values::flag,
       .action = Action::SetTrue,
       .conflicts_with = undeclared},
  };
  // The remaining two faults are among the names of the commands: `help` belongs to the built-in,
  // and `x` appears twice.
  static constexpr CommandSpec broken_commands[] = {
      {.name = "help"}, {.name = "x", .args = broken_args}, {.name = "x"}};
  static constexpr CommandSpec broken{.name = "broken", .subcommands = broken_commands};
  const std::vector<std::string> problems = vesk::argparse::validate(broken);
  // Looks for a fragment anywhere in the list, so the order of the problems and any further ones
  // found do not matter.
  const auto reported = [&](std::string_view fragment) {
    for (const std::string& problem : problems)
      if (problem.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("subcommand 'help' is reserved"));
  EXPECT_TRUE(reported("subcommand name 'x' used twice"));
  EXPECT_TRUE(reported("identifier 'list' declared twice"));
  EXPECT_TRUE(reported("collects many values but is not the last positional"));
  EXPECT_TRUE(reported("has a default its kind refuses"));
  EXPECT_TRUE(reported("takes the place of the help option"));
  EXPECT_TRUE(reported("conflicts with undeclared 'ghost'"));
}

// A short option is one ASCII letter or digit: anything else could not be
// told from `-`, `--`, `=` or a word's end, or is not one byte.
TEST(EngineValidation, AShortOptionIsALetterOrDigit) {
  // Builds a declaration whose only doubtful part is the short name and looks for that one
  // complaint. The array can be local because `validate` runs while it is alive and only the texts
  // it returns are kept.
  const auto short_option_refused = [](char name) {
    const ArgSpec args[] = {
        {.id = "opt", .value_name = "OPT", .long_name = "opt", .short_name = name},
    };
    const CommandSpec root{.name = "tool", .args = args};
    for (const std::string& problem : vesk::argparse::validate(root))
      if (problem.find("short option that is not a letter or digit") != std::string::npos) return true;
    return false;
  };
  // Both ends of each range are accepted.
  for (char name : {'a', 'z', 'A', 'Z', '0', '9', 'q'}) EXPECT_FALSE(short_option_refused(name)) << name;
  // Besides the characters with a meaning of their own, these are the direct neighbours of the
  // ranges: `@` and `[` around the capitals, a backquote and `{` around the small letters, `/` and
  // `:` around the digits. A comparison off by one would let one of them in. `\xC3` is the first
  // byte of a longer UTF-8 sequence.
  for (char name : {'-', '=', ' ', '@', '[', '`', '{', '/', ':', '\xC3', '\x7F'})
    EXPECT_TRUE(short_option_refused(name)) << static_cast<int>(static_cast<unsigned char>(name));
}

// The settings as the environment gives them, null where a variable is unset, and what they
// decide.
struct ColourCase {
  vesk::argparse::ColourSettings settings;
  std::optional<bool> colour;  // nothing: the terminal decides
};

TEST(EngineStyle, ColourFollowsTheUsualConventions) {
  using Settings = vesk::argparse::ColourSettings;
  // The rows give an order of precedence: a non-empty NO_COLOR turns colour off, then a
  // CLICOLOR_FORCE that is neither empty nor `0` turns it on, then a CLICOLOR of `0` turns it off.
  // So the last row is true although CLICOLOR alone would refuse.
  const ColourCase cases[] = {
      {Settings{}, std::nullopt},
      {Settings{.no_color = "1"}, false},
      {Settings{.no_color = ""}, std::nullopt},  // set but empty: not asked
      {Settings{.clicolor_force = "1"}, true},
      {Settings{.clicolor_force = "0"}, std::nullopt},
      {Settings{.clicolor_force = ""}, std::nullopt},
      {Settings{.no_color = "1", .clicolor_force = "1"}, false},  // NO_COLOR wins
      {Settings{.clicolor = "0"}, false},
      {Settings{.clicolor = "1"}, std::nullopt},
      {Settings{.clicolor_force = "1", .clicolor = "0"}, true},
  };
  for (const ColourCase& c : cases) {
    // Unset settings are null pointers, and streaming one as a C string is undefined, so each is
    // replaced by a word when the case is described.
    EXPECT_EQ(vesk::argparse::colour_setting(c.settings), c.colour)
        << "NO_COLOR=" << (c.settings.no_color ? c.settings.no_color : "(unset)")
        << " CLICOLOR_FORCE=" << (c.settings.clicolor_force ? c.settings.clicolor_force : "(unset)")
        << " CLICOLOR=" << (c.settings.clicolor ? c.settings.clicolor : "(unset)");
  }
}

// Text is measured for alignment after it has been styled, so the width must be the same with
// sequences and without.
TEST(EngineStyle, PlainStyleAddsNothingAndWidthIgnoresSequences) {
  std::string out;
  vesk::argparse::Style::plain().append(out, vesk::argparse::Span::Error, "error:");
  EXPECT_EQ(out, "error:");
  out.clear();
  vesk::argparse::Style::ansi().append(out, vesk::argparse::Span::Heading, "Usage:");
  // Bold and underline are opened by separate sequences and closed by a single reset. That makes
  // 18 bytes for the 6 columns expected on the next line.
  EXPECT_EQ(out, "\x1b[1m\x1b[4mUsage:\x1b[0m");
  EXPECT_EQ(vesk::argparse::display_width(out), 6U);
}

}  // namespace
