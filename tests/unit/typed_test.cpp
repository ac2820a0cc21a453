// The typed layer on a grammar of its own, outside any namespace of the
// library: names and their overrides, a root with options, shared
// declarations, signed numbers from the word to the rendering.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

namespace tally {

struct Add {
  std::optional<std::int64_t> amount{};
  std::uint32_t times = 0;
  std::optional<std::string> note_text{};
  bool dry_run = false;
};
struct Reset {
  bool dry_run = false;
  std::vector<std::string> keys{};
};
using Commands = std::variant<Add, Reset>;
struct Tally {
  std::optional<std::string> file{};
  std::optional<Commands> command{};
};

inline constexpr auto dry_run = vesk::typed::shared_arg.long_option().help("Change nothing");

VESK_DECLARE(Tally) {
  static constexpr CommandText text{.about = "Keeps a tally", .name = "tally"};
  static constexpr auto fields =
      std::tuple{VESK_ARG(Tally, file).short_option('f').value_name("PATH"), VESK_SUBCOMMANDS(Tally, command)};
};
VESK_DECLARE(Add) {
  static constexpr CommandText text{.about = "Add to it", .name = "plus"};
  static constexpr auto fields = Fields{
      VESK_ARG(Add, amount).long_option(),
      VESK_ARG(Add, times).default_value("1"),
      VESK_ARG(Add, note_text).long_option("note"),
      VESK_ARG(Add, dry_run).like(dry_run),
  };
};
VESK_DECLARE(Reset) {
  static constexpr CommandText text{.about = "Start again"};
  static constexpr auto fields = Fields{VESK_ARG(Reset, dry_run).like(dry_run), VESK_ARG(Reset, keys)};
};

}  // namespace tally

namespace {

std::string parsed(std::initializer_list<std::string_view> words) {
  const auto result = vesk::typed::parse<tally::Tally>(words);
  return result ? vesk::typed::to_string(result.value()) : result.error().message();
}

TEST(Typed, RecordsComeFromTheirDeclarations) {
  EXPECT_EQ(
      parsed({"tally", "plus", "--amount", "-5", "3"}),
      R"(Tally { file: None, command: Some(Add { amount: Some(-5), times: 3, note_text: None, dry_run: false }) })");
  EXPECT_EQ(
      parsed({"tally", "-f", "t.txt", "plus", "--note=hi", "--dry-run"}),
      R"(Tally { file: Some("t.txt"), command: Some(Add { amount: None, times: 1, note_text: Some("hi"), dry_run: true }) })");
  EXPECT_EQ(parsed({"tally", "reset", "a", "b"}),
            R"(Tally { file: None, command: Some(Reset { dry_run: false, keys: ["a", "b"] }) })");
  // The root needs no subcommand: none given leaves the set empty.
  EXPECT_EQ(parsed({"tally", "--file", "x"}), R"(Tally { file: Some("x"), command: None })");
}

TEST(Typed, NamesFollowIdentifiersUnlessGiven) {
  const vesk::argparse::Command root = vesk::typed::command_tree<tally::Tally>();
  ASSERT_EQ(root.name(), "tally");
  const vesk::argparse::Command add = root.subcommands()[0];
  EXPECT_EQ(add.name(), "plus");
  EXPECT_EQ(add.args()[0].long_name(), "amount");
  EXPECT_EQ(add.args()[0].value_name(), "AMOUNT");
  EXPECT_TRUE(add.args()[1].is_positional());
  EXPECT_EQ(add.args()[2].long_name(), "note");
  EXPECT_EQ(add.args()[2].id(), "note_text");
  EXPECT_EQ(root.args()[0].value_name(), "PATH");
  EXPECT_EQ(root.args()[0].short_name(), 'f');
  // The shared declaration is the same argument in both commands.
  const vesk::argparse::Command reset = root.subcommands()[1];
  EXPECT_EQ(add.args()[3].help(), "Change nothing");
  EXPECT_EQ(reset.args()[0].help(), "Change nothing");
  EXPECT_EQ(reset.args()[0].long_name(), "dry-run");
}

// A signed field never goes through the unsigned path: -5 stays -5.
TEST(Typed, SignedNumbersStaySigned) {
  std::string out;
  vesk::typed::render_value(out, std::optional<std::int64_t>(-5));
  EXPECT_EQ(out, "Some(-5)");
  EXPECT_EQ(
      parsed({"tally", "plus", "--amount", "-9223372036854775808", "0"}).find("amount: Some(-9223372036854775808)") !=
          std::string::npos,
      true);
  // An unsigned positional takes no minus: -5 is an option there, and after
  // `--` a value its type refuses.
  EXPECT_NE(parsed({"tally", "plus", "-5"}).find("unexpected argument '-5' found"), std::string::npos);
  EXPECT_NE(parsed({"tally", "plus", "--", "-5"}).find("invalid value '-5' for '[TIMES]'"), std::string::npos);
}

}  // namespace
