// Bounds of numbers: declared in the typed builder and on the engine's own
// declarations, taken at their extremes (the least int64, the most uint64,
// negative and floating-point bounds, open ends), refused at the word that
// is outside them however it came (typed, attached, split from a list, from
// a variable), shown in help and the manual page, left out of completion,
// and declared wrongly refused.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/validate.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

namespace tune {

// The member types pick how a word is read and where the type itself ends, so the record spreads
// over signed, unsigned, narrow, wide and floating-point numbers. An option not given renders as
// None, or as [] for the list.
struct Tune {
  // Not optional, because the declaration gives a default: an empty line yields 6, and the 0 here
  // never shows unless it was asked for with -l0.
  std::uint8_t level = 0;
  std::optional<std::int64_t> low{};
  std::optional<std::int64_t> floor{};
  std::optional<std::uint64_t> big{};
  std::vector<int> steps{};
  std::optional<double> ratio{};
  std::optional<float> gain{};
  std::optional<float> trim{};
  std::optional<short> depth{};
  std::optional<unsigned> bare{};
};

// Declares bounds of three shapes: closed with range, open below with at_most, open above with
// at_least. The tests below quote these numbers in refusals and help, so changing a bound here
// means changing the expected texts too.
VESK_DECLARE(Tune) {
  static constexpr CommandText text{.about = "Tunes", .name = "tune"};
  // Bounds may be written in another number type than the field's. The whole numbers 0 and 1 on
  // ratio come out as 0.0..=1.0, and the doubles 0.1 and 0.3 on trim become floats. Without that
  // rounding the word 0.3 would be refused for trim, since the nearest float, about 0.30000001,
  // lies above the double 0.3.
  static constexpr auto fields = Fields{
      VESK_ARG(Tune, level).long_option().short_option('l').range(0, 9).default_value("6").help("How much"),
      VESK_ARG(Tune, low).long_option().at_most(-1),
      VESK_ARG(Tune, floor).long_option().range(std::numeric_limits<std::int64_t>::min(), -5),
      VESK_ARG(Tune, big).long_option().at_least(std::numeric_limits<std::uint64_t>::max() - 1),
      VESK_ARG(Tune, steps).long_option().value_delimiter(',').range(-3, 3),
      VESK_ARG(Tune, ratio).long_option().range(0, 1),
      VESK_ARG(Tune, gain).long_option().at_least(-0.5),
      VESK_ARG(Tune, trim).long_option().range(0.1, 0.3),
      VESK_ARG(Tune, depth).long_option().env("TUNE_DEPTH").range(1, 5),
      VESK_ARG(Tune, bare).long_option().missing_value("9").range(1, 9),
  };
};

// Defaults of floating-point numbers are compared while the tree compiles,
// exactly at the bound.
struct Mix {
  double share = 0;
  float tilt = 0;
};
// Both defaults sit exactly on a bound, share on its upper one and tilt on its lower one, so a
// comparison that is off by the smallest rounding step would refuse them.
VESK_DECLARE(Mix) {
  static constexpr CommandText text{.name = "mix"};
  // The default of tilt has to be read as a float before it is compared. As a double, 0.1 is
  // slightly less than 0.1F, which is about 0.1000000015, and would fall below the bound.
  static constexpr auto fields = Fields{
      VESK_ARG(Mix, share).long_option().range(0.1, 0.3).default_value("0.3"),
      VESK_ARG(Mix, tilt).long_option().at_least(0.1F).default_value("0.1"),
  };
};

// Bounds open at one end, where a word beyond the type is refused.
struct Open {
  std::optional<std::uint32_t> count{};
  std::optional<std::int32_t> offset{};
  std::optional<double> weight{};
  std::optional<float> tilt{};
};
// Here one end of every field is left undeclared, so a word can miss in two ways: past the
// declared end, or past what the type can hold on the open side.
VESK_DECLARE(Open) {
  static constexpr CommandText text{.name = "open"};
  // A plain std::tuple serves as the field list here, where the two records above use Fields;
  // parsing and help work from either.
  static constexpr auto fields = std::tuple{
      VESK_ARG(Open, count).long_option().at_least(1),
      VESK_ARG(Open, offset).long_option().at_most(5),
      VESK_ARG(Open, weight).long_option().at_least(0.0),
      VESK_ARG(Open, tilt).long_option().at_least(0.1F),
  };
};

}  // namespace tune

