// What completion offers, from the engine: tables of lines on the engine's
// own grammar and on vesk, and a property over generated lines that nothing
// offered is refused by the parser.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/typed/tree.hpp>

#include "backup/backup.hpp"
#include "support/corpus.hpp"
#include "unit/fixture_grammar.hpp"

namespace {

using vesk::argparse::Command;
using vesk::argparse::Completion;
using vesk::argparse::Problem;
using vesk::argparse::Slot;

struct Case {
  std::vector<std::string_view> words;  // before the cursor, the program first
  std::string_view current;
  Slot slot;
  std::set<std::string> offered;  // exactly these, for Slot::Names
};

std::set<std::string> texts(const Completion& completion) {
  std::set<std::string> out;
  for (const auto& candidate : completion.candidates) out.insert(candidate.text);
  return out;
}

std::string line_of(const Case& c) {
  std::string out;
  for (std::string_view word : c.words) out += std::string(word) + ' ';
  return out + std::string(c.current) + "|";
}

void check_cases(Command root, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Completion got = vesk::argparse::complete(root, c.words, c.current);
    EXPECT_EQ(got.slot, c.slot) << line_of(c);
    EXPECT_EQ(texts(got), c.offered) << line_of(c);
  }
}

// The engine's grammar needs only the plain matcher; the extended one walks
// it alike.
TEST(Candidates, FollowTheMatcherOnTheEngineGrammar) {
  for (const Command root : {fixture::tool_root, fixture::tool_root_extended}) {
    SCOPED_TRACE(root.tables().matcher == &vesk::argparse::plain_matcher ? "plain matcher" : "extended matcher");
    check_cases(
        root,
        {
            // Shown subcommands and help; hidden ones and aliases never.
            {{"tool"}, "", Slot::Names, {"fetch", "run", "remote", "tag", "push", "help"}},
            {{"tool"}, "r", Slot::Names, {"run", "remote"}},
            {{"tool"}, "-", Slot::Names, {"-h", "--help", "-V", "--version"}},
            {{"tool"}, "--v", Slot::Names, {"--version"}},
            {{"tool", "help"}, "", Slot::Names, {"fetch", "run", "remote", "tag", "push", "help"}},
            {{"tool", "help", "remote"}, "", Slot::Names, {"add", "remove", "help"}},
            {{"tool", "help", "help"}, "", Slot::Names, {}},
            // A positional comes before anything else; a path is a file.
            {{"tool", "fetch"}, "", Slot::Free, {}},
            {{"tool", "fetch", "u"}, "", Slot::Path, {}},
            {{"tool", "fetch", "u", "d"}, "", Slot::None, {}},
            // An alias or a hidden command typed in full completes its options.
            {{"tool", "get", "u"},
             "--",
             Slot::Names,
             {"--retries", "--limit", "--verbose", "--quiet", "--output", "--help"}},
            {{"tool", "secret"}, "-", Slot::Names, {"-h", "--help"}},
            // Given once and not a list: not again. A conflict either way.
            {{"tool", "fetch", "u", "--retries", "2"},
             "--",
             Slot::Names,
             {"--limit", "--verbose", "--quiet", "--output", "--help"}},
            {{"tool", "fetch", "u", "--verbose"}, "--", Slot::Names, {"--retries", "--limit", "--output", "--help"}},
            {{"tool", "fetch", "u", "--quiet"}, "--", Slot::Names, {"--retries", "--limit", "--output", "--help"}},
            // A group that allows one member: the other member is not offered.
            {{"tool", "fetch", "u", "--limit", "5"},
             "--",
             Slot::Names,
             {"--retries", "--verbose", "--quiet", "--help"}},
            {{"tool", "fetch", "u", "-o", "x"},
             "-",
             Slot::Names,
             {"--retries", "--verbose", "--quiet", "-h", "--help"}},
            {{"tool", "tag", "--name", "a"}, "--", Slot::Names, {"--name", "--help"}},
            // Values of options, attached or not.
            {{"tool", "fetch", "u", "--output"}, "", Slot::Free, {}},
            {{"tool", "fetch", "u", "--output"}, "-x", Slot::None, {}},
            {{"tool", "fetch", "u"}, "--limit=", Slot::Free, {}},
            {{"tool", "fetch", "u"}, "--verbose=", Slot::None, {}},
            {{"tool", "fetch", "u"}, "--nothing=", Slot::None, {}},
            {{"tool", "fetch", "u", "--limit", "1"}, "--output=", Slot::None, {}},
            // After `--`, and in a trailing list, only positionals.
            {{"tool", "run", "--"}, "-", Slot::Free, {}},
            {{"tool", "run", "prog", "a"}, "--", Slot::Free, {}},
            {{"tool", "run"}, "--", Slot::Names, {"--help"}},
            {{"tool", "remote"}, "", Slot::Names, {"add", "remove", "help"}},
            {{"tool", "remote", "--"}, "", Slot::None, {}},
            // Nothing after a line the parser refuses.
            {{"tool", "nope"}, "", Slot::None, {}},
            {{"tool", "fetch", "u", "--verbose", "--quiet"}, "", Slot::None, {}},
            {{"tool", "fetch", "--retries", "x"}, "", Slot::None, {}},
            {{"tool", "--help"}, "", Slot::None, {}},
        });
  }
}

