// The command-line surface pinned in files: the help of the root, of `live`
// and of every command, and the messages of typical mistakes. A change to a
// text, an order or a visibility shows up as a diff of tests/golden in review.
//
// To accept a deliberate change: VESK_UPDATE_GOLDENS=1 ./unit_tests --gtest_filter='*Golden*'
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Compares `text` with the golden file, or rewrites the file on request.
void check_golden(const std::string& text, const std::string& path) {
  if (std::getenv("VESK_UPDATE_GOLDENS") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(text, read_file(path)) << "differs from " << path;
}

void check_help(const std::vector<std::string_view>& names) {
  std::vector<std::string_view> words{"vesk"};
  std::string file = "vesk";
  for (std::string_view name : names) {
    words.push_back(name);
    file += '-';
    file += name;
  }
  words.emplace_back("--help");
  const std::string path = std::string(VESK_GOLDEN_DIR) + "/help/" + file + ".txt";

  auto parsed = vesk::cli::parse_command_line(words);
  ASSERT_FALSE(parsed.ok());
  ASSERT_EQ(parsed.error().kind(), vesk::cli::ParseErrorKind::HelpRequested);
  const std::string help = parsed.error().message();
  check_golden(help, path);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    // Only a single word longer than the line may overflow it.
    if (columns > 80) {
      EXPECT_EQ(line.find(' ', line.find_first_not_of(' ')), std::string::npos) << line;
    }
  }
}

TEST(HelpGolden, EveryCommandMatchesItsFile) {
  check_help({});
  for (vesk::argparse::Command command : vesk::cli::build_command_tree().subcommands()) {
    if (command.is_help_command()) continue;
    check_help({command.name()});
    for (vesk::argparse::Command sub : command.subcommands())
      if (!sub.is_help_command()) check_help({command.name(), sub.name()});
  }
}

TEST(HelpGolden, RootListsShownCommandsInOrderAndNothingHidden) {
  auto parsed = vesk::cli::parse_command_line({"vesk", "--help"});
  ASSERT_FALSE(parsed.ok());
  const std::string help = parsed.error().message();
  std::size_t previous = 0;
  for (vesk::argparse::Command command : vesk::cli::build_command_tree().subcommands()) {
    const std::size_t at = help.find("\n  " + std::string(command.name()) + " ");
    if (command.hidden()) {
      EXPECT_EQ(at, std::string::npos) << command.name() << " is hidden but listed";
    } else {
      ASSERT_NE(at, std::string::npos) << command.name() << " is not listed";
      EXPECT_GT(at, previous) << command.name() << " is out of order";
      previous = at;
    }
  }
  EXPECT_EQ(help.find("deliver"), std::string::npos);
  EXPECT_EQ(help.find("\n  ask"), std::string::npos);
}

struct Mistake {
  std::string_view file;
  std::vector<std::string_view> words;  // after "vesk"
};

const Mistake mistakes[] = {
    {"unknown-command", {"sned", "target"}},
    {"unknown-live-command", {"live", "strat", "doyle"}},
    {"unknown-option", {"send", "target", "--reply"}},
    {"surplus-word", {"whoami", "extra"}},
    {"missing-positional", {"live", "fork", "src"}},
    {"missing-option", {"sync-pull-async", "--project", "p"}},
    {"missing-value", {"poll", "myid", "--timeout"}},
    {"not-a-number", {"poll", "myid", "--timeout", "abc"}},
    {"number-too-large", {"_psyche-wrapper", "doyle", "480", "4294967296", "waffle"}},
    {"conflict", {"list", "--offline", "--all"}},
    {"given-twice", {"live", "signoff", "doyle", "-m", "a", "--message", "b"}},
    {"flag-with-value", {"doctor", "--fix=yes"}},
    {"not-text", {"setup", "bad\xff"}},
    {"version-below-root", {"send", "--version"}},
    {"live-without-subcommand", {"live", "--"}},
};

