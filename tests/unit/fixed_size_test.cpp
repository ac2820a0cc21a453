// Values of a fixed number of words: a pair, an array or a tuple field takes
// one word per element, each read, checked, completed and named by its own
// type; an optional one may be left out, a list of them takes one per
// occurrence.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

namespace fixed_size {

enum class Shade : std::uint8_t { Light, Dark };
inline constexpr vesk::typed::Named<Shade> shade_names[] = {{"light", Shade::Light, "Pale"},
                                                            {"dark", Shade::Dark, "Deep"}};
vesk::typed::FixedSet<shade_names> vesk_value_type(vesk::typed::ValueTag<Shade>);

struct Draw {
  std::optional<std::pair<unsigned, unsigned>> size{};
  std::optional<std::pair<std::uint8_t, Shade>> fill{};
  std::vector<std::array<int, 3>> point{};
  std::optional<std::tuple<std::string, vesk::typed::Path, Shade>> link{};
  std::vector<std::string> labels{};
};

VESK_DECLARE(Draw) {
  static constexpr CommandText text{.name = "dr"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Draw, size).long_option().value_names(name_list<"W", "H">).help("Width and height"),
      VESK_ARG(Draw, fill).long_option().short_option('f').help("Opacity and shade"),
      VESK_ARG(Draw, point).long_option().short_option('p').value_names(name_list<"X", "Y", "Z">),
      VESK_ARG(Draw, link).long_option().value_names(name_list<"NAME", "FILE">),
      VESK_ARG(Draw, labels),
  };
};

}  // namespace fixed_size