namespace {

using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;
using vesk::argparse::Number;
namespace values = vesk::argparse::values;

// The record's rendering, or the error's kind and message up to the usage.
std::string outcome(std::initializer_list<std::string_view> words,
                    const vesk::argparse::Environment& env = vesk::argparse::empty_environment()) {
  // The program's name comes first, as in a real command line, so callers pass just the words
  // after it.
  std::vector<std::string_view> line{"tune"};
  line.insert(line.end(), words);
  const auto parsed = vesk::typed::parse<tune::Tune>(std::span<const std::string_view>(line), env);
  if (parsed) return vesk::typed::to_string(parsed.value());
  // The message ends with a usage part after a blank line, which is cut off so that rows need not
  // repeat it. If there were no such part, find would return npos and substr would keep the whole
  // message.
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nUsage"));
}

// The words sit in a backing array that lives as long as the Row initialised with them in braces.
// A copy of a Row does not extend that life, so rows must stay in the array where they are
// written.
struct Row {
  std::initializer_list<std::string_view> words;
  std::string expected;
};

// Expected texts are fragments searched for in the rendering, not whole records. Most begin at
// "Tune {" and so also pin the fields before the one under test, showing that these kept their
// default or stayed unset.
TEST(Ranges, ValuesAtTheirBoundsAreTaken) {
  // Extremes are taken on both sides: big starts at the largest uint64 less one, so
  // 18446744073709551614 and 18446744073709551615 are its two possible values. A repeated list
  // option adds to the earlier values, hence [-3, 0, 3, 3] from two words. The open upper end of
  // gain lets 3e38 through, which a float can still hold.
  const Row rows[] = {
      {{},
       "Tune { level: 6, low: None, floor: None, big: None, steps: [], ratio: None, gain: None, trim: None, depth: "
       "None"},
      {{"-l0"}, "Tune { level: 0,"},
      {{"--level=9"}, "Tune { level: 9,"},
      {{"--low", "-1"}, "Tune { level: 6, low: Some(-1),"},
      {{"--low", "-9223372036854775808"}, "Tune { level: 6, low: Some(-9223372036854775808),"},
      {{"--floor", "-9223372036854775808", "--big", "18446744073709551614"},
       "Tune { level: 6, low: None, floor: Some(-9223372036854775808), big: Some(18446744073709551614),"},
      {{"--floor", "-5", "--big", "18446744073709551615"},
       "Tune { level: 6, low: None, floor: Some(-5), big: Some(18446744073709551615),"},
      {{"--steps=-3,0,3", "--steps=3"}, "Tune { level: 6, low: None, floor: None, big: None, steps: [-3, 0, 3, 3],"},
      {{"--ratio", "0", "--gain", "-0.5"},
       "Tune { level: 6, low: None, floor: None, big: None, steps: [], ratio: "
       "Some(0.0), gain: Some(-0.5),"},
      {{"--ratio=1.0", "--gain", "3e38"},
       "Tune { level: 6, low: None, floor: None, big: None, steps: [], ratio: "
       "Some(1.0), gain: Some(3e+38),"},
      // A float's bound is the float the bound rounds to, as a word is read.
      {{"--trim", "0.1"}, "trim: Some(0.1),"},
      {{"--trim", "0.3"}, "trim: Some(0.3),"},
      {{"--bare"}, "bare: Some(9) }"},
      {{"--bare=1"}, "bare: Some(1) }"},
  };
  for (const Row& row : rows) EXPECT_NE(outcome(row.words).find(row.expected), std::string::npos) << outcome(row.words);
  // A value from the environment passes through the same bounds; 5 is the upper one of depth.
  // Checking the end of the rendering also shows that bare stays None when its option is absent,
  // although it has a value for being given bare.
  EXPECT_TRUE(outcome({}, vesk::argparse::VariableList{{"TUNE_DEPTH", "5"}}).ends_with("depth: Some(5), bare: None }"));
}

// Unlike the test above, the text is compared whole, so the kind, the word quoted, the option's
// form and the bounds are all pinned.
TEST(Ranges, AWordOutsideIsRefusedWithTheBounds) {
  // Several of the words miss by the smallest step: 10 against a most of 9, -4 against -5, and
  // 18446744073709551613 against a least ending in 614. A negative word for the unsigned level is
  // treated as a number outside the bounds, while x is no number and keeps the type's own
  // explanation. The option bare appears as --bare[=<BARE>] because its value may be left out.
  const Row rows[] = {
      {{"--level", "10"}, "ValueRejected: error: invalid value '10' for '--level <LEVEL>': not in 0..=9"},
      {{"-l10"}, "ValueRejected: error: invalid value '10' for '--level <LEVEL>': not in 0..=9"},
      {{"--low", "0"}, "ValueRejected: error: invalid value '0' for '--low <LOW>': not in ..=-1"},
      {{"--floor", "-4"},
       "ValueRejected: error: invalid value '-4' for '--floor <FLOOR>': not in -9223372036854775808..=-5"},
      {{"--big", "18446744073709551613"},
       "ValueRejected: error: invalid value '18446744073709551613' for '--big <BIG>': not in 18446744073709551614.."},
      // Each value of a list on its own: the piece refused is named.
      {{"--steps", "1,-4,2"}, "ValueRejected: error: invalid value '-4' for '--steps <STEPS>': not in -3..=3"},
      {{"--ratio", "1.0000001"},
       "ValueRejected: error: invalid value '1.0000001' for '--ratio <RATIO>': not in "
       "0.0..=1.0"},
      {{"--ratio", "-0.0001"}, "ValueRejected: error: invalid value '-0.0001' for '--ratio <RATIO>': not in 0.0..=1.0"},
      {{"--gain", "-0.51"}, "ValueRejected: error: invalid value '-0.51' for '--gain <GAIN>': not in -0.5.."},
      {{"--bare=0"}, "ValueRejected: error: invalid value '0' for '--bare[=<BARE>]': not in 1..=9"},
      // What is no number of the type is refused by the type, as before.
      {{"--level", "x"},
       "ValueRejected: error: invalid value 'x' for '--level <LEVEL>': expected a whole number of decimal digits, "
       "without sign"},
      // A whole number beyond the type is outside the bounds, which say more.
      {{"--level", "256"}, "ValueRejected: error: invalid value '256' for '--level <LEVEL>': not in 0..=9"},
      {{"--level", "99999999999999999999999"},
       "ValueRejected: error: invalid value '99999999999999999999999' for '--level <LEVEL>': not in 0..=9"},
      {{"-l-1"}, "ValueRejected: error: invalid value '-1' for '--level <LEVEL>': not in 0..=9"},
  };
  for (const Row& row : rows) EXPECT_EQ(outcome(row.words), row.expected);
  // The message names the variable as well, since the user typed no word that could be pointed at.
  EXPECT_EQ(outcome({}, vesk::argparse::VariableList{{"TUNE_DEPTH", "6"}}),
            "ValueRejected: error: invalid value '6' for '--depth <DEPTH>' (from the environment variable TUNE_DEPTH): "
            "not in 1..=5");
}

// An end left open is named from the type where the word lies beyond the
// type on that side; the declared ends are named as they are.
TEST(Ranges, AnOpenEndIsTheTypesWhereTheWordIsBeyondIt) {
  // The second text is what must follow "for " in the message. 99999999999 is beyond a uint32, so
  // the open end of count is named as 4294967295; 0 misses the declared 1, and the end stays open.
  // For offset the same large number lies on the side where 5 is declared, so nothing is added.
  // 1e39 would fit a double but not the float tilt, whose own limit is therefore shown.
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"--count=99999999999", "'--count <COUNT>': not in 1..=4294967295"},
      {"--count=0", "'--count <COUNT>': not in 1.."},
      {"--offset=-99999999999", "'--offset <OFFSET>': not in -2147483648..=5"},
      {"--offset=99999999999", "'--offset <OFFSET>': not in ..=5"},
      {"--offset=6", "'--offset <OFFSET>': not in ..=5"},
      {"--weight=1e400", "'--weight <WEIGHT>': not in 0.0..=1.7976931348623157e+308"},
      {"--weight=-1e400", "'--weight <WEIGHT>': not in 0.0.."},
      {"--weight=-1", "'--weight <WEIGHT>': not in 0.0.."},
      {"--tilt=1e39", "'--tilt <TILT>': not in 0.1..=3.4028235e+38"},
      {"--tilt=0.09", "'--tilt <TILT>': not in 0.1.."},
  };
  for (const auto& [word, expected] : rows) {
    const std::string_view line[] = {"open", word};
    const auto parsed = vesk::typed::parse<tune::Open>(std::span<const std::string_view>(line));
    ASSERT_FALSE(parsed) << word;
    // The problem is OutOfBounds even for words the type cannot hold, such as 1e400, so callers
    // need not tell the two cases apart.
    EXPECT_EQ(parsed.error().problem(), vesk::argparse::Problem::OutOfBounds) << word;
    const std::string message = parsed.error().message();
    // The first line of the message is rebuilt from the row: the value is what follows the equals
    // sign, so --count=0 must be quoted as '0'.
    EXPECT_EQ(
        message.substr(0, message.find('\n')),
        "error: invalid value '" + std::string(word.substr(word.find('=') + 1)) + "' for " + std::string(expected))
        << message;
  }
  // Help names the bounds declared.
  const std::string help =
      vesk::argparse::render_help(vesk::argparse::CommandPath(vesk::typed::command_tree<tune::Open>()), "open", 200);
  // The open ends stay blank here, with no 4294967295 for count, because help has no word that
  // went beyond the type.
  for (std::string_view shown : {"[range: 1..]", "[range: ..=5]", "[range: 0.0..]", "[range: 0.1..]"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
}

// The position counts from zero with the program's name included: tune is 0, --steps 1, its value
// 2, --level 3 and 12 is 4. The value of --steps is within -3..=3, so the refusal must skip past
// it to the later word.
TEST(Ranges, TheRefusalIsAtTheWordOutside) {
  const std::string_view line[] = {"tune", "--steps", "1", "--level", "12"};
  const auto parsed = vesk::typed::parse<tune::Tune>(std::span<const std::string_view>(line));
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().problem(), vesk::argparse::Problem::OutOfBounds);
  EXPECT_EQ(parsed.error().word(), "12");
  EXPECT_EQ(parsed.error().word_at(), 4U);
  EXPECT_TRUE(parsed.error().is_about_a_word());
}

