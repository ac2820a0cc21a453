// Forms of arguments that a program declares and vesk's grammar does not:
// counted flags, values only after `=`, lists split at a delimiter,
// negatable flags, groups, values that may be left out, option lists of
// several words, values from variables and global options. One table per
// form: the declaration below, each line's record or error, and the help
// line.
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
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

// Records of this file alone, apart from the backup example's
// (examples/backup), which other tests link into the same program.
namespace declared_forms::backup {

struct Run {
  std::vector<std::string> sources{};
  std::uint8_t verbose = 0;
  std::optional<std::string> color{};
  std::vector<std::string> exclude{};
  bool compress = true;
};

VESK_DECLARE(Run) {
  static constexpr CommandText text{.about = "Backs files up", .name = "bk"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Run, sources).help("What to back up"),
      VESK_ARG(Run, verbose).long_option().short_option('v').count().help("Say more; again, say more still"),
      VESK_ARG(Run, color).long_option().short_option('c').require_equals().value_name("WHEN").help("When to colour"),
      VESK_ARG(Run, exclude).long_option().short_option('x').value_delimiter(',').help("Patterns to leave out"),
      VESK_ARG(Run, compress).long_option().negatable().help("Compress what is written"),
  };
};

// One of a set required, and one argument requiring another.
struct Archive {
  std::optional<std::string> tar{};
  bool zip = false;
  std::optional<std::string> key{};
  bool encrypt = false;
};

VESK_DECLARE(Archive) {
  static constexpr CommandText text{.about = "Archives", .name = "ar"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Archive, tar).long_option(),
      VESK_ARG(Archive, zip).long_option(),
      VESK_ARG(Archive, key).long_option(),
      VESK_ARG(Archive, encrypt).long_option().requires_args(name_list<"key">),
  };
  static constexpr GroupSpec groups[] = {
      {.id = "format", .multiple = false, .members = name_list<"tar", "zip">, .required = true}};
};

// A value that may be left out.
struct Pack {
  std::vector<std::string> files{};
  std::optional<std::uint8_t> compress{};
};

VESK_DECLARE(Pack) {
  static constexpr CommandText text{.about = "Packs", .name = "pk"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Pack, files),
      VESK_ARG(Pack, compress).long_option().short_option('c').missing_value("6").value_name("LEVEL").help("Compress"),
  };
};

// Option lists of several words.
struct Draw {
  std::vector<std::uint32_t> size{};
  std::vector<std::int32_t> point{};
  std::vector<std::string> labels{};
};

VESK_DECLARE(Draw) {
  static constexpr CommandText text{.about = "Draws", .name = "dr"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Draw, size).long_option().value_count(2).value_names(name_list<"W", "H">).help("Width and height"),
      VESK_ARG(Draw, point).long_option().short_option('p').value_count(2, 3).value_names(name_list<"X", "Y", "Z">),
      VESK_ARG(Draw, labels),
  };
};

// A command with subcommands, with options taken below it and values from
// variables.
struct Sync {
  std::string source{};
  std::optional<std::string> dest{};
  bool dry_run = false;
};

VESK_DECLARE(Sync) {
  static constexpr CommandText text{
      .about = "Copies what changed", .visible_aliases = name_list<"s">, .deprecated_names = name_list<"mirror">};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Sync, source),
      VESK_ARG(Sync, dest)
          .long_option()
          .env("TL_DEST")
          .visible_aliases(name_list<"to">)
          .deprecated_names(name_list<"target">)
          .help("Where to"),
      VESK_ARG(Sync, dry_run).long_option().short_option('n').env("TL_DRY_RUN"),
  };
};

struct Tool {
  std::uint8_t verbose = 0;
  std::optional<std::string> profile{};
  std::uint16_t jobs = 0;
  std::optional<std::variant<Sync>> command{};
};

VESK_DECLARE(Tool) {
  static constexpr CommandText text{.about = "Tools", .name = "tl", .response_files = true};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Tool, verbose).long_option().short_option('v').count().global().help("Say more"),
      VESK_ARG(Tool, profile).long_option().global().env("TL_PROFILE"),
      VESK_ARG(Tool, jobs).long_option().short_option('j').env("TL_JOBS").default_value("1"),
      VESK_SUBCOMMANDS(Tool, command),
  };
};

