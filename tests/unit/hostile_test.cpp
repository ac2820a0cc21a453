// Command lines nobody types on purpose: bytes that are not text in every
// position, huge words and word counts, numbers at and past their bounds,
// separators anywhere. Each gets the right typed error or a correct record.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/utf8.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

#include "support/parse_invariants.hpp"
#include "unit/outcome_rows.hpp"

namespace {

using vesk::argparse::Arg;
using vesk::argparse::Command;
using vesk::argparse::Refusal;
using vesk::argparse::ValueHint;
using vesk::cli::ParseErrorKind;

constexpr std::string_view not_text = "bad\xff\xfe";

std::string valid_value(Arg arg) { return arg.value().check("x").refused() ? "1" : "x"; }

bool takes_text(Arg arg) { return arg.value().check(not_text).reason == Refusal::Reason::NotText; }

// The shortest valid command line for `commands`, with `target` given
// `value` (a positional gets every positional before it filled).
std::vector<std::string> line_with(const std::vector<Command>& commands, Arg target, std::string_view value) {
  std::vector<std::string> words{"vesk"};
  for (Command command : commands) words.emplace_back(command.name());
  bool target_reached = false;
  for (Arg arg : commands.back().args()) {
    const bool is_target = arg == target;
    if (arg.is_positional() && !target_reached) {
      words.push_back(is_target ? std::string(value) : valid_value(arg));
    } else if (is_target || arg.required()) {
      std::string option = "--";
      option += arg.long_name();
      option += '=';
      option += is_target ? std::string(value) : valid_value(arg);
      words.push_back(std::move(option));
    }
    if (is_target) target_reached = true;
  }
  return words;
}

template <class Visit>
void for_each_argument(Visit visit) {
  // Built-ins take no value, and `help` takes command names.
  const auto declared = [](Arg arg) { return !arg.is_builtin(); };
  for (Command command : vesk::cli::build_command_tree().subcommands()) {
    if (command.is_help_command()) continue;
    for (Arg arg : command.args())
      if (declared(arg)) visit(std::vector{command}, arg);
    for (Command sub : command.subcommands()) {
      if (sub.is_help_command()) continue;
      for (Arg arg : sub.args())
        if (declared(arg)) visit(std::vector{command, sub}, arg);
    }
  }
}

// `w` and the number: the words of the long command lines below.
std::string numbered_word(int number) {
  std::string word = "w";
  word += std::to_string(number);
  return word;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += word;
    out += ' ';
  }
  return out;
}

TEST(HostileInput, BytesThatAreNotTextAreRefusedInEveryTextPosition) {
  int text_positions = 0;
  for_each_argument([&](const std::vector<Command>& commands, Arg arg) {
    if (arg.is_flag() || !takes_text(arg)) return;
    ++text_positions;
    const auto words = line_with(commands, arg, not_text);
    const auto parsed = vesk::cli::parse_command_line(words);
    ASSERT_FALSE(parsed.ok()) << joined(words);
    EXPECT_EQ(parsed.error().kind(), ParseErrorKind::InvalidText) << joined(words);
    EXPECT_TRUE(vesk::argparse::is_valid_utf8(parsed.error().message())) << joined(words);
  });
  EXPECT_GT(text_positions, 50);
}

TEST(HostileInput, APathTakesAnyBytesAndRendersThemReadably) {
  int path_positions = 0;
  for_each_argument([&](const std::vector<Command>& commands, Arg arg) {
    if (arg.value().hint != ValueHint::Path) return;
    ++path_positions;
    const auto words = line_with(commands, arg, not_text);
    const auto parsed = vesk::cli::parse_command_line(words);
    ASSERT_TRUE(parsed.ok()) << joined(words) << "\n" << parsed.error().message();
    const std::string rendering = vesk::cli::to_string(*parsed.value().command);
    EXPECT_NE(rendering.find(R"(Some("bad\xff\xfe"))"), std::string::npos) << rendering;
    EXPECT_TRUE(vesk::argparse::is_valid_utf8(rendering));
  });
  EXPECT_EQ(path_positions, 1);
}

TEST(HostileInput, AProgramNameThatIsNotTextIsReplacedInMessages) {
  const std::string_view words[] = {"/opt/\xff\xfe", "foobar"};
  const auto parsed = vesk::cli::parse_command_line(words);
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error().message().find("Usage: vesk [COMMAND]"), std::string::npos);
  EXPECT_TRUE(vesk::argparse::is_valid_utf8(parsed.error().message()));
  const std::string_view with_help[] = {"\xff", "--help"};
  EXPECT_TRUE(vesk::argparse::is_valid_utf8(vesk::cli::parse_command_line(with_help).error().message()));
}