TEST(Ranges, HelpAndTheManualPageShowTheBounds) {
  const vesk::argparse::Command root = vesk::typed::command_tree<tune::Tune>();
  const std::string help = vesk::argparse::render_help(vesk::argparse::CommandPath(root), "tune", 200);
  // The closing newline in most of these texts pins the range as the last note on its line, after
  // the default or the environment variable where there is one.
  const std::string_view shown[] = {
      "How much [default: 6] [range: 0..=9]\n",
      "--low <LOW>",
      "[range: ..=-1]\n",
      "[range: -9223372036854775808..=-5]\n",
      "[range: 18446744073709551614..]\n",
      "[range: -3..=3]\n",
      "[range: 0.0..=1.0]\n",
      "[range: -0.5..]\n",
      "[range: 0.1..=0.3]\n",
      "[env: TUNE_DEPTH] [range: 1..=5]\n",
  };
  for (std::string_view text : shown) EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
  const std::string page = vesk::argparse::manual_page(root, {});
  EXPECT_NE(page.find("How much [default: 6] [range: 0..=9]"), std::string::npos) << page;
  // The manual page writes the minus sign as \-, the roff form, so the same bound reads
  // differently there than in help.
  EXPECT_NE(page.find("[range: \\-0.5..]"), std::string::npos) << page;
}