TEST(Candidates, FollowTheMatcherOnVesk) {
  const Command vesk = vesk::cli::build_command_tree();
  check_cases(vesk, {
                        {{"vesk"}, "s", Slot::Names, {"setup", "send", "stop", "session-resume", "sync-pull-async"}},
                        {{"vesk"}, "d", Slot::Names, {"drel-setup", "doctor"}},
                        {{"vesk", "live"}, "s", Slot::Names, {"start", "stop", "suppress-drift", "signoff"}},
                        {{"vesk", "list", "--all"}, "--", Slot::Names, {"--here", "--verbose", "--help"}},
                        {{"vesk", "list", "--offline"}, "--", Slot::Names, {"--here", "--verbose", "--help"}},
                        {{"vesk", "live", "signoff", "-m", "bye"}, "-", Slot::Names, {"-h", "--help"}},
                        {{"vesk", "new-alarm", "me", "10:30"}, "--", Slot::Names, {"--message-file", "--help"}},
                        {{"vesk", "new-alarm"}, "--message-file=ca", Slot::Path, {}},
                        {{"vesk", "new-alarm", "--message-file"}, "", Slot::Path, {}},
                        // A file named `-rf` would be refused after a space; after `=` it is taken.
                        {{"vesk", "new-alarm", "--message-file"}, "-", Slot::None, {}},
                        {{"vesk", "new-alarm", "--message-file"}, "-r", Slot::None, {}},
                        {{"vesk", "new-alarm"}, "--message-file=-", Slot::Path, {}},
                        {{"vesk", "new-alarm", "me", "10:30", "words"}, "--", Slot::Free, {}},
                        {{"vesk", "deliver", "target"}, "--r", Slot::Names, {"--reply-to"}},
                        {{"vesk", "LIVE"}, "", Slot::None, {}},
                        {{"vesk", "poll", "id", "--timeout"}, "", Slot::Free, {}},
                    });
}

TEST(Candidates, DescriptionsAreTheFirstSentenceOfTheHelp) {
  const Command vesk = vesk::cli::build_command_tree();
  const std::vector<std::string_view> words{"vesk", "poll", "id"};
  const Completion got = vesk::argparse::complete(vesk, words, "--pa");
  ASSERT_EQ(got.candidates.size(), 1U);
  EXPECT_EQ(got.candidates[0].description,
            "Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition");
  EXPECT_EQ(got.candidates[0].kind, vesk::argparse::CandidateKind::Option);
  const Completion live = vesk::argparse::complete(vesk, std::vector<std::string_view>{"vesk"}, "li");
  ASSERT_EQ(live.candidates.size(), 3U);
  EXPECT_EQ(live.candidates[0].description, "List active perches");
  EXPECT_EQ(live.candidates[0].kind, vesk::argparse::CandidateKind::Subcommand);
  EXPECT_EQ(vesk::argparse::first_sentence("One line\nanother. More"), "One line");
  EXPECT_EQ(vesk::argparse::first_sentence("Ends here."), "Ends here");
}

