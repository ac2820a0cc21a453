// A program's own colour choice, known for a refused line as for a parsed
// one: what the words matched before the stop chose, else the choice's
// variable, else its default; auto where the stop is at the choice itself.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/environment.hpp>
#include <vesk/typed/colour.hpp>
#include <vesk/typed/parse.hpp>

namespace colours {

using vesk::typed::ColourChoice;

struct Mix {
  std::optional<std::uint8_t> parts{};
};

VESK_DECLARE(Mix) {
  static constexpr CommandText text{.about = "Mix the paints"};
  static constexpr auto fields = Fields{VESK_ARG(Mix, parts).long_option().help("How many parts")};
};

struct Paint {
  std::optional<ColourChoice> color{};
  std::optional<std::string> brush{};
  std::optional<std::variant<Mix>> command{};
};

VESK_DECLARE(Paint) {
  static constexpr CommandText text{.about = "Paint", .version = "1.0", .response_files = true};
  static constexpr auto fields = Fields{
      VESK_ARG(Paint, color).long_option().global().env("PAINT_COLOR").value_name("WHEN").help("When to colour"),
      VESK_ARG(Paint, brush).long_option().help("The brush"),
      VESK_SUBCOMMANDS(Paint, command),
  };
};

// A choice with a default, and no variable.
struct Sketch {
  std::optional<ColourChoice> color{};
  bool fine = false;
};

VESK_DECLARE(Sketch) {
  static constexpr CommandText text{.about = "Sketch"};
  static constexpr auto fields = Fields{
      VESK_ARG(Sketch, color).long_option().default_value("never").help("When to colour"),
      VESK_ARG(Sketch, fine).long_option().help("Fine lines"),
  };
};

}  // namespace colours

namespace {

using colours::ColourChoice;
using Variables = std::vector<std::pair<std::string, std::string>>;

// The choice a line makes, and whether it parsed.
template <class Root>
std::pair<ColourChoice, bool> choice_of(std::vector<std::string> words, const Variables& variables) {
  words.insert(words.begin(), "paint");
  vesk::argparse::VariableList env({});
  for (const auto& [name, value] : variables) env.set(name, value);
  ColourChoice colour = ColourChoice::Always;  // overwritten whatever the line
  const auto parsed = vesk::typed::parse<Root>(std::span<const std::string>(words), env, nullptr, &colour);
  return {colour, parsed.ok()};
}

struct Row {
  std::vector<std::string> words;  // after the program's name
  Variables variables;
  ColourChoice expected;
  bool parses;
};

std::string word(ColourChoice colour) {
  std::string out;
  vesk::typed::ValueTypeOf<ColourChoice>::render(out, colour);
  return out;
}

void expect_rows(std::span<const Row> rows, auto choice) {
  for (const Row& row : rows) {
    const auto [colour, parsed] = choice(row.words, row.variables);
    EXPECT_EQ(word(colour), word(row.expected))
        << testing::PrintToString(row.words) << testing::PrintToString(row.variables);
    EXPECT_EQ(parsed, row.parses) << testing::PrintToString(row.words);
  }
}

TEST(ColourChoice, OfARefusedLineIsWhatTheWordsBeforeTheStopChose) {
  const Variables never{{"PAINT_COLOR", "never"}};
  const Row rows[] = {
      // Help, the version and errors after the choice are shown by it.
      {{"--color=never", "--help"}, {}, ColourChoice::Never, false},
      {{"--color=never", "--version"}, {}, ColourChoice::Never, false},
      {{"--color=always", "--bogus"}, never, ColourChoice::Always, false},
      {{"--color=never", "help", "mix"}, {}, ColourChoice::Never, false},
      // Help is shown by a choice after its request too, the last one read,
      // with or without `=`, below a subcommand too; not after `--`.
      {{"--help", "--color=never"}, {{"CLICOLOR_FORCE", "1"}}, ColourChoice::Never, false},
      {{"--color=always", "--help", "--color=never"}, {}, ColourChoice::Never, false},
      {{"-h", "--color", "always", "--color=never", "--color=sometimes"}, {}, ColourChoice::Never, false},
      {{"mix", "--help", "--color=always"}, never, ColourChoice::Always, false},
      {{"mix", "--help", "--", "--color=always"}, never, ColourChoice::Never, false},
      {{"--help", "--bogus", "--color"}, never, ColourChoice::Never, false},
      // Below a subcommand, the choice given above it or there.
      {{"--color=never", "mix", "--bogus"}, {}, ColourChoice::Never, false},
      {{"mix", "--color=never", "--parts=x"}, {}, ColourChoice::Never, false},
      // Past the stop nothing is read: the variable decides, else auto.
      {{"--bogus", "--color=never"}, {}, ColourChoice::Auto, false},
      {{"mix", "--bogus", "--color=always"}, never, ColourChoice::Never, false},
      {{"--brush"}, never, ColourChoice::Never, false},
      {{"--brush=b", "--bogus"}, {{"PAINT_COLOR", ""}}, ColourChoice::Auto, false},
      // The choice itself refused: its word, its variable's, it given twice.
      {{"--color=sometimes", "--help"}, never, ColourChoice::Auto, false},
      {{"--color"}, never, ColourChoice::Auto, false},
      {{"--color=never", "--color=never"}, {}, ColourChoice::Auto, false},
      {{"mix"}, {{"PAINT_COLOR", "sometimes"}}, ColourChoice::Auto, false},
      {{"--bogus"}, {{"PAINT_COLOR", "sometimes"}}, ColourChoice::Auto, false},
      // A line that parses: the record's.
      {{"mix"}, {}, ColourChoice::Auto, true},
      {{"mix"}, never, ColourChoice::Never, true},
      {{"--color=always", "mix", "--parts=2"}, never, ColourChoice::Always, true},
      {{"mix", "--color=auto"}, never, ColourChoice::Auto, true},
  };
  expect_rows(rows, choice_of<colours::Paint>);
}

TEST(ColourChoice, FallsBackOnItsDefault) {
  const Row rows[] = {
      {{"--bogus"}, {}, ColourChoice::Never, false},
      {{"--color=always", "--bogus"}, {}, ColourChoice::Always, false},
      {{"--fine=x"}, {}, ColourChoice::Never, false},
      {{}, {}, ColourChoice::Never, true},
  };
  expect_rows(rows, choice_of<colours::Sketch>);
  // A program without a choice makes none.
  const Row without[] = {{{"--bogus"}, {}, ColourChoice::Auto, false}, {{"--parts=1"}, {}, ColourChoice::Auto, true}};
  expect_rows(without, choice_of<colours::Mix>);
}

// The words of an argument file are matched as typed ones; where a file
// cannot be read, the words before it choose.
TEST(ColourChoice, FromAnArgumentFile) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "vesk-colour-choice";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "args", std::ios::binary) << "--color=never\n--bogus\n";
  const std::string file = std::string("@").append((folder / "args").string());
  const std::string missing = std::string("@").append((folder / "missing").string());
  const Row rows[] = {
      {{file}, {}, ColourChoice::Never, false},
      {{"--color=always", file}, {}, ColourChoice::Auto, false},
      {{missing}, {}, ColourChoice::Auto, false},
      {{"--color=always", missing}, {{"PAINT_COLOR", "never"}}, ColourChoice::Always, false},
      {{"--brush=b", missing, "--color=always"}, {{"PAINT_COLOR", "never"}}, ColourChoice::Never, false},
  };
  expect_rows(rows, choice_of<colours::Paint>);
  std::filesystem::remove_all(folder);
}

}  // namespace