// Completion goes on past a number outside: the line is finished, then
// refused whole.
TEST(Ranges, CompletionIsLeftAsItWas) {
  const vesk::argparse::Command root = vesk::typed::command_tree<tune::Tune>();
  // Joins the texts of all candidates without a separator, so the result equals "--low" just when
  // that is the sole one offered. The prefix --lo excludes --level, which parts from it at the
  // fourth letter.
  const auto offered = [&](std::string_view level) {
    const std::string_view words[] = {"tune", "--level", level};
    std::string names;
    for (const auto& candidate : vesk::argparse::complete(root, words, "--lo").candidates) names += candidate.text;
    return names;
  };
  EXPECT_EQ(offered("10"), "--low");
  // 5 is within 0..=9 and 10 is not, yet both must leave the same candidates.
  EXPECT_EQ(offered("10"), offered("5"));
}

// The engine's own declarations: bounds are numbers of the value's kind,
// kept exact.
constexpr ArgSpec engine_args[] = {
    {.id = "from",
     .value_name = "FROM",
     .long_name = "from",
     .value = &values::integer<std::int64_t>,
     .least = Number::of(std::numeric_limits<std::int64_t>::min()),
     .most = Number::of(std::int64_t{-2})},
    {.id = "to",
     .value_name = "TO",
     .long_name = "to",
     .value = &values::integer<std::uint64_t>,
     .least = Number::of(std::numeric_limits<std::uint64_t>::max())},
};
constexpr CommandSpec engine_root{.name = "span", .args = engine_args};
// The tree is built during compilation from the specification above, so the bounds have to be
// constant expressions too.
constexpr auto engine_tree = vesk::argparse::compile<engine_root>();

