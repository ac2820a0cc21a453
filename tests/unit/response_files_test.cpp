// Argument files read exactly and within bounds: each file's text as it was
// written on any system, a file used whole or not at all, what all the files
// of one line may add bounded, and a word refused from a file named with
// its file and line.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/validate.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

#ifndef _WIN32
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace files {

struct Sync {
  std::string source{};
  std::optional<std::string> dest{};
  std::uint16_t jobs = 0;
};

VESK_DECLARE(Sync) {
  static constexpr CommandText text{.about = "Copies what changed"};
  static constexpr auto fields = Fields{
      VESK_ARG(Sync, source),
      VESK_ARG(Sync, dest).long_option(),
      VESK_ARG(Sync, jobs).long_option().default_value("1").range(1, 64),
  };
};

struct Exec {
  std::string program{};
  std::vector<std::string> words{};
};

VESK_DECLARE(Exec) {
  static constexpr CommandText text{.about = "Runs a program"};
  static constexpr auto fields = Fields{VESK_ARG(Exec, program), VESK_ARG(Exec, words).trailing()};
};

struct Tool {
  std::variant<Sync, Exec> command{};
};

VESK_DECLARE(Tool) {
  static constexpr CommandText text{.about = "Tools", .name = "tl", .response_files = true};
  static constexpr auto fields = Fields{VESK_SUBCOMMANDS(Tool, command)};
};

// The same, with limits small enough to reach in a test.
struct Small {
  std::variant<Sync, Exec> command{};
};

VESK_DECLARE(Small) {
  static constexpr CommandText text{.about = "Tools",
                                    .name = "sm",
                                    .response_files = true,
                                    .response_file_limits = {.words = 4, .bytes = 256, .depth = 2}};
  static constexpr auto fields = Fields{VESK_SUBCOMMANDS(Small, command)};
};

// Files may nest far deeper than a stack of frames, one per file, would hold.
struct Deep {
  std::variant<Sync> command{};
};

VESK_DECLARE(Deep) {
  static constexpr CommandText text{
      .about = "Tools", .name = "dp", .response_files = true, .response_file_limits = {.depth = 20'000}};
  static constexpr auto fields = std::tuple{VESK_SUBCOMMANDS(Deep, command)};
};

}  // namespace files

namespace {

// The record's rendering, or the error's kind and its message up to the usage.
template <class Root = files::Tool>
std::string outcome(std::vector<std::string> words) {
  words.insert(words.begin(), "tl");
  const std::vector<std::string_view> line(words.begin(), words.end());
  const auto parsed = vesk::typed::parse<Root>(std::span<const std::string_view>(line));
  if (parsed) return vesk::typed::to_string(parsed.value());
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nUsage"));
}

std::string synced(std::string_view source, std::string_view dest = "None", std::string_view root = "Tool") {
  return std::string(root) + " { command: Sync { source: \"" + std::string(source) + "\", dest: " + std::string(dest) +
         ", jobs: 1 } }";
}

// A word as a record shows it: a Windows path's `\` escaped.
std::string shown(std::string_view word) {
  std::string text;
  for (char c : word) {
    if (c == '\\') text += '\\';
    text += c;
  }
  return text;
}

class ArgumentFiles : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("vesk-argument-files-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // `@PATH` of a new file holding `text`.
  std::string file(std::string_view name, std::string_view text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return "@" + path(name);
  }
  [[nodiscard]] std::string path(std::string_view name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// Written with a byte-order mark, Windows's line ends, or none at the end:
// the same words.
TEST_F(ArgumentFiles, ReadTheSameFromAnySystem) {
  const std::tuple<std::string_view, std::string> cases[] = {
      {"sync\na\n", synced("a")},     {"\xEF\xBB\xBFsync\na\n", synced("a")},
      {"sync\r\na\r\n", synced("a")}, {"sync\r\na\r", synced("a")},
      {"sync\na", synced("a")},       {"sync\n\n", synced("")},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(outcome({file("args", text)}), expected) << text;
}

// A word of a file is checked as a typed one is: a number outside its
// bounds is refused, naming the file and line it came from.
TEST_F(ArgumentFiles, ANumberOutsideItsBoundsIsRefused) {
  const std::string args = file("args", "sync\na\n--jobs\n65\n");
  EXPECT_EQ(outcome({args}),
            "ValueRejected: error: invalid value '65' for '--jobs <JOBS>': not in 1..=64 (from line 4 "
            "of the argument file '" +
                path("args") + "')");
}

// No word of a command line can hold a NUL byte; one in a file would cut a
// path short where the system reads it.
TEST_F(ArgumentFiles, ANulByteRefusesTheFile) {
  const std::string with_nul = file("with-nul", std::string_view("sync\n--dest\n/x\0y\n", 17));
  EXPECT_EQ(outcome({with_nul}),
            "ValueRejected: error: cannot read the argument file '" + path("with-nul") + "': line 3 holds a NUL byte");
  const std::string ok = file("ok", "sync\na\n");
  EXPECT_EQ(outcome({ok + std::string(1, '\0') + "junk"}), "ValueRejected: error: cannot read the argument file '" +
                                                               path("ok") + "\\u{0}junk': its name holds a NUL byte");
}

// The limits are of all the files of a line together; up to each is taken.
TEST_F(ArgumentFiles, LimitsHoldForAllTheFilesOfALine) {
  const std::string four_lines = file("four", "sync\n--dest\nd\ns\n");
  const std::string three_lines = file("three", "sync\n--dest\nd\n");
  const std::string one_line = file("one", "s\n");
  EXPECT_EQ(outcome<files::Small>({four_lines}), synced("s", "Some(\"d\")", "Small"));
  EXPECT_EQ(outcome<files::Small>({three_lines, one_line}), synced("s", "Some(\"d\")", "Small"));
  EXPECT_EQ(outcome<files::Small>({three_lines, three_lines}),
            "ValueRejected: error: cannot read the argument file '" + path("three") +
                "': the argument files of one command line may hold no more than 4 lines");

  const std::string most = file("256", "sync\n" + std::string(250, 'a') + "\n");
  const std::string too_many = file("257", "sync\n" + std::string(251, 'a') + "\n");
  EXPECT_EQ(outcome<files::Small>({most}), synced(std::string(250, 'a'), "None", "Small"));
  EXPECT_EQ(outcome<files::Small>({too_many}),
            "ValueRejected: error: cannot read the argument file '" + path("257") +
                "': the argument files of one command line may hold no more than 256 bytes");
  EXPECT_EQ(outcome<files::Small>({"sync", one_line, most}),
            "ValueRejected: error: cannot read the argument file '" + path("256") +
                "': the argument files of one command line may hold no more than 256 bytes");

  const std::string deepest = file("deepest", "s\n");
  const std::string deeper = file("deeper", deepest + "\n");
  EXPECT_EQ(outcome<files::Small>({"sync", file("deep", deepest + "\n")}), synced("s", "None", "Small"));
  EXPECT_EQ(outcome<files::Small>({"sync", file("too-deep", deeper + "\n")}),
            "ValueRejected: error: argument files nested more than 2 deep at '" + path("deepest") +
                "' (from line 1 of the argument file '" + path("deeper") + "')");
}

// Nesting takes no room on the stack for each file: a file that names
// itself is refused at the depth the tree allows, however deep that is.
TEST_F(ArgumentFiles, NestAsDeepAsTheTreeAllows) {
  const std::string itself = "@" + path("itself");
  (void)file("itself", itself + "\n");
  EXPECT_EQ(outcome<files::Deep>({"sync", itself}),
            "ValueRejected: error: argument files nested more than 20000 deep at '" + path("itself") +
                "' (from line 1 of the argument file '" + path("itself") + "')");
}

// Eight files of eight lines, each line naming the next file, would make
// 8^8 words from 260 bytes: refused once the lines read reach the limit.
TEST_F(ArgumentFiles, FilesNamingFilesManyTimesOverAreRefused) {
  std::string next = file("l7", "s\ns\ns\ns\ns\ns\ns\ns\n");
  for (int level = 6; level >= 0; --level) {
    std::string text;
    for (int line = 0; line < 8; ++line) text += next + "\n";
    std::string name = "l";  // (not `"l" + ...`: GCC 12 warns falsely on it)
    name += std::to_string(level);
    next = file(name, text);
  }
  const std::string refused = outcome({"sync", next});
  EXPECT_TRUE(refused.starts_with("ValueRejected: error: cannot read the argument file '")) << refused;
  EXPECT_NE(refused.find("': the argument files of one command line may hold no more than 65536 lines"),
            std::string::npos)
      << refused;
}

// A word refused from a file is named with the file and the line; one
// typed on the line is not.
TEST_F(ArgumentFiles, AWordFromAFileIsNamedWithItsFileAndLine) {
  const std::string jobs = file("jobs", "sync\n--jobs\nmany\n");
  EXPECT_EQ(outcome({jobs}),
            "ValueRejected: error: invalid value 'many' for '--jobs <JOBS>': expected a whole number "
            "of decimal digits, without sign (from line 3 of the argument file '" +
                path("jobs") + "')");
  EXPECT_EQ(outcome({"sync", "--jobs", "many"}),
            "ValueRejected: error: invalid value 'many' for '--jobs <JOBS>': expected a whole number of decimal "
            "digits, without sign");
  // On the first line of the message, before any tip.
  EXPECT_EQ(outcome({file("unknown", "sync\n--dset\n")}),
            "UnexpectedArgument: error: unexpected argument '--dset' found (from line 2 of the argument file '" +
                path("unknown") + "')\n\n  tip: a similar argument exists: '--dest'");
  const std::string missing = path("missing");
  const std::string outer = file("outer", "sync\n@" + missing + "\n");
  const std::string refused = outcome({outer});
  EXPECT_TRUE(refused.starts_with("ValueRejected: error: cannot read the argument file '" + missing + "': "))
      << refused;
  EXPECT_TRUE(refused.ends_with(" (from line 2 of the argument file '" + path("outer") + "')")) << refused;
  // An option given again is located at the option, not at its value.
  EXPECT_EQ(outcome({"sync", "a", "--jobs", "1", file("again", "--jobs\n2\n")}),
            "ExcessValues: error: the argument '--jobs <JOBS>' cannot be used multiple times (from line 1 of the "
            "argument file '" +
                path("again") + "')");
  // A requirement of the whole line is about no word of it.
  EXPECT_EQ(outcome({file("no-source", "sync\n")}),
            "RequiredArgumentMissing: error: the following required arguments were not provided:\n  <SOURCE>");
}

// Inside a trailing list, as after `--`, a word is taken as it stands: `@NAME`
// there names no file, typed or from a file, and completes no file name.
TEST_F(ArgumentFiles, AreNotReadWhereWordsAreTakenAsTheyStand) {
  const std::string list = file("list", "a\n");
  const auto exec = [](std::string_view words) {
    return "Tool { command: Exec { program: \"ls\", words: [" + std::string(words) + "] } }";
  };
  const std::string taken = exec("\"x\", \"-l\", \"" + shown(list) + "\"");
  EXPECT_EQ(outcome({"exec", "ls", "x", "-l", list}), taken);
  EXPECT_EQ(outcome({file("start", "exec\nls\nx\n-l\n"), list}), taken);
  // Before the list begins, the file is read, and its word begins the list;
  // `--` there ends the options and the files.
  EXPECT_EQ(outcome({"exec", "ls", list}), exec("\"a\""));
  EXPECT_EQ(outcome({"exec", "ls", "--", list}), exec("\"" + shown(list) + "\""));
  // Inside one file too: the first names a file, the second is a word.
  EXPECT_EQ(outcome({file("mixed", "exec\nls\n" + list + "\n" + list + "\n")}), exec("\"a\", \"" + shown(list) + "\""));
  // A file read already is a word there too, whatever it would add.
  const std::string start = file("exec", "exec\n");
  EXPECT_EQ(outcome({start, "ls", "x", start}), exec("\"x\", \"" + shown(start) + "\""));
  const std::string three = file("three", "exec\nls\nx\n");
  EXPECT_EQ(outcome<files::Small>({three, three}),
            "Small { command: Exec { program: \"ls\", words: [\"x\", \"" + shown(three) + "\"] } }");

  const vesk::argparse::Command root = vesk::typed::command_tree<files::Tool>();
  const auto slot = [&](std::vector<std::string_view> words) {
    return vesk::argparse::complete(root, words, "@l").slot;
  };
  EXPECT_EQ(slot({"tl", "exec", "ls"}), vesk::argparse::Slot::Path);
  EXPECT_EQ(slot({"tl", "exec", "ls", "x"}), vesk::argparse::Slot::Free);
  EXPECT_EQ(slot({"tl", "exec", "--", "ls"}), vesk::argparse::Slot::Free);
}

// Only the root reads argument files, before any command is matched, and
// a limit of nothing would refuse every file: both are declaration mistakes.
TEST(ArgumentFileSettings, AreTheRootsAndAllowSomething) {
  using vesk::argparse::CommandSpec;
  const auto mistakes = [](const CommandSpec& root) {
    std::string all;
    for (const std::string& problem : vesk::argparse::validate(root)) all += problem + "\n";
    return all;
  };
  const CommandSpec reading_sub[] = {{.name = "sub", .response_files = true}};
  EXPECT_NE(
      mistakes({.name = "tool", .subcommands = reading_sub}).find("sets argument files, which only the root reads"),
      std::string::npos);
  const CommandSpec limited_sub[] = {{.name = "sub", .response_file_limits = {.depth = 2}}};
  EXPECT_NE(
      mistakes({.name = "tool", .subcommands = limited_sub}).find("sets argument files, which only the root reads"),
      std::string::npos);
  EXPECT_EQ(mistakes({.name = "tool", .response_files = true, .response_file_limits = {.depth = 2}}), "");
  for (const vesk::argparse::ResponseFileLimits nothing :
       {vesk::argparse::ResponseFileLimits{.words = 0}, {.bytes = 0}, {.depth = 0}})
    EXPECT_NE(mistakes({.name = "tool", .response_files = true, .response_file_limits = nothing})
                  .find("a limit of 0 lets it read none"),
              std::string::npos);
}

#ifdef _WIN32
// A lone surrogate of a Windows command line, kept in its three-byte form,
// names a file like any other name: one that is not there is refused as
// such, not as a failure to compose the message.
TEST_F(ArgumentFiles, ANameWithALoneSurrogateIsAFileName) {
  const std::u8string folder = folder_.u8string();
  const std::string name = std::string(folder.begin(), folder.end()) + "\\caf\xED\xA0\x80";
  const std::string refused = outcome({"@" + name});
  EXPECT_TRUE(refused.starts_with("ValueRejected: error: cannot read the argument file '")) << refused;
  EXPECT_NE(refused.find("No such file or directory"), std::string::npos) << refused;
}
#endif

#ifndef _WIN32
// Whatever a file is, no more than the limit is read, and a read error is
// an error, never a shorter file.
TEST_F(ArgumentFiles, EndlessAndUnreadableFilesAreRefused) {
  EXPECT_EQ(outcome({"@/dev/zero"}),
            "ValueRejected: error: cannot read the argument file '/dev/zero': line 1 holds a NUL byte");
  EXPECT_TRUE(outcome({"@/dev/urandom"})
                  .starts_with("ValueRejected: error: cannot read the argument file "
                               "'/dev/urandom': "));
  EXPECT_EQ(outcome({"@/proc/self/mem"}),
            "ValueRejected: error: cannot read the argument file '/proc/self/mem': Input/output error");
  EXPECT_EQ(outcome({"@" + folder_.string()}),
            "ValueRejected: error: cannot read the argument file '" + folder_.string() + "': Is a directory");
}

// A pipe, as `@<(make-args)` gives, is read to its end.
TEST_F(ArgumentFiles, APipeIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string_view text = "sync\nfrom a pipe\n";
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(ends[1]);
  EXPECT_EQ(outcome({"@/dev/fd/" + std::to_string(ends[0])}), synced("from a pipe"));
  close(ends[0]);
}

// A pipe holding `text`, read from `/dev/fd/N`; closed at the end of the test.
class Pipe {
 public:
  explicit Pipe(std::string_view text) {
    EXPECT_EQ(pipe(ends_), 0);
    EXPECT_EQ(write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() { close(ends_[0]); }
  [[nodiscard]] std::string word() const { return "@/dev/fd/" + std::to_string(ends_[0]); }
  // The bytes no one has read.
  [[nodiscard]] int unread() const {
    int bytes = -1;
    EXPECT_EQ(ioctl(ends_[0], FIONREAD, &bytes), 0);
    return bytes;
  }

 private:
  int ends_[2] = {-1, -1};
};

// A pipe can be read once: a file named twice is read once, and one named
// after `--` or inside a trailing list is not read at all, its bytes left
// for whoever reads them.
TEST_F(ArgumentFiles, AreReadOnceAndOnlyWhereExpanded) {
  const Pipe twice("exec\n");
  const Pipe after_dashes("secret\n");
  EXPECT_EQ(outcome({twice.word(), twice.word(), "--", after_dashes.word()}),
            "Tool { command: Exec { program: \"exec\", words: [\"" + after_dashes.word() + "\"] } }");
  EXPECT_EQ(after_dashes.unread(), 7);

  // `--` from a file, and a trailing list begun on the line.
  const Pipe dashes_in_a_file("exec\nls\n--\n");
  const Pipe after_file_dashes("secret\n");
  const Pipe in_the_list("secret\n");
  EXPECT_EQ(outcome({dashes_in_a_file.word(), after_file_dashes.word()}),
            "Tool { command: Exec { program: \"ls\", words: [\"" + after_file_dashes.word() + "\"] } }");
  EXPECT_EQ(outcome({"exec", "ls", "x", in_the_list.word()}),
            "Tool { command: Exec { program: \"ls\", words: [\"x\", \"" + in_the_list.word() + "\"] } }");
  EXPECT_EQ(after_file_dashes.unread(), 7);
  EXPECT_EQ(in_the_list.unread(), 7);

  // A file read already, named again where the list has begun, is a word,
  // and so is the next, which is not opened.
  const Pipe exec("exec\n");
  const Pipe after_a_word("secret\n");
  EXPECT_EQ(outcome({exec.word(), "ls", "x", exec.word(), after_a_word.word()}),
            "Tool { command: Exec { program: \"ls\", words: [\"x\", \"" + exec.word() + "\", \"" + after_a_word.word() +
                "\"] } }");
  EXPECT_EQ(after_a_word.unread(), 7);
}
#endif

}  // namespace
