// The conformance cases' checks, fed deliberately wrong values: each must
// stop with exactly its message form, at the position of the check.
#include "cli_parse/checks.hpp"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace cli_parse;

// Runs the check and returns a copy of the exception it stopped with, so that a test can compare
// message, file and line after the handler has ended. A check that returns normally records a
// non-fatal failure and gives back a default value, so the caller's own comparisons still run.
case_runner::CaseStopped stopped(const std::function<void()>& check) {
  try {
    check();
  } catch (case_runner::CaseStopped& stop) {
    return stop;
  }
  ADD_FAILURE() << "the check did not stop";
  return {};
}

TEST(CaseChecks, ARefusedParseShowsTheError) {
  const auto stop = stopped([] { (void)PARSE("vesk", "foobar"); });
  // `rfind` with position 0 can match only at the start, so a result of 0 means "begins with".
  // Just the first line of the error is pinned, and its line break is expected escaped, as a
  // backslash and an `n`.
  EXPECT_EQ(stop.message.rfind("expected a successful parse, got ParseError { kind: UnrecognizedCommand, message: "
                               "\"error: unrecognized subcommand 'foobar'\\n",
                               0),
            0U)
      << stop.message;
  EXPECT_STREQ(stop.file, __FILE__);
}

TEST(CaseChecks, AMissingCommandIsNamed) {
  const auto stop = stopped([] { (void)COMMAND(Cli{}); });
  EXPECT_EQ(stop.message, "expected a command, got none");
}

TEST(CaseChecks, AWrongVariantShowsTheLabelAndTheRendering) {
  const Commands ring = commands::Ring{.target = "target", .from = "from"};
  // The label is repeated word for word, the part in parentheses included, while the text after
  // "got" is rendered from the value really held.
  EXPECT_EQ(stopped([&] { (void)EXPECT_VARIANT(commands::Send, ring, "Send (via deliver alias)"); }).message,
            R"(expected Send (via deliver alias), got Ring { target: "target", from: Some("from") })");

  const Commands live_stop = commands::Live{live_commands::Stop{.all = true}};
  EXPECT_EQ(stopped([&] { (void)EXPECT_LIVE(live_commands::Start, live_stop, "Live Start"); }).message,
            "expected Live Start, got Live { command: Stop { id: None, all: true } }");
  // A command that is not Live at all fails in the same form as a wrong command under Live, with
  // the outer command rendered.
  EXPECT_EQ(stopped([&] { (void)EXPECT_LIVE(live_commands::Start, ring, "Live Start"); }).message,
            R"(expected Live Start, got Ring { target: "target", from: Some("from") })");

  // Both sides are a Live List and differ only in `here`, so this stop shows that field values are
  // compared, not just the kind of command.
  const Commands live_list = commands::Live{live_commands::List{.here = true}};
  EXPECT_EQ(
      stopped([&] { EXPECT_LIVE_SHAPE(live_list, live_commands::List{}, "Live List"); }).message,
      "expected Live List, got Live { command: List { all: false, offline: false, here: true, verbose: false } }");
}

TEST(CaseChecks, EqualityFailuresShowBothSidesRendered) {
  const std::string id = "testid";
  EXPECT_EQ(stopped([&] { REQUIRE_EQ(id, "other"); }).message,
            "assertion `left == right` failed\n  left: \"testid\"\n right: \"other\"");
  const std::optional<std::string> absent;
  // The plain word on the right is rendered as `Some("from")`, in the form of the optional it is
  // compared with.
  EXPECT_EQ(stopped([&] { REQUIRE_EQ(absent, "from"); }).message,
            "assertion `left == right` failed\n  left: None\n right: Some(\"from\")");
  const std::optional<std::uint64_t> period = 60;
  EXPECT_EQ(stopped([&] { REQUIRE_EQ(period, std::nullopt); }).message,
            "assertion `left == right` failed\n  left: Some(60)\n right: None");
  const std::uint64_t timeout = 250;
  EXPECT_EQ(stopped([&] { REQUIRE_EQ(timeout, 500U); }).message,
            "assertion `left == right` failed\n  left: 250\n right: 500");
  const std::vector<std::string> message{"extra", "work"};
  EXPECT_EQ(stopped([&] {
              // Braces do not shield commas from the preprocessor, so this list reaches the macro
              // as several arguments that it has to join again.
              REQUIRE_EQ(message, {"extra", "work", "done"});
            }).message,
            "assertion `left == right` failed\n  left: [\"extra\", \"work\"]\n right: [\"extra\", \"work\", \"done\"]");
}

TEST(CaseChecks, TruthChecksRepeatTheCheckOrTheirOwnMessage) {
  const bool deferred = true;
  const bool setup = false;
  // The message quotes the expression as it is spelled here, so renaming the variable changes the
  // expected text too.
  EXPECT_EQ(stopped([&] { REQUIRE(!deferred); }).message, "assertion failed: !deferred");
  EXPECT_EQ(stopped([&] { REQUIRE(setup); }).message, "assertion failed: setup");
  EXPECT_EQ(stopped([&] { REQUIRE_MSG(setup, "--pulse-psyche must parse to true"); }).message,
            "--pulse-psyche must parse to true");
}

TEST(CaseChecks, StopAtTheLineOfTheFailingCheck) {
  const bool flag = false;
  // The check must stay on the very next line: anything put between the two, even a comment, makes
  // the expected number wrong.
  const int line = __LINE__ + 1;
  const auto stop = stopped([&] { REQUIRE(flag); });
  EXPECT_EQ(stop.line, line);
  EXPECT_STREQ(stop.file, __FILE__);
}

TEST(CaseChecks, PassingChecksDoNotStop) {
  const Cli cli = PARSE("vesk", "ring", "target");
  const auto& ring = EXPECT_VARIANT(commands::Ring, COMMAND(cli), "Ring");
  REQUIRE_EQ(ring.target, "target");
  REQUIRE_EQ(ring.from, std::nullopt);
  REQUIRE(ring.target == "target");
}

}  // namespace