TEST(Ranges, TheEngineTakesBoundsDeclaredWithoutTheTypedLayer) {
  // Static, so that the tables can be a constant expression and outlive the command made from
  // them.
  static constexpr vesk::argparse::TreeTables tables = engine_tree.tables();
  const vesk::argparse::Command root = vesk::argparse::root_of(tables);
  // These arguments declare bounds, and the compiled tables must point to the extended matcher.
  EXPECT_EQ(tables.matcher, &vesk::argparse::extended_matcher);
  const auto message = [&](std::initializer_list<std::string_view> words) {
    const auto parsed = vesk::argparse::parse(root, std::span(words.begin(), words.size()));
    return parsed ? std::string("taken") : parsed.error().message();
  };
  EXPECT_EQ(message({"span", "--from", "-9223372036854775808", "--to", "18446744073709551615"}), "taken");
  EXPECT_TRUE(message({"span", "--from=-1"})
                  .starts_with("error: invalid value '-1' for '--from <FROM>': not in -9223372036854775808..=-2\n"));
  // The refused word is one less than the bound. Both numbers round to the same double,
  // 18446744073709551616, so this passes only if they are compared as whole numbers.
  EXPECT_TRUE(message({"span", "--to", "18446744073709551614"})
                  .starts_with("error: invalid value '18446744073709551614' for '--to <TO>': not in "
                               "18446744073709551615..\n"));
}

