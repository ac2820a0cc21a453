// A program's documents written whole into a prefix: each where its reader
// looks, dated as a reproducible build asks, and every failure reported
// with the file and the reason, leaving the files that were there whole.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/documents.hpp>
#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/typed/documents.hpp>

#include "backup/backup.hpp"
#include "unit/fixture_grammar.hpp"

namespace {

namespace fs = std::filesystem;
using vesk::argparse::DocumentsWritten;
using vesk::argparse::Shell;
using vesk::argparse::VariableList;

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A folder of its own for a test, removed after it.
class Prefix {
 public:
  Prefix() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = fs::temp_directory_path() / ("vesk-documents-" + test + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  Prefix(const Prefix&) = delete;
  Prefix& operator=(const Prefix&) = delete;
  ~Prefix() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Every file under `folder`, in no particular order.
std::vector<fs::path> files_under(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

const VariableList release_day{{"SOURCE_DATE_EPOCH", "1765843200"}};  // 2025-12-16

// Each script where its shell reads it and the page where `man` does, from
// the tree, dated by SOURCE_DATE_EPOCH; written again, each is replaced.
TEST(Documents, AreWrittenWhereTheShellsAndManReadThem) {
  const Prefix prefix;
  for (int round = 0; round < 2; ++round) {
    const DocumentsWritten written =
        vesk::argparse::write_documents(fixture::tool_root, prefix.path(), {}, release_day);
    ASSERT_TRUE(written.ok()) << written.error;
    std::vector<fs::path> expected;
    for (const Shell shell : vesk::argparse::all_shells) {
      const fs::path script = prefix.path() / "share" / vesk::argparse::completion_script_path(shell, "tool");
      expected.push_back(script);
      EXPECT_EQ(read(script), vesk::argparse::completion_script(shell, "tool"));
    }
    const fs::path page = prefix.path() / "share/man/man1/tool.1";
    expected.push_back(page);
    EXPECT_EQ(written.files, expected);
    EXPECT_EQ(read(page), vesk::argparse::manual_page(fixture::tool_root, {.date = "2025-12-16"}));
    EXPECT_TRUE(holds(read(page), R"(.TH "TOOL" "1" "2025-12-16" "tool 2.0.1" "User Commands")"));
    EXPECT_EQ(files_under(prefix.path()).size(), expected.size());  // nothing written beside them is left
  }
  // A date given is the page's, whatever the variable says; so is a section.
  const VariableList malformed{{"SOURCE_DATE_EPOCH", "soon"}};
  const DocumentsWritten dated = vesk::argparse::write_documents(fixture::tool_root, prefix.path(),
                                                                 {.section = "8", .date = "2026-01-02"}, malformed);
  ASSERT_TRUE(dated.ok()) << dated.error;
  EXPECT_TRUE(holds(read(prefix.path() / "share/man/man8/tool.8"), R"(.TH "TOOL" "8" "2026-01-02" "tool 2.0.1")"));
}

// The typed layer's call writes a declared program's documents; its page
// names the version the declaration gives.
TEST(Documents, OfADeclaredProgramNameItsDeclaredVersion) {
  const Prefix prefix;
  const DocumentsWritten written = vesk::typed::write_documents<backup::Bk>(prefix.path());
  ASSERT_TRUE(written.ok()) << written.error;
  const std::string page = read(prefix.path() / "share/man/man1/bk.1");
  EXPECT_TRUE(holds(page, "\" \"bk 1.0.0\" \"User Commands\"\n")) << page.substr(0, 80);
  EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/bash-completion/completions/bk"));
}

// SOURCE_DATE_EPOCH is a count of seconds, digits alone; anything else is
// refused rather than taken as today, and where it is unset today is taken.
TEST(Documents, DateFromSourceDateEpochOrToday) {
  struct Case {
    std::string_view epoch, date;  // no date: refused
  };
  for (const Case& c :
       {Case{"0", "1970-01-01"}, Case{"951782400", "2000-02-29"}, Case{"951868799", "2000-02-29"},
        Case{"951868800", "2000-03-01"}, Case{"4107542399", "2100-02-28"}, Case{"4107542400", "2100-03-01"},
        Case{"253402300799", "9999-12-31"}, Case{"253402300800", ""}, Case{"99999999999999999999999", ""},
        Case{"-1", ""}, Case{"+1", ""}, Case{" 1", ""}, Case{"1.5", ""}, Case{"12a", ""}, Case{"0x10", ""}}) {
    SCOPED_TRACE(std::string(c.epoch));
    std::string error;
    const std::optional<std::string> date =
        vesk::argparse::manual_date(VariableList{{"SOURCE_DATE_EPOCH", c.epoch}}, error);
    if (c.date.empty()) {
      EXPECT_FALSE(date.has_value());
      EXPECT_TRUE(holds(error, "SOURCE_DATE_EPOCH")) << error;
      std::string quoted(c.epoch);
      quoted.insert(quoted.begin(), '\'');
      quoted += '\'';
      EXPECT_TRUE(holds(error, quoted)) << error;
    } else {
      EXPECT_EQ(date, c.date) << error;
    }
  }
  // A value that is not a count is quoted escaped, as messages quote words:
  // no control character or stray byte of it reaches the terminal raw.
  struct Shown {
    std::string_view epoch, quoted;
  };
  for (const Shown& c :
       {Shown{"\x1b[31mX", "'\\u{1b}[31mX'"}, Shown{"1\xff", "'1\\xff'"}, Shown{"1\u202e2", "'1\\u{202e}2'"},
        Shown{std::string_view("1\0"
                               "2",
                               3),
              "'1\\u{0}2'"}}) {
    std::string error;
    EXPECT_FALSE(vesk::argparse::manual_date(VariableList{{"SOURCE_DATE_EPOCH", c.epoch}}, error).has_value());
    EXPECT_TRUE(holds(error, c.quoted)) << error;
    for (const char byte : error) EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << error;
  }
  std::string error;
  const std::optional<std::string> today = vesk::argparse::manual_date(vesk::argparse::empty_environment(), error);
  ASSERT_TRUE(today.has_value()) << error;
  ASSERT_EQ(today->size(), 10U) << *today;
  for (std::size_t i = 0; i < today->size(); ++i) EXPECT_EQ((*today)[i] == '-', i == 4 || i == 7) << *today;
  // Refused, it stops the writing before any file.
  const Prefix prefix;
  const DocumentsWritten written = vesk::argparse::write_documents(fixture::tool_root, prefix.path(), {},
                                                                   VariableList{{"SOURCE_DATE_EPOCH", "tomorrow"}});
  EXPECT_FALSE(written.ok());
  EXPECT_TRUE(files_under(prefix.path()).empty());
}

// A program's name that is no plain file name would put its files
// elsewhere, or nowhere: it is refused before anything is written.
TEST(Documents, ARefusedNameWritesNothing) {
  for (std::string_view name :
       {std::string_view(), std::string_view("."), std::string_view(".."), std::string_view("a/b"),
        std::string_view("../up"), std::string_view("a\\b"), std::string_view("a\0b", 3)})
    EXPECT_FALSE(vesk::argparse::is_plain_file_name(name)) << name;
  for (std::string_view name : {"tool", "my-tool2", ".hidden", "a..b", "x.y"})
    EXPECT_TRUE(vesk::argparse::is_plain_file_name(name)) << name;
  static constexpr vesk::argparse::CommandSpec climbing{.name = "../up"};
  static constexpr auto tree = vesk::argparse::compile<climbing>();
  static constexpr vesk::argparse::TreeTables tables = tree.tables();
  const Prefix prefix;
  const fs::path inside = prefix.path() / "inside";
  for (const DocumentsWritten& written :
       {vesk::argparse::write_documents(vesk::argparse::root_of(tables), inside, {}, release_day),
        vesk::argparse::write_documents(fixture::tool_root, inside, {.section = "../1"}, release_day)}) {
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(holds(written.error, "'../")) << written.error;
    EXPECT_TRUE(written.files.empty());
  }
  EXPECT_TRUE(files_under(prefix.path()).empty());
}

// A folder that cannot be made (the prefix is a file) and a file that
// cannot be put in its place (a folder stands there): each failure names
// what it could not write and why, and leaves the files there were whole.
TEST(Documents, AFailureNamesTheFileAndTheReasonAndLeavesWhatWasThere) {
  const Prefix prefix;
  const fs::path file_prefix = prefix.path() / "a-file";
  std::ofstream(file_prefix) << "not a folder";
  const DocumentsWritten under_a_file =
      vesk::argparse::write_documents(fixture::tool_root, file_prefix, {}, release_day);
  EXPECT_FALSE(under_a_file.ok());
  EXPECT_TRUE(under_a_file.files.empty());
  const std::string folder =
      "cannot create " + utf8((file_prefix / "share/bash-completion/completions").make_preferred()) + ": ";
  EXPECT_TRUE(under_a_file.error.starts_with(folder)) << under_a_file.error;
  EXPECT_GT(under_a_file.error.size(), folder.size()) << "no reason given";
  EXPECT_EQ(read(file_prefix), "not a folder");

  // Written once, then the page's place taken by a folder: the scripts are
  // written again, the page is not, and nothing is left beside it.
  const fs::path good = prefix.path() / "good";
  ASSERT_TRUE(vesk::argparse::write_documents(fixture::tool_root, good, {}, release_day).ok());
  const fs::path page = good / "share/man/man1/tool.1";
  const std::string script = read(good / "share/bash-completion/completions/tool");
  fs::remove(page);
  fs::create_directories(page / "in-the-way");
  const DocumentsWritten blocked = vesk::argparse::write_documents(fixture::tool_root, good, {}, release_day);
  EXPECT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.files.size(), std::size(vesk::argparse::all_shells));
  const std::string cannot = "cannot write " + utf8(fs::path(page).make_preferred()) + ": ";
  EXPECT_TRUE(blocked.error.starts_with(cannot)) << blocked.error;
  EXPECT_GT(blocked.error.size(), cannot.size()) << "no reason given";
  EXPECT_TRUE(fs::is_directory(page / "in-the-way"));
  EXPECT_EQ(read(good / "share/bash-completion/completions/tool"), script);
  EXPECT_EQ(files_under(good).size(), std::size(vesk::argparse::all_shells));
}

}  // namespace
