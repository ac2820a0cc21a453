// The one-line rendering of records, and the escaping of texts in it.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include <vesk/cli/render.hpp>

namespace {

using namespace vesk::cli;

// Goes through the rendering of a value, so the expected texts include the surrounding quotes.
std::string text(std::string_view value) { return render_value_to_string(value); }

TEST(RenderText, EscapesWhatAReaderCouldNotSee) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"\\now\n", R"("say \"hi\"\\now\n")"},
      {std::string_view("nul\0end", 7), R"("nul\0end")"},
      {"tab\tcr\r", R"("tab\tcr\r")"},
      {"it's", R"("it's")"},
      {"\x1b[31m", R"("\u{1b}[31m")"},
      {"\x7f", R"("\u{7f}")"},
      {"a\u0301", R"("a\u{301}")"},             // combining acute accent: Grapheme_Extend
      {"no\u00a0break", R"("no\u{a0}break")"},  // no-break space: Zs
      {"zero\u200bwidth", R"("zero\u{200b}width")"},
      {"line\u2028sep", R"("line\u{2028}sep")"},
      {"\u00ad", R"("\u{ad}")"},          // soft hyphen: Cf
      {"\ue000", R"("\u{e000}")"},        // private use: Co
      {"\U000e0001", R"("\u{e0001}")"},   // language tag: Cf
      {"\U0010ffff", R"("\u{10ffff}")"},  // noncharacter: Cn
      {"\u0378", R"("\u{378}")"},         // unassigned: Cn
      {"Ж日本語 é", "\"Ж日本語 é\""},     // letters of other scripts stay as they are
      {"\u2014\u2192", "\"\u2014\u2192\""},
      {"\U0001F600", "\"\U0001F600\""},
  };
  for (const auto& [value, expected] : rows) EXPECT_EQ(text(value), expected) << expected;
}

// Absent and empty must stay apart: None for no text, Some("") for an empty one. The largest
// uint64 shows that numbers are written in full, with no loss through a signed or floating-point
// type.
TEST(RenderValue, EachKindHasItsForm) {
  EXPECT_EQ(render_value_to_string(std::optional<std::string>()), "None");
  EXPECT_EQ(render_value_to_string(std::optional<std::string>("")), R"(Some(""))");
  EXPECT_EQ(render_value_to_string(true), "true");
  EXPECT_EQ(render_value_to_string(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(render_value_to_string(std::uint64_t{0}), "0");
  EXPECT_EQ(render_value_to_string(std::numeric_limits<std::uint32_t>::max()), "4294967295");
  EXPECT_EQ(render_value_to_string(std::optional<std::uint64_t>(60)), "Some(60)");
  EXPECT_EQ(render_value_to_string(std::optional<std::uint64_t>()), "None");
  EXPECT_EQ(render_value_to_string(std::vector<std::string>{}), "[]");
  EXPECT_EQ(render_value_to_string(std::vector<std::string>{"a"}), R"(["a"])");
  EXPECT_EQ(render_value_to_string(std::vector<std::string>{"a", "b\"c"}), R"(["a", "b\"c"])");
  EXPECT_EQ(render_value_to_string(std::optional<Path>(Path{"dir/body.txt"})), R"(Some("dir/body.txt"))");
  // A path may hold bytes that are not UTF-8; they show as \x escapes.
  EXPECT_EQ(render_value_to_string(Path{"a\xff\xc3"}), R"("a\xff\xc3")");
}

// A command without fields is its bare name; one with fields lists them in braces, including those
// left at their defaults, such as pulse_psyche: false. A nested command appears as the field named
// command.
TEST(RenderCommand, VariantsRenderByShape) {
  EXPECT_EQ(to_string(Commands(commands::DrelSetup{})), "DrelSetup");
  EXPECT_EQ(to_string(Commands(commands::Ring{.target = "target", .from = "from"})),
            R"(Ring { target: "target", from: Some("from") })");
  EXPECT_EQ(to_string(Commands(commands::Live{live_commands::Start{.id = "doyle", .period = 60}})),
            R"(Live { command: Start { id: "doyle", period: Some(60), pulse_psyche: false } })");
  EXPECT_EQ(to_string(Commands(commands::Live{live_commands::ListPsyches{}})), "Live { command: ListPsyches }");
  EXPECT_EQ(to_string(Commands(commands::Stop{.id = "x"})), R"(Stop { id: Some("x"), all: false })");
  // The Stop of the live commands is a type of its own but renders just like the top-level one
  // above; only the enclosing Live { command: ... } would tell them apart.
  EXPECT_EQ(to_string(LiveCommands(live_commands::Stop{.id = "x"})), R"(Stop { id: Some("x"), all: false })");
  EXPECT_EQ(to_string(Commands(commands::NewAlarm{.self_id = "me", .time_spec = "5m"})),
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })");
  // The value of gen is the largest uint32, which must not come out as -1.
  EXPECT_EQ(to_string(Commands(commands::PsycheWrapper{
                .self_id = "d", .period = 480, .gen = 4294967295U, .session_name = "w", .pulse_psyche = "0"})),
            R"(PsycheWrapper { self_id: "d", period: 480, gen: 4294967295, session_name: "w", pulse_psyche: "0" })");
}

// The function render adds to the end of the string it is given and must not clear it, so callers
// can build a message around a record without a temporary.
TEST(RenderCommand, AppendsToWhatIsBeingComposed) {
  std::string message = "expected Ring, got ";
  render(message, Commands(commands::Whoami{}));
  EXPECT_EQ(message, "expected Ring, got Whoami");
}

}  // namespace