// Starts from one sound argument and spoils one aspect in each copy, so that every case is traced
// to a single cause.
TEST(Ranges, BoundsDeclaredWronglyAreMistakes) {
  const ArgSpec sound{.id = "n",
                      .value_name = "N",
                      .long_name = "n",
                      .value = &values::integer<std::uint8_t>,
                      .least = Number::of(0),
                      .most = Number::of(9)};
  // Lines are joined without a separator, so comparing with one sentence also proves that no
  // second mistake was reported. The argument is taken by value because it is placed in a local
  // array for the specification.
  const auto mistakes = [](ArgSpec arg) {
    const ArgSpec args[] = {arg};
    std::string out;
    for (const std::string& line : vesk::argparse::validate(CommandSpec{.name = "t", .args = args})) out += line;
    return out;
  };
  // The unspoiled argument must yield nothing, or the cases below would prove little.
  EXPECT_EQ(mistakes(sound), "");
  struct Case {
    ArgSpec arg;
    std::string_view mistake;
  };
  ArgSpec text = sound;
  text.value = &values::text;
  ArgSpec flag = sound;
  flag.value = &values::flag;
  flag.action = vesk::argparse::Action::SetTrue;
  // A value of several words, each described apart, takes no bounds.
  static constexpr const vesk::argparse::ValueDescription* pair_types[] = {&values::integer<std::uint8_t>,
                                                                           &values::integer<std::uint8_t>};
  ArgSpec pair = sound;
  pair.long_name = "n";
  pair.value_count_min = pair.value_count_max = 2;
  pair.value_types = pair_types;
  // 256 is the first number a uint8 cannot hold; the least bound stays at 0, so the two ends are
  // still in order.
  ArgSpec too_high = sound;
  too_high.most = Number::of(256);
  ArgSpec too_low = sound;
  too_low.least = Number::of(-1);
  ArgSpec floating = sound;
  // The kind of the number decides, not its worth: 9.0 equals the sound bound 9 but is
  // floating-point, and the value is a whole number.
  floating.most = Number::of(9.0);
  ArgSpec reversed = sound;
  reversed.least = Number::of(10);
  ArgSpec low_default = sound;
  // The least bound rises to 1 so that the default 0 falls just below it. The text and its
  // has_default mark are set together, as are those of the bare value further down.
  low_default.least = Number::of(1);
  low_default.default_value = "0";
  low_default.has_default = true;
  ArgSpec high_bare = sound;
  high_bare.missing_value = "10";
  high_bare.has_missing_value = true;
  const Case cases[] = {
      {text, "t: argument 'n' has bounds but its value is no number"},
      {flag, "t: argument 'n' has bounds but its value is no number"},
      {pair, "t: argument 'n' has bounds but its value is no number"},
      {too_high, "t: argument 'n' has a bound its type cannot hold"},
      {too_low, "t: argument 'n' has a bound its type cannot hold"},
      {floating, "t: argument 'n' has a bound its type cannot hold"},
      {reversed, "t: argument 'n' has a least bound above its most"},
      {low_default, "t: argument 'n' has a default outside its bounds"},
      {high_bare, "t: argument 'n' has a value when given bare outside its bounds"},
  };
  for (const Case& c : cases) EXPECT_EQ(mistakes(c.arg), c.mistake);
}

TEST(Ranges, AFloatingDefaultAtItsBoundIsWithin) {
  // Here share is given at its lower bound while tilt comes from its default, so a typed word and
  // a default are both taken exactly at an end.
  const auto parsed = vesk::typed::parse<tune::Mix>({"mix", "--share", "0.1"});
  ASSERT_TRUE(parsed);
  EXPECT_EQ(vesk::typed::to_string(parsed.value()), "Mix { share: 0.1, tilt: 0.1 }");
  // The default is the next double above 0.3, so refusing it shows that the comparison allows no
  // tolerance. No least bound is declared: one end is enough for the check.
  constexpr ArgSpec over{.id = "share",
                         .value_name = "SHARE",
                         .long_name = "share",
                         .default_value = "0.30000000000000004",
                         .has_default = true,
                         .value = &vesk::typed::description_of<double>,
                         .most = Number::of(0.3)};
  const ArgSpec args[] = {over};
  EXPECT_EQ(vesk::argparse::validate(CommandSpec{.name = "t", .args = args}),
            std::vector<std::string>{"t: argument 'share' has a default outside its bounds"});
}

}  // namespace
