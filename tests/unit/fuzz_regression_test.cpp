// Replays the fuzzer's seeds and every input it once found troublesome, with
// the same invariants the fuzzer checks.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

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

}  // namespace