// Declares none of the rarer forms (a counted flag is matched by every
// matcher).
struct Plain {
  std::string name{};
  std::uint8_t verbose = 0;
};

VESK_DECLARE(Plain) {
  static constexpr CommandText text{.about = "Plain", .name = "pl"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Plain, name),
      VESK_ARG(Plain, verbose).short_option('v').count(),
  };
};

}  // namespace declared_forms::backup
namespace backup = declared_forms::backup;

namespace {

// The record's rendering, or the error's kind and its message up to the
// usage.
template <class Record>
std::string outcome_of(std::string_view program, std::initializer_list<std::string_view> words,
                       const vesk::argparse::Environment& env = vesk::argparse::empty_environment()) {
  std::vector<std::string_view> line{program};
  line.insert(line.end(), words);
  const auto parsed = vesk::typed::parse<Record>(std::span<const std::string_view>(line), env);
  if (parsed) return vesk::typed::to_string(parsed.value());
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nUsage"));
}

std::string outcome(std::initializer_list<std::string_view> words) { return outcome_of<backup::Run>("bk", words); }

template <class Record>
std::string help_of(std::initializer_list<std::string_view> path = {}) {
  vesk::argparse::CommandPath at(vesk::typed::command_tree<Record>());
  for (std::string_view name : path) at.push(*vesk::argparse::find_subcommand(at.leaf(), name));
  return vesk::argparse::render_help(at, vesk::typed::command_tree<Record>().name());
}

struct Row {
  std::initializer_list<std::string_view> words;
  std::string_view expected;
};

void check(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    std::string line;
    for (std::string_view word : row.words) (line += word) += ' ';
    EXPECT_EQ(outcome(row.words), row.expected) << line;
  }
}