vesk::cli::ParseResult<vesk::cli::Cli> parse_after_vesk(const std::vector<std::string_view>& after) {
  std::vector<std::string_view> words{"vesk"};
  words.insert(words.end(), after.begin(), after.end());
  return vesk::cli::parse_command_line(words);
}

TEST(ErrorGolden, TypicalMistakesReadAsPinned) {
  for (const Mistake& mistake : mistakes) {
    const auto parsed = parse_after_vesk(mistake.words);
    ASSERT_FALSE(parsed.ok()) << mistake.file;
    std::string snapshot = "kind: ";
    snapshot += vesk::argparse::kind_name(parsed.error().kind());
    snapshot += "\n";
    snapshot += parsed.error().message();
    check_golden(snapshot, std::string(VESK_GOLDEN_DIR) + "/errors/" + std::string(mistake.file) + ".txt");
  }
}

// Takes out the SGR sequences (`ESC [ ... m`) that styling adds.
std::string without_styling(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\x1b' && pos + 1 < text.size() && text[pos + 1] == '[') {
      pos = text.find('m', pos);
      if (pos == std::string_view::npos) break;
      continue;
    }
    out += text[pos];
  }
  return out;
}

// Styling adds escape sequences and nothing else: the same words, wrapped at
// the same places, at any width.
TEST(Styling, StyledTextIsThePlainTextWithSequencesAdded) {
  const vesk::argparse::Style ansi = vesk::argparse::Style::ansi();
  std::vector<std::vector<std::string_view>> lines{{"--help"}, {"help", "live"}, {"live", "help", "help"}};
  for (vesk::argparse::Command command : vesk::cli::build_command_tree().subcommands()) {
    if (command.is_help_command()) continue;
    lines.push_back({command.name(), "--help"});
    for (vesk::argparse::Command sub : command.subcommands())
      if (!sub.is_help_command()) lines.push_back({command.name(), sub.name(), "-h"});
  }
  for (const Mistake& mistake : mistakes) lines.push_back(mistake.words);
  for (const auto& line : lines) {
    const auto parsed = parse_after_vesk(line);
    ASSERT_FALSE(parsed.ok()) << line.front();
    for (std::size_t width : {40, 57, 80, 100}) {
      const std::string styled = parsed.error().message(width, ansi);
      EXPECT_NE(styled.find('\x1b'), std::string::npos) << styled;
      EXPECT_EQ(without_styling(styled), parsed.error().message(width)) << "at width " << width;
    }
  }
}

// What a terminal shows, pinned: an error with a tip, and a help with every
// kind of row. `cat` the files on a terminal to see them.
TEST(Styling, ErrorAndHelpReadAsPinned) {
  const vesk::argparse::Style ansi = vesk::argparse::Style::ansi();
  const std::string dir = std::string(VESK_GOLDEN_DIR) + "/styled/";
  const auto error = parse_after_vesk({"send", "target", "--reply"});
  ASSERT_FALSE(error.ok());
  check_golden(error.error().message(vesk::argparse::help_width, ansi), dir + "unknown-option.txt");
  const auto help = parse_after_vesk({"live", "signoff", "--help"});
  ASSERT_FALSE(help.ok());
  check_golden(help.error().message(vesk::argparse::help_width, ansi), dir + "help-live-signoff.txt");
}

// A word from the command line cannot bring escape sequences of its own
// into a styled message: it is escaped as in a plain one.
TEST(Styling, WordsStayEscaped) {
  const auto parsed = parse_after_vesk({"\x1b[2Jsned"});
  ASSERT_FALSE(parsed.ok());
  const std::string styled = parsed.error().message(vesk::argparse::help_width, vesk::argparse::Style::ansi());
  EXPECT_NE(styled.find("'\x1b[33m\\u{1b}[2Jsned\x1b[0m'"), std::string::npos) << styled;
  EXPECT_EQ(styled.find("\x1b[2J"), std::string::npos);
}

}  // namespace