TEST(HostileInput, AHundredThousandWordsAfterATrailingList) {
  std::vector<std::string> words{"vesk", "live", "amend-signoff", "doyle"};
  // Once the list holds a word, words that look like options are words too.
  for (int i = 0; i < 100000; ++i) words.push_back(i % 3 == 1 ? "--all" : numbered_word(i));
  const auto parsed = vesk::cli::parse_command_line(words);
  ASSERT_TRUE(parsed.ok());
  const auto& live = std::get<vesk::cli::commands::Live>(*parsed.value().command);
  const auto& amend = std::get<vesk::cli::live_commands::AmendSignoff>(live.command);
  ASSERT_EQ(amend.message.size(), 100000U);
  EXPECT_EQ(amend.message[0], "w0");
  EXPECT_EQ(amend.message[1], "--all");
  EXPECT_EQ(amend.message.back(), "w99999");
}

TEST(HostileInput, AHundredThousandWordsAfterACommandThatTakesNone) {
  std::vector<std::string> words{"vesk", "hook-check"};
  for (int i = 0; i < 100000; ++i) words.push_back(numbered_word(i));
  const auto parsed = vesk::cli::parse_command_line(words);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().kind(), ParseErrorKind::UnexpectedArgument);
  EXPECT_EQ(parsed.error().word(), "w0");
}

TEST(HostileInput, AMegabyteWordIsKeptWholeAndShownShort) {
  const std::string huge(1 << 20, 'a');
  const auto parsed = vesk::cli::parse_command_line({"vesk", "setup", huge});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(std::get<vesk::cli::commands::Setup>(*parsed.value().command).id, huge);

  const std::string huge_invalid = huge + "\xff";
  const auto refused = vesk::cli::parse_command_line({"vesk", "setup", huge_invalid});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind(), ParseErrorKind::InvalidText);
  EXPECT_LT(refused.error().message().size(), 1000U);
}

TEST(HostileInput, NumbersSeparatorsAndRepeatedOptions) {
  const OutcomeRow rows[] = {
      // Numbers: decimal digits only, leading zeros allowed, within the kind's range.
      {{"live", "pulse-wait", "007"}, "Live { command: PulseWait { seconds: 7 } }"},
      {{"live", "pulse-wait", "18446744073709551615"}, "Live { command: PulseWait { seconds: 18446744073709551615 } }"},
      {{"live", "pulse-wait", "18446744073709551616"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "99999999999999999999999"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "+5"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "-5"}, ParseErrorKind::UnexpectedArgument},
      {{"live", "pulse-wait", "--", "-5"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", " 5"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "5 "}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "0x10"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "1e3"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", "\u0663"}, ParseErrorKind::ValueRejected},
      {{"live", "pulse-wait", ""}, ParseErrorKind::ValueRejected},
      {{"live", "start", "d", "--period=-1"}, ParseErrorKind::ValueRejected},
      {{"live", "start", "d", "--period", "-1"}, ParseErrorKind::ValueRejected},
      {{"live", "start", "d", "--period="}, ParseErrorKind::ValueRejected},
      {{"_psyche-wrapper", "d", "1", "00004294967295", "w"},
       R"(PsycheWrapper { self_id: "d", period: 1, gen: 4294967295, session_name: "w", pulse_psyche: "0" })"},
      {{"_psyche-wrapper", "d", "1", "4294967296", "w"}, ParseErrorKind::ValueRejected},
      // `--` and a lone `-`.
      {{"setup", "-"}, R"(Setup { id: "-", mode: "listen" })"},
      {{"setup", "-", "-"}, R"(Setup { id: "-", mode: "-" })"},
      {{"setup", "--", "--"}, R"(Setup { id: "--", mode: "listen" })"},
      {{"send", "--", "-t", "--deferred"},
       R"(Send { target: "-t", from: Some("--deferred"), reply_to: None, deferred: false })"},
      {{"send", "t", "--", "--deferred", "x"}, ParseErrorKind::UnexpectedArgument},
      {{"send", "--reply-to", "-", "t"}, R"(Send { target: "t", from: None, reply_to: Some("-"), deferred: false })"},
      {{"send", "--reply-to", "--", "t"}, ParseErrorKind::InsufficientValues},
      {{"send", "--reply-to=--", "t"}, R"(Send { target: "t", from: None, reply_to: Some("--"), deferred: false })"},
      {{"--"}, "no command"},
      {{"-"}, ParseErrorKind::UnrecognizedCommand},
      {{"live", "-"}, ParseErrorKind::UnrecognizedCommand},
      {{"live", "--"}, ParseErrorKind::CommandMissing},
      {{"live", "--", "start"}, ParseErrorKind::UnexpectedArgument},
      {{"whoami", "--"}, "Whoami"},
      {{"whoami", "-"}, ParseErrorKind::UnexpectedArgument},
      {{"new-alarm", "me", "5m", "--", "--", "-"},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["--", "-"] })"},
      {{"live", "amend-signoff", "d", "x", "--"},
       R"(Live { command: AmendSignoff { self_id: "d", message: ["x", "--"] } })"},
      // Repeated options and `=` forms.
      {{"list", "--all", "--all"}, ParseErrorKind::ExcessValues},
      {{"live", "signoff", "d", "-m", "a", "--message", "b"}, ParseErrorKind::ExcessValues},
      {{"live", "signoff", "d", "--message=a=b"},
       R"(Live { command: Signoff { id: "d", has_psyche: None, message: Some("a=b") } })"},
      {{"live", "signoff", "d", "-m="},
       R"(Live { command: Signoff { id: "d", has_psyche: None, message: Some("") } })"},
      {{"poll", "id", "--session-id="},
       R"(Poll { id: "id", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some(""), pulse_interval: None, parent: None, once: false })"},
      {{"list", "--all="}, ParseErrorKind::ExcessValues},
      {{"list", "--="}, ParseErrorKind::UnexpectedArgument},
      {{"list", "---all"}, ParseErrorKind::UnexpectedArgument},
  };
  check_outcomes(rows);
}