// What completion offers for `current` after `words` (the program's name
// first), one text after another.
template <class Record>
std::string offered_of(std::initializer_list<std::string_view> words, std::string_view current) {
  const std::vector<std::string_view> line(words);
  std::string texts;
  for (const auto& candidate : vesk::argparse::complete(vesk::typed::command_tree<Record>(), line, current).candidates)
    (texts += candidate.text) += ' ';
  return texts;
}

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(DeclaredForms, ACountedFlagCountsEachTimeGiven) {
  check({
      {{}, R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: true })"},
      {{"-v"}, R"(Run { sources: [], verbose: 1, color: None, exclude: [], compress: true })"},
      {{"-vvv"}, R"(Run { sources: [], verbose: 3, color: None, exclude: [], compress: true })"},
      {{"-v", "a", "--verbose", "-vv"},
       R"(Run { sources: ["a"], verbose: 4, color: None, exclude: [], compress: true })"},
      {{"--verbose=2"}, "ExcessValues: error: unexpected value '2' for '--verbose...' found; no more were expected"},
  });
  // One more than the field holds is refused, not wrapped round.
  std::vector<std::string> words{"bk"};
  for (int i = 0; i < 256; ++i) words.emplace_back("-v");
  const auto parsed = vesk::typed::parse<backup::Run>(std::span<const std::string>(words));
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().kind(), vesk::argparse::ErrorKind::ValueRejected);
  words.pop_back();
  const auto most = vesk::typed::parse<backup::Run>(std::span<const std::string>(words));
  ASSERT_TRUE(most.ok()) << most.error().message();
  EXPECT_EQ(most.value().verbose, 255);
  EXPECT_TRUE(holds(help_of<backup::Run>(), "  -v, --verbose...               Say more; again, say more still\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AValueOnlyAfterEqualsIsRefusedOtherwise) {
  check({
      {{"--color=auto"}, R"(Run { sources: [], verbose: 0, color: Some("auto"), exclude: [], compress: true })"},
      {{"-c=never"}, R"(Run { sources: [], verbose: 0, color: Some("never"), exclude: [], compress: true })"},
      {{"--color="}, R"(Run { sources: [], verbose: 0, color: Some(""), exclude: [], compress: true })"},
      // The next word is never its value: it stays a source.
      {{"--color", "auto"},
       "EqualsSignRequired: error: equal sign is needed when assigning values to '--color=<WHEN>'"},
      {{"--color"}, "EqualsSignRequired: error: equal sign is needed when assigning values to '--color=<WHEN>'"},
      {{"-cauto"}, "EqualsSignRequired: error: equal sign is needed when assigning values to '--color=<WHEN>'"},
      {{"-vc", "auto"}, "EqualsSignRequired: error: equal sign is needed when assigning values to '--color=<WHEN>'"},
  });
  EXPECT_TRUE(holds(help_of<backup::Run>(), "  -c, --color=<WHEN>             When to colour\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AListWithADelimiterSplitsEachValue) {
  check({
      {{"--exclude", "a,b"}, R"(Run { sources: [], verbose: 0, color: None, exclude: ["a", "b"], compress: true })"},
      {{"-x", "a", "--exclude=b,,c"},
       R"(Run { sources: [], verbose: 0, color: None, exclude: ["a", "b", "", "c"], compress: true })"},
      {{"-xa,b", "src"}, R"(Run { sources: ["src"], verbose: 0, color: None, exclude: ["a", "b"], compress: true })"},
      // A piece that is not text is refused by itself.
      {{"--exclude", "a,\xff"}, "InvalidText: error: invalid UTF-8 in value '\\xff' for '--exclude <EXCLUDE>'"},
  });
}

// Not given, it keeps the field's initializer: `compress` is on by default.
TEST(DeclaredForms, ANegatableFlagTakesTheLastOfItsTwoNames) {
  check({
      {{"--compress"}, R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: true })"},
      {{"--no-compress"}, R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: false })"},
      {{"--compress", "--no-compress"},
       R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: false })"},
      {{"--no-compress", "a", "--compress"},
       R"(Run { sources: ["a"], verbose: 0, color: None, exclude: [], compress: true })"},
      {{"--no-compress=yes"},
       "ExcessValues: error: unexpected value 'yes' for '--compress' found; no more were expected"},
      {{"--no-verbose"},
       "UnexpectedArgument: error: unexpected argument '--no-verbose' found\n\n"
       "  tip: a similar argument exists: '--verbose'"},
  });
  EXPECT_TRUE(holds(help_of<backup::Run>(), "      --compress, --no-compress  Compress what is written\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AGroupMayRequireOneAndAnArgumentAnother) {
  const auto archive = [](std::initializer_list<std::string_view> words) {
    return outcome_of<backup::Archive>("ar", words);
  };
  EXPECT_EQ(archive({"--zip"}), R"(Archive { tar: None, zip: true, key: None, encrypt: false })");
  EXPECT_EQ(archive({"--tar", "t", "--encrypt", "--key", "k"}),
            R"(Archive { tar: Some("t"), zip: false, key: Some("k"), encrypt: true })");
  EXPECT_EQ(archive({}),
            "RequiredArgumentMissing: error: the following required arguments were not provided:\n"
            "  <--tar <TAR>|--zip>");
  EXPECT_EQ(archive({"--tar", "t", "--zip"}),
            "ConflictingArguments: error: the argument '--zip' cannot be used with '--tar <TAR>'");
  EXPECT_EQ(archive({"--zip", "--encrypt"}),
            "RequiredArgumentMissing: error: the following required arguments were not provided:\n  --key <KEY>");
}

// Given bare, it takes its missing value; a value comes only after `=` or
// attached, so the next word is never taken for it.
TEST(DeclaredForms, AValueMayBeLeftOut) {
  const auto pack = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Pack>("pk", words); };
  EXPECT_EQ(pack({}), R"(Pack { files: [], compress: None })");
  EXPECT_EQ(pack({"--compress"}), R"(Pack { files: [], compress: Some(6) })");
  EXPECT_EQ(pack({"--compress=9"}), R"(Pack { files: [], compress: Some(9) })");
  EXPECT_EQ(pack({"--compress", "9"}), R"(Pack { files: ["9"], compress: Some(6) })");
  EXPECT_EQ(pack({"-c", "a"}), R"(Pack { files: ["a"], compress: Some(6) })");
  EXPECT_EQ(pack({"-c9"}), R"(Pack { files: [], compress: Some(9) })");
  EXPECT_EQ(pack({"-c=1", "a"}), R"(Pack { files: ["a"], compress: Some(1) })");
  EXPECT_EQ(pack({"--compress=x"}),
            "ValueRejected: error: invalid value 'x' for '--compress[=<LEVEL>]': "
            "expected a whole number of decimal digits, without sign");
  const std::string shown = help_of<backup::Pack>();
  EXPECT_TRUE(holds(shown, "  -c, --compress[=<LEVEL>]  Compress\n")) << shown;
}

// Each occurrence takes its count of words; a range takes words up to its
// most that do not look like options.
TEST(DeclaredForms, AnOptionListTakesItsCountOfWords) {
  const auto draw = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Draw>("dr", words); };
  EXPECT_EQ(draw({"--size", "3", "4", "a"}), R"(Draw { size: [3, 4], point: [], labels: ["a"] })");
  EXPECT_EQ(draw({"--size=3", "4", "--size", "5", "6"}), R"(Draw { size: [3, 4, 5, 6], point: [], labels: [] })");
  EXPECT_EQ(draw({"-p", "1", "-2", "3", "a"}), R"(Draw { size: [], point: [1, -2, 3], labels: ["a"] })");
  EXPECT_EQ(draw({"-p", "1", "-2", "a"}),
            "ValueRejected: error: invalid value 'a' for '--point <X> <Y> [<Z>]': "
            "expected a whole number of decimal digits, with an optional minus sign")
      << "up to its most, a range takes the next word";
  EXPECT_EQ(draw({"-p", "1", "2", "--", "a"}), R"(Draw { size: [], point: [1, 2], labels: ["a"] })");
  EXPECT_EQ(draw({"-p1", "2", "3"}), R"(Draw { size: [], point: [1, 2, 3], labels: [] })");
  EXPECT_EQ(draw({"--size", "3"}),
            "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided");
  EXPECT_EQ(draw({"--size", "3", "--point", "1", "2"}),
            "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided");
  EXPECT_EQ(draw({"-p", "1"}),
            "InsufficientValues: error: at least 2 values required by '--point <X> <Y> [<Z>]'; only 1 was provided");
  EXPECT_EQ(draw({"--size"}),
            "InsufficientValues: error: a value is required for '--size <W> <H>' but none was supplied");
  EXPECT_EQ(draw({"--size", "3", "x"}),
            "ValueRejected: error: invalid value 'x' for '--size <W> <H>': "
            "expected a whole number of decimal digits, without sign");
  const std::string shown = help_of<backup::Draw>();
  EXPECT_TRUE(holds(shown, "      --size <W> <H>         Width and height\n")) << shown;
  EXPECT_TRUE(holds(shown, "  -p, --point <X> <Y> [<Z>]\n")) << shown;
  EXPECT_TRUE(holds(shown, "Usage: dr [OPTIONS] [LABELS]...\n")) << shown;
}