namespace {

using fixed_size::Draw;

// The record's rendering, or the error's kind and its message up to the
// usage.
std::string outcome(std::initializer_list<std::string_view> words) {
  std::vector<std::string_view> line{"dr"};
  line.insert(line.end(), words);
  const auto parsed = vesk::typed::parse<Draw>(line, vesk::argparse::empty_environment());
  if (parsed) return vesk::typed::to_string(parsed.value());
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nUsage"));
}

// The same line through the match result, which checks each word by its
// argument's descriptions, and its conversion.
std::string converted(std::initializer_list<std::string_view> words) {
  std::vector<std::string_view> line{"dr"};
  line.insert(line.end(), words);
  auto matches = vesk::argparse::parse(vesk::typed::command_tree<Draw>(), line, vesk::argparse::empty_environment());
  if (!matches) {
    const std::string message = matches.error().message();
    return std::string(vesk::argparse::kind_name(matches.error().kind())) + ": " +
           message.substr(0, message.find("\n\nUsage"));
  }
  const auto record = vesk::typed::from_matches<Draw>(matches.value());
  return record ? vesk::typed::to_string(record.value()) : "refused";
}

struct Row {
  std::initializer_list<std::string_view> words;
  std::string_view expected;
};

TEST(FixedSize, EachWordIsReadByItsOwnType) {
  constexpr std::string_view none = "size: None, fill: None, point: [], link: None, labels: []";
  const Row rows[] = {
      {{"--size", "3", "4", "a"}, R"(Draw { size: Some((3, 4)), fill: None, point: [], link: None, labels: ["a"] })"},
      {{"--fill=9", "dark"}, "Draw { size: None, fill: Some((9, dark)), point: [], link: None, labels: [] }"},
      {{"-f9", "light"}, "Draw { size: None, fill: Some((9, light)), point: [], link: None, labels: [] }"},
      // Each word's dash rule is its own: a signed element takes `-2`.
      {{"-p", "1", "-2", "3", "--point", "-4", "5", "-6"},
       "Draw { size: None, fill: None, point: [[1, -2, 3], [-4, 5, -6]], link: None, labels: [] }"},
      {{"--link", "home", "-", "dark"},
       R"(Draw { size: None, fill: None, point: [], link: Some(("home", "-", dark)), labels: [] })"},
      {{"--size", "3", "4", "--size", "5", "6"},
       "ExcessValues: error: the argument '--size <W> <H>' cannot be used multiple times"},
      // Refused at its word, named by its value.
      {{"--size", "3", "x"},
       "ValueRejected: error: invalid value 'x' for '<H>' of '--size <W> <H>': "
       "expected a whole number of decimal digits, without sign"},
      {{"--fill", "300", "dark"},
       "ValueRejected: error: invalid value '300' for '<FILL>' of '--fill <FILL> <FILL>': not in 0..=255"},
      {{"--fill", "9", "drak"},
       "ValueNotAllowed: error: invalid value 'drak' for '<FILL>' of '--fill <FILL> <FILL>'\n"
       "  [possible values: light, dark]\n\n  tip: a similar value exists: 'dark'"},
      {{"-p", "1", "2", "x"},
       "ValueRejected: error: invalid value 'x' for '<Z>' of '--point <X> <Y> <Z>': "
       "expected a whole number of decimal digits, with an optional minus sign"},
      // Too few words; a word read as an option is none of them, but a
      // negative number is the value its type refuses.
      {{"--size", "3"}, "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided"},
      {{"--size", "3", "-4"},
       "ValueRejected: error: invalid value '-4' for '<H>' of '--size <W> <H>': "
       "expected a whole number of decimal digits, without sign"},
      {{"--size", "-3", "4"},
       "ValueRejected: error: invalid value '-3' for '<W>' of '--size <W> <H>': "
       "expected a whole number of decimal digits, without sign"},
      {{"--size", "3", "-x"}, "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided"},
      {{"--size", "3", "--4"},
       "ValueRejected: error: invalid value '--4' for '<H>' of '--size <W> <H>': "
       "expected a whole number of decimal digits, without sign"},
      {{"-p", "1", "-inf", "3"},
       "ValueRejected: error: invalid value '-inf' for '<Y>' of '--point <X> <Y> <Z>': "
       "expected a whole number of decimal digits, with an optional minus sign"},
      {{"-p", "1", "2", "--", "3"},
       "ValueCountMismatch: error: 3 values required by '--point <X> <Y> <Z>'; only 2 were provided"},
  };
  for (const Row& row : rows) {
    std::string line;
    for (std::string_view word : row.words) (line += word) += ' ';
    EXPECT_EQ(outcome(row.words), row.expected) << line;
    // The match result takes or refuses the same words, and converts to the
    // same record.
    EXPECT_EQ(converted(row.words), row.expected) << line;
  }
  EXPECT_EQ(outcome({}), std::string("Draw { ") + std::string(none) + " }");
}

std::string offered(std::initializer_list<std::string_view> words, std::string_view current,
                    vesk::argparse::Slot* slot = nullptr) {
  const std::vector<std::string_view> line(words);
  const auto completion = vesk::argparse::complete(vesk::typed::command_tree<Draw>(), line, current);
  if (slot != nullptr) *slot = completion.slot;
  std::string texts;
  for (const auto& candidate : completion.candidates) (texts += candidate.text) += ' ';
  return texts;
}

TEST(FixedSize, CompletionOffersWhatThePositionOffers) {
  using vesk::argparse::Slot;
  Slot slot{};
  EXPECT_EQ(offered({"dr", "--link"}, "", &slot), "");
  EXPECT_EQ(slot, Slot::Free);
  EXPECT_EQ(offered({"dr", "--link", "home"}, "", &slot), "");
  EXPECT_EQ(slot, Slot::Path);
  EXPECT_EQ(offered({"dr", "--link", "home", "a"}, "", &slot), "light dark ");
  EXPECT_EQ(slot, Slot::Names);
  EXPECT_EQ(offered({"dr", "--fill=3"}, "d"), "dark ");
  // Every word is taken: what follows may be an option.
  EXPECT_EQ(offered({"dr", "--fill", "3", "dark"}, "--si"), "--size ");
  // A word read as an option is no value of a position that takes none.
  EXPECT_EQ(offered({"dr", "--size", "3"}, "-", &slot), "");
}

TEST(FixedSize, HelpAndTheManualPageShowEachValueName) {
  const vesk::argparse::Command root = vesk::typed::command_tree<Draw>();
  const std::string shown = vesk::argparse::render_help(vesk::argparse::CommandPath(root), "dr");
  for (std::string_view line : {"      --size <W> <H>               Width and height\n",
                                "  -f, --fill <FILL> <FILL>         Opacity and shade\n", "  -p, --point <X> <Y> <Z>\n",
                                "      --link <NAME> <FILE> <LINK>\n"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << shown;
  const std::string page = vesk::argparse::manual_page(root, {});
  EXPECT_NE(page.find(R"(\fB\-\-size\fR \fIW\fR \fIH\fR)"), std::string::npos) << page;
}

}  // namespace
