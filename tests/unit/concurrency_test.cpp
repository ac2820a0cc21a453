// The parse entry shares nothing between calls: many threads parsing the
// corpus at once get exactly what one thread gets. Run under
// ThreadSanitizer too (preset tsan).
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/error.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

#include "support/corpus.hpp"

namespace {

std::string outcome(const corpus::Words& words) {
  const auto parsed = vesk::cli::parse_command_line(words);
  if (!parsed) return std::string(vesk::argparse::kind_name(parsed.error().kind())) + "\n" + parsed.error().message();
  return parsed.value().command ? vesk::cli::to_string(*parsed.value().command) : "no command";
}

TEST(Concurrency, ThreadsParsingAtOnceAgreeWithOneThread) {
  const std::vector<corpus::Words> lines = corpus::read(VESK_CORPUS_FILE);
  ASSERT_GT(lines.size(), 50U);
  std::vector<std::string> reference;
  for (const auto& words : lines) reference.push_back(outcome(words));

  constexpr int thread_count = 8;
  constexpr int rounds = 40;
  std::atomic<int> mismatches{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < rounds; ++round) {
        // Each thread walks the corpus from its own starting point.
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const std::size_t at = (i + static_cast<std::size_t>(t) * 7) % lines.size();
          if (outcome(lines[at]) != reference[at]) mismatches.fetch_add(1);
        }
      }
    });
  }
  go.store(true);
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