// Appending a candidate (or, where a value goes, a value) to a line must never
// give a word the parser refuses as unknown, conflicting or repeated.
bool refused_as_offered(Command root, const std::vector<std::string>& line, std::string& why) {
  const std::vector<std::string_view> words(line.begin(), line.end());
  const auto parsed = vesk::argparse::parse(root, words);
  if (parsed) return false;
  switch (parsed.error().problem()) {
    case Problem::UnknownOption:
    case Problem::SurplusPositional:
    case Problem::UnknownSubcommand:
    case Problem::Conflict:
    case Problem::GivenTwice:
    case Problem::FlagWithValue:
      why = parsed.error().message();
      return true;
    default:
      return false;
  }
}

// What may be appended to `line`, as completion offers it.
std::vector<std::string> continuations(Command root, const std::vector<std::string>& line) {
  const std::vector<std::string_view> words(line.begin(), line.end());
  std::vector<std::string> out;
  for (std::string_view current : {"", "-"}) {
    const Completion got = vesk::argparse::complete(root, words, current);
    for (const auto& candidate : got.candidates) out.push_back(candidate.text);
    if (got.slot == Slot::Path || got.slot == Slot::Free) out.emplace_back("1");
  }
  return out;
}

void expect_nothing_refused(Command root, const std::vector<std::string>& line) {
  for (const std::string& next : continuations(root, line)) {
    std::vector<std::string> longer = line;
    longer.push_back(next);
    std::string why;
    EXPECT_FALSE(refused_as_offered(root, longer, why))
        << "offered '" << next << "' after: " << ::testing::PrintToString(line) << "\n"
        << why;
  }
}

// Random lines grown from what completion offers, on vesk's grammar, the
// engine's through both matchers, and the backup example's, which declares
// every form.
TEST(Candidates, NothingOfferedIsRefusedOnGeneratedLines) {
  std::mt19937 random(20261216);
  for (const Command root : {fixture::tool_root, fixture::tool_root_extended, vesk::cli::build_command_tree(),
                             vesk::typed::command_tree<backup::Bk>()}) {
    for (int walk = 0; walk < 400; ++walk) {
      std::vector<std::string> line{std::string(root.name())};
      for (int step = 0; step < 8; ++step) {
        expect_nothing_refused(root, line);
        std::vector<std::string> next = continuations(root, line);
        if (random() % 6 == 0) next.emplace_back("--");
        if (next.empty()) break;
        line.push_back(next[random() % next.size()]);
      }
    }
  }
}

// Every prefix of every line of the benchmark corpus.
TEST(Candidates, NothingOfferedIsRefusedAfterCorpusLines) {
  const Command vesk = vesk::cli::build_command_tree();
  for (const corpus::Words& words : corpus::read(VESK_CORPUS_FILE)) {
    std::vector<std::string> line;
    for (const std::string& word : words) {
      line.push_back(word);
      expect_nothing_refused(vesk, line);
    }
  }
}

// Every prefix of the backup example's corpus lines, but of those whose
// options conflict: after an option typed where it conflicts
// (`--latest --at`), its value is still asked for, though no value can make
// the line right.
TEST(Candidates, NothingOfferedIsRefusedAfterBackupCorpusLines) {
  const Command bk = vesk::typed::command_tree<backup::Bk>();
  for (const corpus::Words& words : corpus::read(VESK_BACKUP_CORPUS_FILE)) {
    const std::vector<std::string_view> whole(words.begin(), words.end());
    const auto parsed = vesk::argparse::parse(bk, whole);
    if (!parsed && parsed.error().problem() == Problem::Conflict) continue;
    std::vector<std::string> line;
    for (const std::string& word : words) {
      line.push_back(word);
      expect_nothing_refused(bk, line);
    }
  }
}

}  // namespace
