// The command-line surface pinned in files: the help of the root, of `live`
// and of every command. A change to a text, an order or a visibility shows
// up as a diff of tests/golden/help in review.
//
// To accept a deliberate change: VESK_UPDATE_GOLDENS=1 ./unit_tests --gtest_filter='HelpGolden*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_tree.hpp"
#include "cli/parse.hpp"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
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
  if (std::getenv("VESK_UPDATE_GOLDENS") != nullptr) {
    std::ofstream(path, std::ios::binary) << help;
    return;
  }
  EXPECT_EQ(help, read_file(path)) << "help of " << file << " differs from " << path;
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
  const argparse::CommandSpec& root = vesk::cli::build_command_tree();
  check_help({});
  for (const argparse::CommandSpec& command : root.subcommands) {
    check_help({command.name});
    for (const argparse::CommandSpec& sub : command.subcommands) check_help({command.name, sub.name});
  }
}

TEST(HelpGolden, RootListsShownCommandsInOrderAndNothingHidden) {
  auto parsed = vesk::cli::parse_command_line({"vesk", "--help"});
  ASSERT_FALSE(parsed.ok());
  const std::string help = parsed.error().message();
  std::size_t previous = 0;
  for (const argparse::CommandSpec& command : vesk::cli::build_command_tree().subcommands) {
    const std::size_t at = help.find("\n  " + std::string(command.name) + " ");
    if (command.hidden) {
      EXPECT_EQ(at, std::string::npos) << command.name << " is hidden but listed";
    } else {
      ASSERT_NE(at, std::string::npos) << command.name << " is not listed";
      EXPECT_GT(at, previous) << command.name << " is out of order";
      previous = at;
    }
  }
  EXPECT_EQ(help.find("deliver"), std::string::npos);
  EXPECT_EQ(help.find("\n  ask"), std::string::npos);
}

}  // namespace
