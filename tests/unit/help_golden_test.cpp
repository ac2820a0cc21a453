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
  words.push_back("--help");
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
    check_help({command.name()});
    for (vesk::argparse::Command sub : command.subcommands()) check_help({command.name(), sub.name()});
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

TEST(ErrorGolden, TypicalMistakesReadAsPinned) {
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
  for (const Mistake& mistake : mistakes) {
    std::vector<std::string_view> words{"vesk"};
    words.insert(words.end(), mistake.words.begin(), mistake.words.end());
    const auto parsed = vesk::cli::parse_command_line(words);
    ASSERT_FALSE(parsed.ok()) << mistake.file;
    std::string snapshot = "kind: ";
    snapshot += vesk::argparse::kind_name(parsed.error().kind());
    snapshot += "\n";
    snapshot += parsed.error().message();
    check_golden(snapshot, std::string(VESK_GOLDEN_DIR) + "/errors/" + std::string(mistake.file) + ".txt");
  }
}

}  // namespace
