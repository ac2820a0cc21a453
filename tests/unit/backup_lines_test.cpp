// The backup example's tree, which declares every form and so is matched by
// the extended matcher: the fuzzer's stored inputs and the corpus keep the
// invariants vesk's lines keep, and the forms only this matcher knows (global
// options below their command, variables, `--name=WORD` tips) give what they
// should.
#include "support/backup_lines.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/environment.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

#include "backup/backup.hpp"
#include "support/corpus.hpp"

namespace {

void expect_invariants(const backup_lines::Line& line, const std::string& where) {
  for (const auto& violation : backup_lines::violations(line)) ADD_FAILURE() << where << ": " << violation;
}

std::size_t replay_folder(const std::filesystem::path& folder) {
  std::size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    expect_invariants(backup_lines::line_from_bytes(bytes.str()), entry.path().string());
    ++replayed;
  }
  return replayed;
}

TEST(BackupLines, StoredFuzzInputsKeepTheInvariants) {
  EXPECT_GT(replay_folder(std::filesystem::path(VESK_FUZZ_DIR) / "backup_seeds"), 0U);
  replay_folder(std::filesystem::path(VESK_FUZZ_DIR) / "backup_regressions");
}

TEST(BackupLines, CorpusLinesKeepTheInvariants) {
  const auto lines = corpus::read(VESK_BACKUP_CORPUS_FILE);
  EXPECT_GT(lines.size(), 0U);
  for (const corpus::Words& words : lines) expect_invariants({.words = words}, testing::PrintToString(words));
}

// Fuzzer input reads back as the line it was made from, and never names an
// argument file.
TEST(BackupLines, FuzzInputIsALineWithItsVariables) {
  const backup_lines::Line line{.words = {"bk", "run", "a b", "-d", ""},
                                .variables = {{"BK_PROFILE", "p"}, {"BK_DEST", "/x"}, {"BK_KEY", "k"}}};
  const backup_lines::Line read = backup_lines::line_from_bytes(backup_lines::bytes_of(line));
  EXPECT_EQ(read.words, line.words);
  EXPECT_EQ(read.variables, line.variables);
  const backup_lines::Line files = backup_lines::line_from_bytes("@run\xff@@a\xff@\xff--\xff@b");
  EXPECT_EQ(files.words, (std::vector<std::string>{"bk", "run", "a", "@", "--", "@b"}));
  EXPECT_TRUE(files.variables.empty());
}

struct Row {
  std::vector<std::string> words;  // after "bk"
  std::vector<std::pair<std::string, std::string>> variables;
  std::string expected;  // the record, or the message up to the usage
};

std::string outcome(const Row& row) {
  std::vector<std::string> words{"bk"};
  words.insert(words.end(), row.words.begin(), row.words.end());
  vesk::argparse::VariableList env({});
  for (const auto& [name, value] : row.variables) env.set(name, value);
  const auto parsed = vesk::typed::parse<backup::Bk>(std::span<const std::string>(words), env);
  if (parsed) return vesk::typed::to_string(parsed.value());
  const std::string message = parsed.error().message();
  return message.substr(0, message.find("\n\nUsage"));
}

// Forms the plain matcher does not match, each with the invariants too.
TEST(BackupLines, FormsOfTheExtendedMatcher) {
  const std::string run_a = R"(command: Run { sources: ["a"], dest: "/x", exclude: [], compress: None, verify: true, )"
                            R"(window: None, retain: [], encrypt: false, key: None } })";
  const Row rows[] = {
      // A global option's variable is read once the words below its command
      // are matched: given there, the option wins, and is not given twice.
      {{"run", "a", "-d", "/x", "--profile", "work"},
       {{"BK_PROFILE", "home"}},
       R"(Bk { verbose: 0, color: None, profile: Some("work"), )" + run_a},
      {{"run", "a", "-d", "/x"},
       {{"BK_PROFILE", "home"}},
       R"(Bk { verbose: 0, color: None, profile: Some("home"), )" + run_a},
      {{"run", "a"}, {{"BK_DEST", "/x"}}, "Bk { verbose: 0, color: None, profile: None, " + run_a},
      {{"-v", "run", "a", "-d", "/x", "-v"}, {}, "Bk { verbose: 2, color: None, profile: None, " + run_a},
      // `--name=WORD` is advised where the option takes one value.
      {{"run", "a", "--dest", "-x"},
       {},
       "error: a value is required for '--dest <DIR>' but none was supplied\n\n"
       "  tip: to pass a value that begins with a dash, use '--dest=-x'"},
#ifndef _WIN32
      // Followed, the tip gets past the word, to a variable that holds it.
      // (A Windows path names UTF-16, so there the source refuses the word.)
      {{"run", "-\xf0"},
       {{"BK_DEST", "/x"}, {"BK_KEY", "-\xf0"}},
       "error: unexpected argument '-\\xf0' found\n\n  tip: to pass it as a value, use '-- -\\xf0'"},
      {{"run", "--", "-\xf0"},
       {{"BK_DEST", "/x"}, {"BK_KEY", "-\xf0"}},
       "error: invalid UTF-8 in value '-\\xf0' for '--key <KEY>' (from the environment variable BK_KEY)"},
#endif
      // `--compress` takes 0 to 9, however its value is given.
      {{"run", "a", "-d", "/x", "-c200"}, {}, "error: invalid value '200' for '--compress[=<LEVEL>]': not in 0..=9"},
      {{"run", "a", "-d", "/x", "--compress=10"},
       {},
       "error: invalid value '10' for '--compress[=<LEVEL>]': not in 0..=9"},
      {{"run", "a", "-d", "/x", "-c0"},
       {},
       "Bk { verbose: 0, color: None, profile: None, command: Run { sources: [\"a\"], dest: \"/x\", exclude: [], "
       "compress: Some(0), verify: true, window: None, retain: [], encrypt: false, key: None } }"},
      {{"run", "a", "-d", "/x", "--window", "-x"},
       {},
       // Not where it takes several: `--window=-x` would be one of two.
       "error: a value is required for '--window <FROM> <TO>' but none was supplied"},
      // A negative number where a count goes is that count refused, not a
      // value missing; no tip, as the count refuses the word however given.
      {{"run", "a", "-d", "/x", "--retain", "7", "-4"},
       {},
       "error: invalid value '-4' for '--retain <DAILY> <WEEKLY> [<MONTHLY>]': "
       "expected a whole number of decimal digits, without sign"},
      // A value of two words, once; each word its own.
      {{"run", "a", "-d", "/x", "--window", "01:00", "05:00"},
       {},
       R"(Bk { verbose: 0, color: None, profile: None, command: Run { sources: ["a"], dest: "/x", exclude: [], )"
       R"(compress: None, verify: true, window: Some(("01:00", "05:00")), retain: [], encrypt: false, key: None } })"},
      {{"run", "a", "-d", "/x", "--window", "01:00", "05:00", "--window", "02:00", "03:00"},
       {},
       "error: the argument '--window <FROM> <TO>' cannot be used multiple times"},
      {{"run", "a", "-d", "/x", "--window", "01:00", "\xff"},
       {},
       "error: invalid UTF-8 in value '\\xff' for '<TO>' of '--window <FROM> <TO>'"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> words{"bk"};
    words.insert(words.end(), row.words.begin(), row.words.end());
    EXPECT_EQ(outcome(row), row.expected) << testing::PrintToString(row.words);
    expect_invariants({.words = words, .variables = row.variables}, testing::PrintToString(row.words));
  }
}

}  // namespace