// Given beats the variable, the variable beats the default, and an empty
// variable counts as unset.
TEST(DeclaredForms, AValueFallsBackOnItsVariable) {
  using vesk::argparse::VariableList;
  const VariableList env({{"TL_DEST", "/mnt/b"}, {"TL_JOBS", "4"}, {"TL_DRY_RUN", "yes"}, {"TL_PROFILE", ""}});
  const auto tool = [](std::initializer_list<std::string_view> words, const vesk::argparse::Environment& variables) {
    return outcome_of<backup::Tool>("tl", words, variables);
  };
  EXPECT_EQ(tool({"sync", "a"}, env),
            R"(Tool { verbose: 0, profile: None, jobs: 4, command: Some(Sync { source: "a", dest: Some("/mnt/b"), )"
            R"(dry_run: true }) })");
  EXPECT_EQ(tool({"-j", "2", "sync", "a", "--dest", "d"}, env),
            R"(Tool { verbose: 0, profile: None, jobs: 2, command: Some(Sync { source: "a", dest: Some("d"), )"
            R"(dry_run: true }) })");
  EXPECT_EQ(tool({"sync", "a"}, vesk::argparse::empty_environment()),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  EXPECT_EQ(tool({}, VariableList({{"TL_JOBS", "many"}})),
            "ValueRejected: error: invalid value 'many' for '--jobs <JOBS>' (from the environment variable TL_JOBS): "
            "expected a whole number of decimal digits, without sign");
  EXPECT_EQ(tool({"sync", "a"}, VariableList({{"TL_DRY_RUN", "maybe"}})),
            "ValueRejected: error: invalid value 'maybe' for '--dry-run' (from the environment variable TL_DRY_RUN): "
            "expected 1, true, yes or on, or 0, false, no or off");
  EXPECT_EQ(tool({"sync", "a"}, VariableList({{"TL_DRY_RUN", "off"}})),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  // The untyped result keeps its own copy of a variable's value.
  std::optional<vesk::argparse::ArgMatches> matches;
  {
    const VariableList scoped({{"TL_JOBS", "7"}});
    const std::vector<std::string_view> line{"tl"};
    auto parsed = vesk::argparse::parse(vesk::typed::command_tree<backup::Tool>(), line, scoped);
    ASSERT_TRUE(parsed.ok());
    matches.emplace(std::move(parsed.value()));
  }
  const std::optional<vesk::argparse::Value> jobs = matches->take_one("jobs");
  ASSERT_TRUE(jobs);
  EXPECT_EQ(jobs->text, "7");
  const std::string shown = help_of<backup::Tool>();
  EXPECT_TRUE(holds(shown, "  -j, --jobs <JOBS>        [env: TL_JOBS] [default: 1]\n")) << shown;
}

// A global option is taken below its command, into the root's record, and
// given above and below counts once.
TEST(DeclaredForms, AGlobalOptionIsTakenBelowItsCommand) {
  const auto tool = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Tool>("tl", words); };
  EXPECT_EQ(tool({"-v", "sync", "a", "-vv", "--profile", "p"}),
            R"(Tool { verbose: 3, profile: Some("p"), jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  EXPECT_EQ(tool({"sync", "-nv", "a"}),
            R"(Tool { verbose: 1, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: true }) })");
  EXPECT_EQ(tool({"--profile", "p", "sync", "a", "--profile", "q"}),
            "ExcessValues: error: the argument '--profile <PROFILE>' cannot be used multiple times");
  // Only global options are taken below.
  EXPECT_EQ(tool({"sync", "a", "-j", "2"}), "UnexpectedArgument: error: unexpected argument '-j' found");
  const std::string shown = help_of<backup::Tool>({"sync"});
  EXPECT_TRUE(holds(shown, "Usage: tl sync [OPTIONS] <SOURCE>\n")) << shown;
  EXPECT_TRUE(holds(shown, "  -v, --verbose...         Say more\n")) << shown;
  EXPECT_EQ(offered_of<backup::Tool>({"tl", "--profile", "p", "sync"}, "-"),
            "--dest --to -n --dry-run -h --help -v --verbose ");
}

// One word per line, each line as it stands; nesting is bounded, and `--`
// ends the reading.
TEST(DeclaredForms, AnArgumentFileStandsForItsLines) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "vesk-argument-files";
  std::filesystem::create_directories(folder);
  const auto write = [&](std::string_view name, std::string_view text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  const std::string inner = write("inner", "--dest\r\nthe dest\n");
  const std::string outer = write("outer", "-v\nsync\n@" + inner + "\n");
  const std::string looped = write("looped", "@" + (folder / "looped").string());
  const std::string empty_word = write("empty", "sync\n\n");
  const std::string at = "@";
  const auto tool = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Tool>("tl", words); };
  EXPECT_EQ(tool({(at + outer).c_str(), "a b"}),
            R"(Tool { verbose: 1, profile: None, jobs: 1, command: Some(Sync { source: "a b", dest: Some("the dest"), )"
            R"(dry_run: false }) })");
  EXPECT_EQ(tool({(at + empty_word).c_str()}),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "", dest: None, )"
            R"(dry_run: false }) })");
  // After `--`, a word that names a file is a word like any other.
  const std::string after_dashes = at + outer;
  const std::vector<std::string_view> line{"tl", "sync", "--", after_dashes};
  const auto taken = vesk::typed::parse<backup::Tool>(std::span<const std::string_view>(line));
  ASSERT_TRUE(taken.ok()) << taken.error().message();
  EXPECT_EQ(std::get<backup::Sync>(*taken.value().command).source, after_dashes);
  EXPECT_EQ(tool({"sync", "@"}),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "@", dest: None, )"
            R"(dry_run: false }) })");
  const std::string missing = (folder / "missing").string();
  // The reason is the system's own words.
  EXPECT_TRUE(
      holds(tool({(at + missing).c_str()}), "ValueRejected: error: cannot read the argument file '" + missing + "': "));
  EXPECT_EQ(tool({(at + folder.string()).c_str()}),
            "ValueRejected: error: cannot read the argument file '" + folder.string() + "': it is a directory");
  EXPECT_EQ(tool({(at + looped).c_str()}),
            "ValueRejected: error: argument files nested more than 8 deep at '" + looped + "'");
  std::filesystem::remove_all(folder);
}