// Words that could drive or deceive a terminal, one of each kind.
struct HostileWord {
  std::string_view what;
  std::string_view bytes;
};
constexpr HostileWord hostile_words[] = {
    {"C0 control", "x\x1a\x1ay"},
    {"escape sequence", "x\x1b]0;title\x07y"},
    {"delete", "x\x7fy"},
    {"NUL", std::string_view("x\0y", 3)},
    {"C1 control (CSI)",
     "x\xc2\x9b"
     "31my"},
    {"right-to-left override", "x\xe2\x80\xaey"},
    {"zero-width space", "x\xe2\x80\x8by"},
    {"left-to-right isolate", "x\xe2\x81\xa6y"},
    {"line separator", "x\xe2\x80\xa8y"},
    {"paragraph separator", "x\xe2\x80\xa9y"},
    {"byte that is not UTF-8", "x\x91y"},
    {"truncated sequence", "x\xe2\x80"},
};

// Every place a message quotes a command-line word, with `{}` for the word.
constexpr std::string_view hostile_positions[][6] = {
    {"vesk", "{}"},                              // the refused word
    {"vesk", "s{}nd"},                           // near a command: a suggestion may follow
    {"vesk", "poll", "id", "-{}"},               // tip: to pass it as a value
    {"vesk", "poll", "id", "--timeout", "-{}"},  // tip: a value that begins with a dash
    {"vesk", "poll", "id", "--timeout", "{}"},   // an invalid number
    {"vesk", "poll", "id", "--once={}"},         // a value given to a flag
    {"vesk", "send", "t", "f", "{}"},            // a surplus positional
    {"{}", "sned"},                              // the program name in usage
    {"/bin/{}", "--help"},                       // the program name in help
    {"{}", "--version"},                         // the program name in the version
};

TEST(HostileInput, NoWordReachesTheTerminalRaw) {
  for (const HostileWord& word : hostile_words) {
    for (const auto& position : hostile_positions) {
      std::vector<std::string> words;
      for (std::string_view part : position) {
        if (part.empty()) break;
        std::string filled(part);
        if (const std::size_t at = filled.find("{}"); at != std::string::npos) filled.replace(at, 2, word.bytes);
        words.push_back(std::move(filled));
      }
      const auto parsed = vesk::cli::parse_command_line(words);
      ASSERT_FALSE(parsed.ok()) << word.what << " in " << position[1];
      const std::string message = parsed.error().message();
      EXPECT_EQ(parse_invariants::raw_terminal_control(message, true), "")
          << word.what << " in position '" << position[1] << "' reached the message raw:\n"
          << message;
    }
  }
}

TEST(HostileInput, MessagesShowEveryScriptAsItIsAndCutLongWordsBetweenCharacters) {
  // Letters, combining marks and symbols are text a reader can see.
  const std::string word = "s\xc3\xa9nd-\xe6\x97\xa5\xe6\x9c\xac-e\xcc\x81-\xf0\x9f\x98\x80";
  const auto shown = vesk::cli::parse_command_line({"vesk", word});
  ASSERT_FALSE(shown.ok());
  EXPECT_NE(shown.error().message().find("'" + word + "'"), std::string::npos) << shown.error().message();

  // 199 bytes then a two-byte letter: the letter would cross the 200-byte
  // limit, so it is left out whole.
  const std::string long_word = std::string(199, 'a') + "\xc3\xa9" + "tail";
  const auto cut = vesk::cli::parse_command_line({"vesk", long_word});
  ASSERT_FALSE(cut.ok());
  const std::string message = cut.error().message();
  EXPECT_TRUE(vesk::argparse::is_valid_utf8(message));
  EXPECT_NE(message.find("'" + std::string(199, 'a') + "...'"), std::string::npos) << message;
}

