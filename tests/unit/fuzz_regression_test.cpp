// Replays the fuzzer's seeds and every input it once found troublesome, with
// the same invariants the fuzzer checks.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <vesk/cli/parse.hpp>

#include "support/corpus.hpp"
#include "support/parse_invariants.hpp"

namespace {

void replay_folder(const std::filesystem::path& folder, std::size_t& replayed) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto words = parse_invariants::words_from_bytes(bytes.str());
    for (const auto& violation : parse_invariants::violations(words))
      ADD_FAILURE() << entry.path() << ": " << violation;
    ++replayed;
  }
}

TEST(FuzzRegressions, StoredInputsKeepTheInvariants) {
  std::size_t replayed = 0;
  replay_folder(std::filesystem::path(VESK_FUZZ_DIR) / "seeds", replayed);
  replay_folder(std::filesystem::path(VESK_FUZZ_DIR) / "regressions", replayed);
  EXPECT_GT(replayed, 0U);
}

// The corpus holds a line of each kind of outcome: records, help, version
// and errors of matching.
TEST(FuzzRegressions, CorpusLinesKeepTheInvariants) {
  for (const corpus::Words& words : corpus::read(VESK_CORPUS_FILE))
    for (const auto& violation : parse_invariants::violations(words))
      ADD_FAILURE() << words.size() << ": " << violation;
}

// Every kind of tip, and the places where a tip once led nowhere: a value
// the option would refuse (`--period=-1`), and `-- -p` where no positional
// is left to take it.
TEST(FuzzRegressions, TipsLeadPastTheirErrors) {
  const std::vector<std::vector<std::string>> lines = {
      {"vesk", "sned", "target"},
      {"vesk", "poll", "id", "--timout", "5"},
      {"vesk", "poll", "id", "--timout=5"},
      {"vesk", "send", "target", "--reply-to", "-x"},
      {"vesk", "new-alarm", "me", "5m", "--message-file", "-rf"},
      {"vesk", "live", "start", "x", "--period", "-1"},
      {"vesk", "live", "start", "x", "-p", "5"},
      {"vesk", "live", "start", "-p"},
      {"vesk", "poll", "-{}"},
      {"vesk", "poll", "id", "-{}"},
      // A word given more often than the positionals can take, and an
      // unknown option given twice: each tip still leads past its error.
      {"vesk", "poll", "-x", "-x", "-x"},
      {"vesk", "poll", "id", "--timout", "5", "--timout", "6"},
  };
  std::size_t tips = 0;
  for (const auto& words : lines) {
    for (const auto& violation : parse_invariants::violations(words)) ADD_FAILURE() << words[1] << ": " << violation;
    const auto parsed = vesk::cli::parse_command_line(words);
    if (!parsed && parsed.error().message().find("tip:") != std::string::npos) ++tips;
  }
  // The table is of tips: most of its lines give one.
  EXPECT_GE(tips, 6U);
}

}  // namespace