// A visible alias works and is shown; a deprecated name works, is not
// shown, and warns, naming the new one.
TEST(DeclaredForms, AliasesAreShownAndOldNamesWarn) {
  const auto parsed = [](std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> line{"tl"};
    line.insert(line.end(), words);
    vesk::argparse::Warnings warnings;
    const auto result = vesk::typed::parse<backup::Tool>(std::span<const std::string_view>(line),
                                                         vesk::argparse::empty_environment(), &warnings);
    std::string out = result ? vesk::typed::to_string(result.value()) : result.error().message();
    for (const std::string& warning : warnings) out += "\nwarning: " + warning;
    return out;
  };
  const std::string expected =
      R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: Some("d"), )"
      R"(dry_run: false }) })";
  EXPECT_EQ(parsed({"s", "a", "--to", "d"}), expected);
  EXPECT_EQ(parsed({"sync", "a", "--to=d"}), expected);
  EXPECT_EQ(parsed({"mirror", "a", "--target", "d"}),
            expected + "\nwarning: the command 'mirror' is deprecated; use 'sync' instead" +
                "\nwarning: the option '--target' is deprecated; use '--dest' instead");
  EXPECT_EQ(parsed({"sync", "a", "--dest", "d", "--to", "e"}).substr(0, 72),
            "error: the argument '--dest <DEST>' cannot be used multiple times\n\nUsage");
  const std::string root_help = help_of<backup::Tool>();
  EXPECT_TRUE(holds(root_help, "  sync  Copies what changed [aliases: s]\n")) << root_help;
  EXPECT_FALSE(holds(root_help, "mirror")) << root_help;
  const std::string sync_help = help_of<backup::Tool>({"s"});
  EXPECT_TRUE(holds(sync_help, "      --dest <DEST>        Where to [aliases: --to] [env: TL_DEST]\n")) << sync_help;
  EXPECT_FALSE(holds(sync_help, "target")) << sync_help;
  EXPECT_EQ(offered_of<backup::Tool>({"tl"}, "s"), "sync s ");
}