// Characters that show as nothing, or as something they are not, are
// escaped in messages too: default-ignorable code points, unassigned ones
// and noncharacters. A visible letter beside them passes.
TEST(HostileInput, MessagesEscapeInvisibleAndUnassignedCharacters) {
  const std::pair<std::string_view, std::string_view> characters[] = {
      {"\xCD\x8F", "\\u{34f}"},            // combining grapheme joiner
      {"\xE1\x85\x9F", "\\u{115f}"},       // Hangul choseong filler
      {"\xE1\x85\xA0", "\\u{1160}"},       // Hangul jungseong filler
      {"\xE1\x9E\xB4", "\\u{17b4}"},       // Khmer inherent vowel
      {"\xE1\xA0\x8B", "\\u{180b}"},       // Mongolian free variation selector
      {"\xE1\xA0\x8F", "\\u{180f}"},       // the last of them
      {"\xE3\x85\xA4", "\\u{3164}"},       // Hangul filler
      {"\xEF\xB8\x80", "\\u{fe00}"},       // variation selector 1
      {"\xEF\xB8\x8F", "\\u{fe0f}"},       // variation selector 16
      {"\xEF\xBE\xA0", "\\u{ffa0}"},       // halfwidth Hangul filler
      {"\xF3\xA0\x84\x80", "\\u{e0100}"},  // variation selector 17
      {"\xF3\xA0\x87\xAF", "\\u{e01ef}"},  // variation selector 256
      {"\xE2\x81\xA5", "\\u{2065}"},       // unassigned, default-ignorable
      {"\xEF\xBF\xB0", "\\u{fff0}"},       // unassigned specials
      {"\xEF\xBF\xB8", "\\u{fff8}"},
      {"\xF3\xA0\x80\x80", "\\u{e0000}"},  // unassigned, in the tags block
      {"\xF3\xA0\x80\x81", "\\u{e0001}"},  // language tag
      {"\xF3\xA0\x81\xBF", "\\u{e007f}"},  // cancel tag
      {"\xF3\xA0\xBF\xBF", "\\u{e0fff}"},  // the end of that block
      {"\xEF\xBF\xBE", "\\u{fffe}"},       // noncharacters
      {"\xF4\x8F\xBF\xBF", "\\u{10ffff}"},
      {"\xEF\xB7\x90", "\\u{fdd0}"},
      {"\xF1\x90\x80\x80", "\\u{50000}"},  // unassigned (plane 5)
  };
  for (const auto& [bytes, escaped] : characters) {
    const std::string word = "sen" + std::string(bytes) + "d";
    const auto parsed = vesk::cli::parse_command_line({"vesk", word, "x"});
    ASSERT_FALSE(parsed.ok()) << escaped;
    const std::string message = parsed.error().message();
    EXPECT_NE(message.find("'sen" + std::string(escaped) + "d'"), std::string::npos) << message;
    EXPECT_EQ(message.find(bytes), std::string::npos) << escaped << " reached the message raw:\n" << message;
  }
  // Visible characters pass: a Hangul syllable, a combining acute accent and
  // an emoji.
  const auto visible = vesk::cli::parse_command_line({"vesk", "\xEA\xB0\x80\xCC\x81\xF0\x9F\x98\x80"});
  ASSERT_FALSE(visible.ok());
  EXPECT_NE(visible.error().message().find("'\xEA\xB0\x80\xCC\x81\xF0\x9F\x98\x80'"), std::string::npos)
      << visible.error().message();
}

TEST(HostileInput, ANulLetterIsNoShortOption) {
  const std::vector<std::vector<std::string>> lines = {
      {"vesk", "send", std::string("-\0", 2), "t"},
      {"vesk", "poll", "id", std::string("-\0", 2), "9"},
      {"vesk", "live", "signoff", "x", std::string("-\0", 2), "m"},
  };
  for (const auto& line : lines) {
    const auto parsed = vesk::cli::parse_command_line(line);
    ASSERT_FALSE(parsed.ok()) << line[1] << " parsed: " << vesk::cli::to_string(*parsed.value().command);
    EXPECT_EQ(parsed.error().kind(), ParseErrorKind::UnexpectedArgument) << parsed.error().message();
  }
}

}  // namespace
