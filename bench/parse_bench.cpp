// Time and allocations of the parse entry, its error path, help and
// rendering. The corpus is one JSON array of words per line; its path comes
// from VESK_CORPUS or defaults to bench/corpus.jsonl.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>
#include <vesk/typed/parse.hpp>

#include "backup/backup.hpp"
#include "support/corpus.hpp"

// ------------------------------------------------------ allocation counting

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using Words = corpus::Words;

const std::vector<Words>& corpus_lines() {
  static const std::vector<Words> lines =
      corpus::read(std::getenv("VESK_CORPUS") != nullptr ? std::getenv("VESK_CORPUS") : VESK_DEFAULT_CORPUS);
  return lines;
}

void report_per_parse(benchmark::State& state, std::size_t parses_per_iteration, std::size_t allocations_before) {
  const auto parses = static_cast<double>(state.iterations() * parses_per_iteration);
  state.counters["per_parse"] = benchmark::Counter(parses, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_parse"] = static_cast<double>(allocations.load() - allocations_before) / parses;
}

void BM_ParseCorpus(benchmark::State& state) {
  const auto& lines = corpus_lines();
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    for (const Words& words : lines) {
      auto parsed = vesk::cli::parse_command_line(words);
      benchmark::DoNotOptimize(parsed);
    }
  }
  report_per_parse(state, lines.size(), before);
}
BENCHMARK(BM_ParseCorpus);

void BM_ParseLine(benchmark::State& state) {
  const Words& words = corpus_lines().at(static_cast<std::size_t>(state.range(0)));
  std::string label;
  for (const std::string& word : words) label += word + " ";
  state.SetLabel(label);
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line(words);
    benchmark::DoNotOptimize(parsed);
  }
  report_per_parse(state, 1, before);
}
BENCHMARK(BM_ParseLine)->DenseRange(0, 55);

// The backup example's corpus (VESK_BACKUP_CORPUS, or bench/backup_corpus.jsonl):
// a tree that declares every form, matched by the extended matcher, without
// variables.
void BM_ParseBackupCorpus(benchmark::State& state) {
  static const std::vector<Words> lines = corpus::read(
      std::getenv("VESK_BACKUP_CORPUS") != nullptr ? std::getenv("VESK_BACKUP_CORPUS") : VESK_DEFAULT_BACKUP_CORPUS);
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    for (const Words& words : lines) {
      auto parsed =
          vesk::typed::parse<backup::Bk>(std::span<const std::string>(words), vesk::argparse::empty_environment());
      benchmark::DoNotOptimize(parsed);
    }
  }
  report_per_parse(state, lines.size(), before);
}
BENCHMARK(BM_ParseBackupCorpus);

// A conversion error: the raw error is formatted against the root tree and
// its message composed, as the parse entry does when conversion fails.
void BM_ConversionError(benchmark::State& state) {
  const vesk::argparse::Command root = vesk::cli::build_command_tree();
  const vesk::argparse::Command wrapper = *vesk::argparse::find_subcommand(root, "_psyche-wrapper");
  for (auto _ : state) {
    vesk::argparse::ArgMatches matches(root);
    matches.set_subcommand(vesk::argparse::ArgMatches(wrapper));
    auto cli = vesk::cli::from_matches<vesk::cli::Cli>(matches);
    vesk::argparse::Error error = std::move(cli).error();
    error.format(root, "vesk");
    std::string message = error.message();
    benchmark::DoNotOptimize(message);
  }
}
BENCHMARK(BM_ConversionError);

// A matching error, message included.
void BM_MatchingError(benchmark::State& state) {
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line({"vesk", "sned", "target"});
    std::string message = parsed.error().message();
    benchmark::DoNotOptimize(message);
  }
}
BENCHMARK(BM_MatchingError);

void BM_RootHelp(benchmark::State& state) {
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line({"vesk", "--help"});
    std::string help = parsed.error().message();
    benchmark::DoNotOptimize(help);
  }
}
BENCHMARK(BM_RootHelp);

void BM_RenderRecord(benchmark::State& state) {
  const vesk::cli::Commands poll = vesk::cli::commands::Poll{
      .id = "myid", .mode = "listen", .timeout = 500, .session_id = "abc-123-uuid", .parent = "p\u00e9re"};
  std::string out;
  for (auto _ : state) {
    out.clear();
    vesk::cli::render(out, poll);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RenderRecord);

// Hostile sizes: time must grow linearly with the input.
void BM_TrailingWords(benchmark::State& state) {
  Words words{"vesk", "live", "amend-signoff", "doyle"};
  for (std::int64_t i = 0; i < state.range(0); ++i) words.push_back(i % 2 == 0 ? "word" : "--all");
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line(words);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrailingWords)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_WordsAfterACommandThatTakesNone(benchmark::State& state) {
  Words words{"vesk", "hook-check"};
  for (std::int64_t i = 0; i < state.range(0); ++i) words.emplace_back("x");
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line(words);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WordsAfterACommandThatTakesNone)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_LongWord(benchmark::State& state) {
  const Words words{"vesk", "setup", std::string(static_cast<std::size_t>(state.range(0)), 'a')};
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line(words);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongWord)->RangeMultiplier(8)->Range(1024, 1 << 20)->Complexity(benchmark::oN);

void BM_LongInvalidWord(benchmark::State& state) {
  std::string word(static_cast<std::size_t>(state.range(0)), 'a');
  word.back() = '\xff';
  const Words words{"vesk", "setup", word};
  for (auto _ : state) {
    auto parsed = vesk::cli::parse_command_line(words);
    std::string message = parsed.error().message();
    benchmark::DoNotOptimize(message);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongInvalidWord)->RangeMultiplier(8)->Range(1024, 1 << 20)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