// A tree is matched by the plain matcher unless it declares a form only the
// extended one matches, so that programs without them link none of that
// code (vesk among them).
TEST(DeclaredForms, OnlyATreeThatDeclaresARarerFormIsMatchedByTheirMatcher) {
  using vesk::argparse::extended_matcher;
  using vesk::argparse::plain_matcher;
  EXPECT_EQ(vesk::typed::tree_tables<backup::Plain>.matcher, &plain_matcher);
  EXPECT_EQ(outcome_of<backup::Plain>("pl", {"-vv", "x"}), R"(Plain { name: "x", verbose: 2 })");
  EXPECT_EQ(vesk::typed::tree_tables<backup::Run>.matcher, &extended_matcher);      // forms of arguments
  EXPECT_EQ(vesk::typed::tree_tables<backup::Archive>.matcher, &extended_matcher);  // a required group
  EXPECT_EQ(vesk::typed::tree_tables<backup::Tool>.matcher, &extended_matcher);     // aliases, globals
}

// Completion offers only what the parser takes: a counted flag again, and a
// value only after `=`.
TEST(DeclaredForms, CompletionFollowsTheForms) {
  const vesk::argparse::Command root = vesk::typed::command_tree<backup::Run>();
  EXPECT_EQ(offered_of<backup::Run>({"bk", "-v"}, "--v"), "--verbose ");
  EXPECT_EQ(offered_of<backup::Run>({"bk", "--compress"}, "--no"), "--no-compress ");
  EXPECT_EQ(vesk::argparse::complete(root, std::vector<std::string_view>{"bk", "--color"}, "").slot,
            vesk::argparse::Slot::None);
  const std::string page = vesk::argparse::manual_page(root, {});
  EXPECT_TRUE(holds(page, "\\fB\\-c\\fR, \\fB\\-\\-color\\fR=\\fIWHEN\\fR\n")) << page;
  EXPECT_TRUE(holds(page, "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR...\n")) << page;
}

// The declaration checks: each form where it has no meaning.
TEST(DeclaredForms, AFormWhereItHasNoMeaningIsAMistake) {
  using vesk::argparse::Action;
  using vesk::argparse::ArgSpec;
  const auto reported = [](const ArgSpec& arg, std::string_view fragment) {
    const ArgSpec args[] = {arg};
    const vesk::argparse::CommandSpec root{.name = "tool", .args = args};
    for (const std::string& problem : vesk::argparse::validate(root))
      if (problem.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported({.id = "p", .value_name = "P", .require_equals = true}, "requires an equals sign"));
  EXPECT_TRUE(reported({.id = "f",
                        .value_name = "F",
                        .long_name = "f",
                        .value = &vesk::argparse::values::flag,
                        .action = Action::SetTrue,
                        .require_equals = true},
                       "requires an equals sign"));
  EXPECT_TRUE(reported({.id = "o", .value_name = "O", .long_name = "o", .value_delimiter = ','}, "no list"));
  EXPECT_TRUE(reported({.id = "c", .value_name = "C", .long_name = "c", .action = Action::Count}, "is counted"));
  EXPECT_TRUE(reported({.id = "n", .value_name = "N", .long_name = "n", .negatable = true}, "is negatable"));
  EXPECT_TRUE(reported({.id = "m", .value_name = "M", .missing_value = "x", .has_missing_value = true}, "bare"));
  EXPECT_TRUE(reported({.id = "m",
                        .value_name = "M",
                        .long_name = "m",
                        .value = &vesk::argparse::values::integer<std::uint8_t>,
                        .missing_value = "x",
                        .has_missing_value = true},
                       "its kind refuses"));
  EXPECT_TRUE(reported({.id = "s", .value_name = "S", .long_name = "s", .value_count_min = 2, .value_count_max = 2},
                       "no plain option list"));
  EXPECT_TRUE(reported({.id = "s",
                        .value_name = "S",
                        .long_name = "s",
                        .action = Action::Append,
                        .value_count_min = 3,
                        .value_count_max = 2},
                       "out of order"));
  EXPECT_TRUE(reported(
      {.id = "v", .long_name = "v", .value = &vesk::argparse::values::flag, .action = Action::Count, .env = "V"},
      "cannot have a variable"));
  EXPECT_TRUE(reported({.id = "g", .value_name = "G", .long_name = "g", .global = true}, "is global"));
  static constexpr std::string_view old_names[] = {"old"};
  EXPECT_TRUE(reported({.id = "p", .value_name = "P", .deprecated_names = old_names}, "no long name of its own"));
  {
    const ArgSpec args[] = {{.id = "a", .value_name = "A", .long_name = "old"},
                            {.id = "b", .value_name = "B", .long_name = "b", .visible_aliases = old_names}};
    const vesk::argparse::CommandSpec root{.name = "tool", .args = args};
    const std::vector<std::string> problems = vesk::argparse::validate(root);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(holds(problems[0], "long name '--old' is another option's name or alias")) << problems[0];
  }
  static constexpr std::string_view ghost[] = {"ghost"};
  EXPECT_TRUE(
      reported({.id = "r", .value_name = "R", .long_name = "r", .requires_args = ghost}, "requires undeclared"));
  EXPECT_FALSE(reported(
      {.id = "l", .value_name = "L", .long_name = "l", .action = Action::Append, .value_delimiter = ','}, "no list"));
}

}  // namespace
