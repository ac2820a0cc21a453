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

#ifdef _WIN32
#include <windows.h>

#include "unicode/utf16.hpp"
#endif

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/typed/complete.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

#include "unit/compiled_tree_checks.hpp"

// Records of this file alone, apart from the backup example's
// (examples/backup), which other tests link into the same program.
namespace declared_forms::backup {

// The record behind the program `bk`. A line that gives nothing shows the initializers as they
// stand: empty lists, a count of 0, `None`, and `compress: true`.
struct Run {
  std::vector<std::string> sources{};
  // The width of this field is the limit of the count: 255 occurrences of `-v` fit, and the 256th
  // makes the line an ExcessValues error.
  std::uint8_t verbose = 0;
  // An optional keeps "not given" apart from "given with nothing after the equals sign": the first
  // shows as `None`, `--color=` as `Some("")`.
  std::optional<std::string> color{};
  std::vector<std::string> exclude{};
  // Starts as true, so `--no-compress` is the name that changes the record; `--compress` matters
  // when it comes after the other one.
  bool compress = true;
};

// Help tests compare whole lines with their padding, so a longer name or value name here can move
// the column that the expected lines of other options rely on.
VESK_DECLARE(Run) {
  static constexpr CommandText text{.about = "Backs files up", .name = "bk"};
  static constexpr auto fields = Fields{
      VESK_ARG(Run, sources).help("What to back up"),
      VESK_ARG(Run, verbose).long_option().short_option('v').count().help("Say more; again, say more still"),
      VESK_ARG(Run, color).long_option().short_option('c').require_equals().value_name("WHEN").help("When to colour"),
      VESK_ARG(Run, exclude).long_option().short_option('x').value_delimiter(',').help("Patterns to leave out"),
      VESK_ARG(Run, compress).long_option().negatable().help("Compress what is written"),
  };
};

// One of a set required, and one argument requiring another.
struct Archive {
  // Has the visible alias `tarball`, which lets the tests check that an error names the option by
  // the alias when it was typed that way.
  std::optional<std::string> tar{};
  bool zip = false;
  std::optional<std::string> key{};
  // Asks for `key` through `requires_args`, in one direction: `--encrypt` without `--key` is an
  // error, while nothing here ties `--key` to `--encrypt`.
  bool encrypt = false;
};

VESK_DECLARE(Archive) {
  static constexpr CommandText text{.about = "Archives", .name = "ar"};
  static constexpr auto fields = Fields{
      VESK_ARG(Archive, tar).long_option().visible_aliases(name_list<"tarball">),
      VESK_ARG(Archive, zip).long_option(),
      VESK_ARG(Archive, key).long_option(),
      VESK_ARG(Archive, encrypt).long_option().requires_args(name_list<"key">),
  };
  // The two settings give two different errors. `.required` makes a line with neither member a
  // RequiredArgumentMissing error, and `.multiple = false` makes `--tar t --zip` a
  // ConflictingArguments error.
  static constexpr GroupSpec groups[] = {
      {.id = "format", .multiple = false, .members = name_list<"tar", "zip">, .required = true}};
};

// A required group beside a required option: usage shows both.
struct Restore {
  // A plain string with no default is required, so usage writes it as `<ARCHIVE>`, without
  // brackets. The same holds for `into` below, although that one is an option.
  std::string archive{};
  std::string into{};
  bool latest = false;
  std::optional<std::string> at{};
};

VESK_DECLARE(Restore) {
  static constexpr CommandText text{.about = "Restores", .name = "rs"};
  static constexpr auto fields = Fields{
      VESK_ARG(Restore, archive),
      VESK_ARG(Restore, into).long_option(),
      VESK_ARG(Restore, latest).long_option(),
      VESK_ARG(Restore, at).long_option(),
  };
  // The members are `latest` and `at`, a flag and an option with a value, so the group's text in
  // usage mixes both shapes: `<--latest|--at <AT>>`.
  static constexpr GroupSpec groups[] = {
      {.id = "moment", .multiple = false, .members = name_list<"latest", "at">, .required = true}};
};

// A value that may be left out.
struct Pack {
  std::vector<std::string> files{};
  // Holds three cases: `None` when the option is absent, `Some(6)` when it is given bare, and the
  // given number when a value is attached, as `Some(9)` for `-c9`.
  std::optional<std::uint8_t> compress{};
};

// The missing value is written as text and read as the field's own kind, which is why "6" comes
// out as the number 6. The declaration checks refuse a missing value that its kind could not read.
VESK_DECLARE(Pack) {
  static constexpr CommandText text{.about = "Packs", .name = "pk"};
  static constexpr auto fields = Fields{
      VESK_ARG(Pack, files),
      VESK_ARG(Pack, compress).long_option().short_option('c').missing_value("6").value_name("LEVEL").help("Compress"),
  };
};

// Option lists of several words.
struct Draw {
  // One flat list for all occurrences: `--size=3 4 --size 5 6` leaves [3, 4, 5, 6], and the record
  // does not show where one pair ends.
  std::vector<std::uint32_t> size{};
  // Signed, unlike `size`, so that a word such as `-2` can be one of its values although it begins
  // with a dash.
  std::vector<std::int32_t> point{};
  std::vector<std::string> labels{};
};

// `size` takes exactly two words at a time and `point` two or three. The third value name is the
// one that may be missing, so help writes it in brackets: `<X> <Y> [<Z>]`.
VESK_DECLARE(Draw) {
  static constexpr CommandText text{.about = "Draws", .name = "dr"};
  static constexpr auto fields = Fields{
      VESK_ARG(Draw, size).long_option().value_count(2).value_names(name_list<"W", "H">).help("Width and height"),
      VESK_ARG(Draw, point).long_option().short_option('p').value_count(2, 3).value_names(name_list<"X", "Y", "Z">),
      VESK_ARG(Draw, labels),
  };
};

// A command with subcommands, with options taken below it and values from
// variables.
struct Sync {
  // Required, as it is neither optional nor given a default. An empty word still satisfies it: a
  // line that gives an empty word here yields `source: ""`.
  std::string source{};
  std::optional<std::string> dest{};
  // The underscore becomes a dash on the command line, where the flag is `--dry-run`, while the
  // rendered record keeps `dry_run`.
  bool dry_run = false;
};

VESK_DECLARE(Sync) {
  // Sets no `.name`, yet the lines below type the command as `sync`. The other two names lead to
  // the same record; `mirror` adds a warning, `s` does not.
  static constexpr CommandText text{
      .about = "Copies what changed", .visible_aliases = name_list<"s">, .deprecated_names = name_list<"mirror">};
  // `dest` can be filled by `--dest`, `--to`, `--target` or the variable TL_DEST. The three
  // options are one argument, so `--to d --dest e` counts as giving it twice.
  static constexpr auto fields = Fields{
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

// The root record. Values of its global options land here even when they are typed after `sync`,
// and the subcommand's own values land in the variant.
struct Tool {
  std::uint8_t verbose = 0;
  std::optional<std::string> profile{};
  // Not optional, but its declared default spares the user from giving it: without `-j` or its
  // variable the result is 1, not the 0 written here.
  std::uint16_t jobs = 0;
  // Optional, so a line of just `tl` parses, which the test of the untyped result relies on.
  std::optional<std::variant<Sync>> command{};
};

VESK_DECLARE(Tool) {
  // `response_files` is what lets a word such as `@path` stand for the lines of that file; it is
  // set on the root, and `Sync` does not set it itself.
  static constexpr CommandText text{.about = "Tools", .name = "tl", .response_files = true};
  // `verbose` and `profile` are global and `jobs` is not, so that the tests can show `-j` refused
  // after `sync` where `-v` is taken.
  static constexpr auto fields = Fields{
      VESK_ARG(Tool, verbose)
          .long_option()
          .short_option('v')
          .count()
          .global()
          .deprecated_names(name_list<"noisy">)
          .help("Say more"),
      VESK_ARG(Tool, profile).long_option().global().env("TL_PROFILE"),
      VESK_ARG(Tool, jobs).long_option().short_option('j').env("TL_JOBS").default_value("1"),
      VESK_SUBCOMMANDS(Tool, command),
  };
};

// Values from variables, one of text and one of a path.
struct Copy {
  // The two fields are declared alike except for their types, so any difference in how a value is
  // read comes from text against path.
  std::optional<std::string> label{};
  std::optional<std::filesystem::path> into{};
};

VESK_DECLARE(Copy) {
  static constexpr CommandText text{.about = "Copies", .name = "cp"};
  static constexpr auto fields = Fields{
      VESK_ARG(Copy, label).long_option().env("CP_LABEL"),
      VESK_ARG(Copy, into).long_option().env("CP_INTO"),
  };
};

// Declares none of the rarer forms (a counted flag is matched by every
// matcher).
struct Plain {
  // One positional beside a counted flag. The flag is there to show that counting alone does not
  // move a tree to the extended matcher.
  std::string name{};
  std::uint8_t verbose = 0;
};

VESK_DECLARE(Plain) {
  static constexpr CommandText text{.about = "Plain", .name = "pl"};
  static constexpr auto fields = Fields{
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
std::string outcome_of_line(std::span<const std::string_view> line,
                            const vesk::argparse::Environment& env = vesk::argparse::empty_environment()) {
  // The environment defaults to an empty one, so a TL_JOBS or CP_LABEL that happens to be set on
  // the machine cannot change a result. Tests about variables pass their own.
  const auto parsed = vesk::typed::parse<Record>(line, env);
  if (parsed) return vesk::typed::to_string(parsed.value());
  // A tip stands before the usage and is therefore kept, as the row for `--no-verbose` expects. If
  // the message has no usage part, `find` returns npos and `substr` keeps the whole of it.
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nUsage"));
}

// Takes the program's name apart from the words, so the tables list just what a user types after
// it. The words are views, so what they point at has to outlive the call.
template <class Record>
std::string outcome_of(std::string_view program, std::initializer_list<std::string_view> words,
                       const vesk::argparse::Environment& env = vesk::argparse::empty_environment()) {
  // The parser expects the program's name as the first word, so it goes in before the rest.
  std::vector<std::string_view> line{program};
  line.insert(line.end(), words);
  return outcome_of_line<Record>(line, env);
}

// The short form for `Run`, used by `check` and by the tables that hold nothing but `bk` lines.
std::string outcome(std::initializer_list<std::string_view> words) { return outcome_of<backup::Run>("bk", words); }

// Renders the help of the root, or of the command reached by following `path` one name at a time:
// {"sync"} gives the help of `tl sync`.
template <class Record>
std::string help_of(std::initializer_list<std::string_view> path = {}) {
  vesk::argparse::CommandPath at(vesk::typed::command_tree<Record>());
  // Every name has to belong to a subcommand of the command reached so far, because the result is
  // dereferenced at once. An alias serves too: {"s"} reaches `sync`.
  for (std::string_view name : path) at.push(*vesk::argparse::find_subcommand(at.leaf(), name));
  return vesk::argparse::render_help(at, vesk::typed::command_tree<Record>().name());
}

// Both members refer to storage they do not own. The lists live as long as the `check({...})` call
// they are written in, so a Row is read during that call and not kept.
struct Row {
  std::initializer_list<std::string_view> words;
  std::string_view expected;
};

// Uses EXPECT, so one failing row does not hide the rows after it, and prints the words of the row
// that failed.
void check(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    std::string line;
    // Joins the words with a space after each; the text serves the failure message and is not
    // parsed.
    for (std::string_view word : row.words) (line += word) += ' ';
    EXPECT_EQ(outcome(row.words), row.expected) << line;
  }
}

// What completion offers for `current` after `words` (the program's name
// first), one text after another.
template <class Record>
std::string offered_of(std::initializer_list<std::string_view> words, std::string_view current) {
  // `words` has to begin with the program's name, which `outcome_of` adds by itself but this
  // function does not.
  const std::vector<std::string_view> line(words);
  std::string texts;
  // Each text is followed by a space, so a result reads "sync s " and expected strings must end in
  // a space as well. The order of the candidates is compared too.
  for (const auto& candidate : vesk::argparse::complete(vesk::typed::command_tree<Record>(), line, current).candidates)
    (texts += candidate.text) += ' ';
  return texts;
}

// An empty `part` is found in any text, so for such a part this check passes and something else
// has to decide the case.
bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The count runs over the whole line and over both names: `-v`, `--verbose` and `-vv` make 1 + 1 +
// 2 = 4. `--verbose=2` is an error, not a way to set the count to 2.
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
  // Together with the pop below this tests both sides of the limit: 256 flags first, then 255,
  // which is the most a `std::uint8_t` holds.
  for (int i = 0; i < 256; ++i) words.emplace_back("-v");
  const auto parsed = vesk::typed::parse<backup::Run>(std::span<const std::string>(words));
  // An ASSERT, because the next line reads the error, which is there only if the parse failed.
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().kind(), vesk::argparse::ErrorKind::ExcessValues);
  // Takes off one flag and leaves the program's name with 255 of them.
  words.pop_back();
  const auto most = vesk::typed::parse<backup::Run>(std::span<const std::string>(words));
  ASSERT_TRUE(most.ok()) << most.error().message();
  EXPECT_EQ(most.value().verbose, 255);
  // The widest entry sets the column of the help text: 6 spaces, the 25 characters of `--compress,
  // --no-compress` and 2 spaces make 33. The 18 characters up to the end of `--verbose...` are
  // therefore followed by 15 spaces.
  EXPECT_TRUE(holds(help_of<backup::Run>(), "  -v, --verbose...               Say more; again, say more still\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AValueOnlyAfterEqualsIsRefusedOtherwise) {
  // A short name follows the same rule as the long one: `-c=never` is taken and `-cauto` refused.
  // Within `-vc` the letter `v` is read first, and the error is about `c`. The message shows the
  // long form whichever name was typed.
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
  // The equals sign is part of the displayed form and not in brackets, unlike
  // `--compress[=<LEVEL>]` of `Pack`, whose value may be missing.
  EXPECT_TRUE(holds(help_of<backup::Run>(), "  -c, --color=<WHEN>             When to colour\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AListWithADelimiterSplitsEachValue) {
  // Occurrences add to one list in the order given: `-x a --exclude=b,,c` yields "a", then "b", ""
  // and "c". The empty piece between two delimiters is kept as a value.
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
  // The order on the line decides, not which name is stronger, and a word between the two changes
  // nothing. `--no-verbose` is unknown because `verbose` was not declared negatable.
  check({
      {{"--compress"}, R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: true })"},
      {{"--no-compress"}, R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: false })"},
      {{"--compress", "--no-compress"},
       R"(Run { sources: [], verbose: 0, color: None, exclude: [], compress: false })"},
      {{"--no-compress", "a", "--compress"},
       R"(Run { sources: ["a"], verbose: 0, color: None, exclude: [], compress: true })"},
      {{"--no-compress=yes"},
       "ExcessValues: error: unexpected value 'yes' for '--no-compress' found; no more were expected"},
      {{"--no-verbose"},
       "UnexpectedArgument: error: unexpected argument '--no-verbose' found\n\n"
       "  tip: a similar argument exists: '--verbose'"},
  });
  // Both names share one entry. It has no short name, so six spaces stand where `-x, ` and its
  // indent would be, and the long names line up.
  EXPECT_TRUE(holds(help_of<backup::Run>(), "      --compress, --no-compress  Compress what is written\n"))
      << help_of<backup::Run>();
}

TEST(DeclaredForms, AGroupMayRequireOneAndAnArgumentAnother) {
  // Shortens the calls below to the words after `ar`.
  const auto archive = [](std::initializer_list<std::string_view> words) {
    return outcome_of<backup::Archive>("ar", words);
  };
  EXPECT_EQ(archive({"--zip"}), R"(Archive { tar: None, zip: true, key: None, encrypt: false })");
  // `--encrypt` comes before the `--key` it requires: the requirement is met by the whole line,
  // not by what precedes the flag.
  EXPECT_EQ(archive({"--tar", "t", "--encrypt", "--key", "k"}),
            R"(Archive { tar: Some("t"), zip: false, key: Some("k"), encrypt: true })");
  EXPECT_EQ(archive({}),
            "RequiredArgumentMissing: error: the following required arguments were not provided:\n"
            "  <--tar <TAR>|--zip>");
  // The option that came second is named as the one that cannot be used, and the first as the one
  // it clashes with.
  EXPECT_EQ(archive({"--tar", "t", "--zip"}),
            "ConflictingArguments: error: the argument '--zip' cannot be used with '--tar <TAR>'");
  // `--zip` satisfies the group, so the error lists `--key` alone, the argument that `--encrypt`
  // asks for.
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
  // The 9 goes to `files` and the option takes its missing value, 6. Read as the option's value,
  // it would have left `files` empty.
  EXPECT_EQ(pack({"--compress", "9"}), R"(Pack { files: ["9"], compress: Some(6) })");
  EXPECT_EQ(pack({"-c", "a"}), R"(Pack { files: ["a"], compress: Some(6) })");
  // Attached to the short name without an equals sign, 9 is the value. In the next line the equals
  // sign is dropped, so `-c=1` gives 1.
  EXPECT_EQ(pack({"-c9"}), R"(Pack { files: [], compress: Some(9) })");
  EXPECT_EQ(pack({"-c=1", "a"}), R"(Pack { files: ["a"], compress: Some(1) })");
  // An attached value that does not read as a number is an error; the missing value 6 is not used
  // in its place.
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
  // The attached 3 counts as the first of the two words, so one more is taken, and the second
  // occurrence adds its own pair.
  EXPECT_EQ(draw({"--size=3", "4", "--size", "5", "6"}), R"(Draw { size: [3, 4, 5, 6], point: [], labels: [] })");
  // `-2` is taken as a number, not as an unknown option. With 3 the range has reached its most, so
  // `a` goes to `labels`.
  EXPECT_EQ(draw({"-p", "1", "-2", "3", "a"}), R"(Draw { size: [], point: [1, -2, 3], labels: ["a"] })");
  // Two numbers satisfy the least but not the most, so `a` is taken as a third value and then
  // refused as a number. A word does not fall back to `labels` because it fails to convert.
  EXPECT_EQ(draw({"-p", "1", "-2", "a"}),
            "ValueRejected: error: invalid value 'a' for '--point <X> <Y> [<Z>]': "
            "expected a whole number of decimal digits, with an optional minus sign")
      << "up to its most, a range takes the next word";
  // `--` ends the values of a range early: 1 and 2 meet the least of two, and `a` goes to
  // `labels`.
  EXPECT_EQ(draw({"-p", "1", "2", "--", "a"}), R"(Draw { size: [], point: [1, 2], labels: ["a"] })");
  EXPECT_EQ(draw({"-p1", "2", "3"}), R"(Draw { size: [], point: [1, 2, 3], labels: [] })");
  // A fixed count that falls short is a ValueCountMismatch and names the exact number required.
  EXPECT_EQ(draw({"--size", "3"}),
            "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided");
  // `--point` begins another option, so `--size` is left with one value and is reported first.
  EXPECT_EQ(draw({"--size", "3", "--point", "1", "2"}),
            "ValueCountMismatch: error: 2 values required by '--size <W> <H>'; only 1 was provided");
  // For a range the same shortage is InsufficientValues, worded "at least 2", as there is no
  // single right number to name.
  EXPECT_EQ(draw({"-p", "1"}),
            "InsufficientValues: error: at least 2 values required by '--point <X> <Y> [<Z>]'; only 1 was provided");
  // With no value whatever, a fixed count also gives InsufficientValues, not the mismatch that one
  // value out of two gives.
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
  // Four cases in one environment: text, a number, a word read as a yes for a flag, and a variable
  // set to nothing.
  const VariableList env({{"TL_DEST", "/mnt/b"}, {"TL_JOBS", "4"}, {"TL_DRY_RUN", "yes"}, {"TL_PROFILE", ""}});
  const auto tool = [](std::initializer_list<std::string_view> words, const vesk::argparse::Environment& variables) {
    return outcome_of<backup::Tool>("tl", words, variables);
  };
  // `TL_PROFILE` is set to nothing and so gives `None`, while the other three reach fields of both
  // records, the root's and the subcommand's.
  EXPECT_EQ(tool({"sync", "a"}, env),
            R"(Tool { verbose: 0, profile: None, jobs: 4, command: Some(Sync { source: "a", dest: Some("/mnt/b"), )"
            R"(dry_run: true }) })");
  // The line wins for each argument by itself: `jobs` and `dest` come from the words, while
  // `dry_run`, not typed, is still true from its variable.
  EXPECT_EQ(tool({"-j", "2", "sync", "a", "--dest", "d"}, env),
            R"(Tool { verbose: 0, profile: None, jobs: 2, command: Some(Sync { source: "a", dest: Some("d"), )"
            R"(dry_run: true }) })");
  EXPECT_EQ(tool({"sync", "a"}, vesk::argparse::empty_environment()),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  // A default does not rescue a variable that cannot be read: `jobs` would be 1 without the
  // variable but is an error with it. The message names both the option and the variable, since
  // the user typed neither.
  EXPECT_EQ(tool({}, VariableList({{"TL_JOBS", "many"}})),
            "ValueRejected: error: invalid value 'many' for '--jobs <JOBS>' (from the environment variable TL_JOBS): "
            "expected a whole number of decimal digits, without sign");
  EXPECT_EQ(tool({"sync", "a"}, VariableList({{"TL_DRY_RUN", "maybe"}})),
            "ValueRejected: error: invalid value 'maybe' for '--dry-run' (from the environment variable TL_DRY_RUN): "
            "expected 1, true, yes or on, or 0, false, no or off");
  // For a flag the variable's text decides, not its presence: TL_DRY_RUN set to `off` leaves the
  // flag false.
  EXPECT_EQ(tool({"sync", "a"}, VariableList({{"TL_DRY_RUN", "off"}})),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  // The untyped result keeps its own copy of a variable's value.
  std::optional<vesk::argparse::ArgMatches> matches;
  {
    // Lives inside the block so that it is gone when the value is read below; a result that merely
    // pointed into it would then refer to nothing.
    const VariableList scoped({{"TL_JOBS", "7"}});
    const std::vector<std::string_view> line{"tl"};
    auto parsed = vesk::argparse::parse(vesk::typed::command_tree<backup::Tool>(), line, scoped);
    ASSERT_TRUE(parsed.ok());
    matches.emplace(std::move(parsed.value()));
  }
  // The untyped result is asked by the argument's id and hands back text, "7", not a number.
  // Turning it into `jobs` is the typed layer's work.
  const std::optional<vesk::argparse::Value> jobs = matches->take_one("jobs");
  ASSERT_TRUE(jobs);
  EXPECT_EQ(jobs->text, "7");
  const std::string shown = help_of<backup::Tool>();
  EXPECT_TRUE(holds(shown, "  -j, --jobs <JOBS>        [env: TL_JOBS] [default: 1]\n")) << shown;
}

// A completion request is its variable set to a shell's name: set to
// nothing, it is unset, as every variable is, and the line is parsed.
TEST(DeclaredForms, ACompletionRequestIsItsVariableSetToSomething) {
  using vesk::argparse::VariableList;
  // Has the shape of `argv`, as `completion_answer` takes a count and an array of C strings. The
  // last word is the one being completed.
  const char* const line[] = {"bk", "--verb"};
  // `answer` and `refused` are checked apart, because an unknown shell also produces an answer,
  // one whose text is an error.
  const struct {
    VariableList env;
    std::string_view answer;  // a part of it; empty for none
    bool refused;
  } rows[] = {
      {VariableList({}), "", false},
      {VariableList({{"BK_COMPLETE", ""}}), "", false},
      {VariableList({{"BK_COMPLETE", "fish"}}), "--verbose\tSay more; again, say more still\n", false},
      {VariableList({{"BK_COMPLETE", "tcsh"}}), "error: BK_COMPLETE names no shell", true},
  };
  for (const auto& row : rows) {
    const auto answer = vesk::typed::completion_answer<backup::Run>(2, line, row.env);
    // Gives the failure messages something to print when there is no answer to take the text from.
    const std::string shown = answer ? answer->text : "(none)";
    EXPECT_EQ(answer.has_value(), !row.answer.empty()) << shown;
    EXPECT_TRUE(holds(shown, row.answer)) << shown;
    // `answer &&` comes first so that `refused` is not read from an empty optional; no answer
    // counts as not refused.
    EXPECT_EQ(answer && answer->refused, row.refused) << shown;
  }
}

#ifdef _WIN32
// A variable comes in UTF-16 as a word does and is converted as a word is:
// the same units give the same record, or the same error naming the
// variable. A lone surrogate is refused where text goes and kept in a path.
TEST(DeclaredForms, AVariableReadsAsTheSameWordWould) {
  // In order: plain text, the same text ending in a lone high surrogate, a lone low surrogate, and
  // a proper pair that stands for one character.
  const std::wstring_view values[] = {L"caf\u00e9", L"caf\u00e9\xD800", L"\xDC00", L"\xD83D\xDE00"};
  // `option` and `variable` lead to the same field. `as_shown` is the place in an error message
  // after which the variable's name is expected.
  const struct {
    std::string_view option;
    const wchar_t* variable;
    std::string_view as_shown;  // in errors
    std::string_view name;
  } fields[] = {{"--label", L"CP_LABEL", "'--label <LABEL>'", "CP_LABEL"},
                {"--into", L"CP_INTO", "'--into <INTO>'", "CP_INTO"}};
  for (const std::wstring_view value : values) {
    std::string word;
    vesk::unicode::append_utf8_from_utf16(word, value);
    for (const auto& field : fields) {
      // The expected text is not written out but taken from parsing the same value as a word, so
      // the test holds the two ways of giving a value against each other.
      std::string expected = outcome_of<backup::Copy>("cp", {field.option, word});
      // A message about a variable differs from one about a word by a single phrase, which is put
      // in right after the option. A rendered record begins with "Copy" and is left as it is.
      if (const std::size_t at = expected.find(field.as_shown);
          !expected.starts_with("Copy") && at != std::string::npos)
        expected.insert(at + field.as_shown.size(), " (from the environment variable " + std::string(field.name) + ")");
      // The value is copied into a `std::wstring` because the system call needs a terminated
      // string, which a view does not promise.
      ASSERT_TRUE(SetEnvironmentVariableW(field.variable, std::wstring(value).c_str()));
      const std::string taken = outcome_of<backup::Copy>("cp", {}, vesk::argparse::process_environment());
      // A null value deletes the variable. It goes before the comparison and before the next
      // field, so that one variable at a time is set while `process_environment()` is read.
      SetEnvironmentVariableW(field.variable, nullptr);
      EXPECT_EQ(taken, expected) << field.name;
    }
  }
  // Checks the two outcomes outright as well, since the loop compares results with one another and
  // would not notice both ways being wrong alike.
  std::string lone;
  vesk::unicode::append_utf8_from_utf16(lone, std::wstring_view(L"caf\u00e9\xD800"));
  EXPECT_TRUE(outcome_of<backup::Copy>("cp", {"--label", lone}).starts_with("InvalidText: "));
  // The letter before the surrogate is printed as its two UTF-8 bytes. 0xD800, encoded by the same
  // bit pattern, makes the three bytes ed a0 80, which are not valid UTF-8 and are shown escaped.
  EXPECT_EQ(outcome_of<backup::Copy>("cp", {"--into", lone}),
            "Copy { label: None, into: Some(\"caf\xC3\xA9\\xed\\xa0\\x80\") }");
}
#endif

// A global option is taken below its command, into the root's record, and
// given above and below counts once.
TEST(DeclaredForms, AGlobalOptionIsTakenBelowItsCommand) {
  const auto tool = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Tool>("tl", words); };
  // One `-v` above and two in `-vv` below give 3, stored in `Tool`, as `Sync` has no such field.
  EXPECT_EQ(tool({"-v", "sync", "a", "-vv", "--profile", "p"}),
            R"(Tool { verbose: 3, profile: Some("p"), jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: false }) })");
  // The letters of one bunch may belong to different commands: `n` sets a field of `Sync`, `v` one
  // of the root.
  EXPECT_EQ(tool({"sync", "-nv", "a"}),
            R"(Tool { verbose: 1, profile: None, jobs: 1, command: Some(Sync { source: "a", dest: None, )"
            R"(dry_run: true }) })");
  // Both places fill one field, so the second value is an error just as two in the same place
  // would be; the one below does not override the one above.
  EXPECT_EQ(tool({"--profile", "p", "sync", "a", "--profile", "q"}),
            "ExcessValues: error: the argument '--profile <PROFILE>' cannot be used multiple times");
  // Only global options are taken below.
  EXPECT_EQ(tool({"sync", "a", "-j", "2"}), "UnexpectedArgument: error: unexpected argument '-j' found");
  const std::string shown = help_of<backup::Tool>({"sync"});
  EXPECT_TRUE(holds(shown, "Usage: tl sync [OPTIONS] <SOURCE>\n")) << shown;
  EXPECT_TRUE(holds(shown, "  -v, --verbose...         Say more\n")) << shown;
  // `--profile` is missing since it was already given above, while `-v` may be repeated and stays.
  // The alias `--to` is offered, the old name `--target` is not, and `-h` and `--help` are offered
  // though the record does not declare them.
  EXPECT_EQ(offered_of<backup::Tool>({"tl", "--profile", "p", "sync"}, "-"),
            "--dest --to -n --dry-run -h --help -v --verbose ");
}

// One word per line, each line as it stands; nesting is bounded, and `--`
// ends the reading.
TEST(DeclaredForms, AnArgumentFileStandsForItsLines) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "vesk-argument-files";
  std::filesystem::create_directories(folder);
  // Binary mode keeps the line ends as written, so the CRLF case is the same on each platform. The
  // stream is a temporary, so the file is closed before its path is returned and read.
  const auto write = [&](std::string_view name, std::string_view text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  // The first line ends in CRLF and the second in LF; the carriage return must not become part of
  // `--dest`. The space in the second line does not split it.
  const std::string inner = write("inner", "--dest\r\nthe dest\n");
  // The nested file supplies words in the middle of parsing: the line becomes `-v sync --dest "the
  // dest"`, followed by whatever comes after `@outer`.
  const std::string outer = write("outer", "-v\nsync\n@" + inner + "\n");
  // Names itself, so it has to build its own path before `write` can return it. Reading it can end
  // only at the limit on nesting.
  const std::string looped = write("looped", std::string("@").append((folder / "looped").string()));
  // The empty second line is a word of its own, which becomes the empty `source`; the final line
  // end adds no further word.
  const std::string empty_word = write("empty", "sync\n\n");
  const std::string at = "@";
  const auto tool = [](std::initializer_list<std::string_view> words) { return outcome_of<backup::Tool>("tl", words); };
  // Words after the file's name follow the file's lines, so "a b" lands in `source`.
  EXPECT_EQ(tool({(at + outer).c_str(), "a b"}),
            R"(Tool { verbose: 1, profile: None, jobs: 1, command: Some(Sync { source: "a b", dest: Some("the dest"), )"
            R"(dry_run: false }) })");
  EXPECT_EQ(tool({(at + empty_word).c_str()}),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "", dest: None, )"
            R"(dry_run: false }) })");
  // After `--`, a word that names a file is a word like any other.
  const std::string after_dashes = at + outer;
  // The record is examined field by field here because the expected value is the path itself, with
  // its `@` still in front.
  const std::vector<std::string_view> line{"tl", "sync", "--", after_dashes};
  const auto taken = vesk::typed::parse<backup::Tool>(std::span<const std::string_view>(line));
  ASSERT_TRUE(taken.ok()) << taken.error().message();
  EXPECT_EQ(std::get<backup::Sync>(*taken.value().command).source, after_dashes);
  // A lone `@` names no file and stays an ordinary word.
  EXPECT_EQ(tool({"sync", "@"}),
            R"(Tool { verbose: 0, profile: None, jobs: 1, command: Some(Sync { source: "@", dest: None, )"
            R"(dry_run: false }) })");
  const std::string missing = (folder / "missing").string();
  // The reason is the system's own words.
  EXPECT_TRUE(
      holds(tool({(at + missing).c_str()}), "ValueRejected: error: cannot read the argument file '" + missing + "': "));
  // A folder exists but cannot be read as a file, and gives the same error as a missing one up to
  // the system's reason.
  EXPECT_TRUE(holds(tool({(at + folder.string()).c_str()}),
                    "ValueRejected: error: cannot read the argument file '" + folder.string() + "': "));
  // The file includes itself on its first line, so the message gives the same path twice: as the
  // file that would go too deep and as the place that asked for it.
  EXPECT_EQ(tool({(at + looped).c_str()}), "ValueRejected: error: argument files nested more than 8 deep at '" +
                                               looped + "' (from line 1 of the argument file '" + looped + "')");
  std::filesystem::remove_all(folder);
}

// A visible alias works and is shown; a deprecated name works, is not
// shown, and warns, naming the new one.
TEST(DeclaredForms, AliasesAreShownAndOldNamesWarn) {
  // Unlike `outcome_of`, this collects warnings and puts them after the record, and keeps an
  // error's message whole, usage included.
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
  // Equal to the bare record, which also shows that visible aliases add no warning.
  EXPECT_EQ(parsed({"s", "a", "--to", "d"}), expected);
  EXPECT_EQ(parsed({"sync", "a", "--to=d"}), expected);
  // Each warning gives the old name and the current one, in the order in which the old names
  // appear on the line.
  EXPECT_EQ(parsed({"mirror", "a", "--target", "d"}),
            expected + "\nwarning: the command 'mirror' is deprecated; use 'sync' instead" +
                "\nwarning: the option '--target' is deprecated; use '--dest' instead");
  // Cuts this lambda's full message: 63 characters of error, two line ends and the word "Usage"
  // make 70.
  EXPECT_EQ(parsed({"sync", "a", "--dest", "d", "--to", "e"}).substr(0, 70),
            "error: the argument '--to <DEST>' cannot be used multiple times\n\nUsage");
  const std::string root_help = help_of<backup::Tool>();
  EXPECT_TRUE(holds(root_help, "  sync  Copies what changed [aliases: s]\n")) << root_help;
  EXPECT_FALSE(holds(root_help, "mirror")) << root_help;
  const std::string sync_help = help_of<backup::Tool>({"s"});
  // The padding comes from the root's global `--profile <PROFILE>`, which this help lists too: 6 +
  // 19 + 2 gives column 27.
  EXPECT_TRUE(holds(sync_help, "      --dest <DEST>        Where to [aliases: --to] [env: TL_DEST]\n")) << sync_help;
  EXPECT_FALSE(holds(sync_help, "target")) << sync_help;
  EXPECT_EQ(offered_of<backup::Tool>({"tl"}, "s"), "sync s ");
}

// A count one past what its field holds is named by that limit, however its
// occurrences were given: bunched, by either name, above and below a command.
TEST(DeclaredForms, ACountPastItsFieldIsNamedByItsLimit) {
  // A line is built as `before`, then `repeated` as many times as `times` says, then `after`, so
  // that hundreds of words need not be written out.
  struct Case {
    std::vector<std::string_view> before;
    std::string_view repeated;
    int times;
    std::vector<std::string_view> after;
    std::string_view expected;
  };
  // A single word that fills the counter: a dash and 255 letters. Rows hold views of it, so it is
  // declared ahead of the table and outlives it.
  const std::string bunched = "-" + std::string(255, 'v');
  const std::string_view too_many =
      "ExcessValues: error: the argument '--verbose...' cannot be used more than 255 times";
  // The sums are what matter: 255 in one bunch and 1 by the long name, or 2 above the command and
  // 254 below, both make 256. The row of 255 is the largest count accepted.
  const Case cases[] = {
      {{"bk"}, "-v", 256, {}, too_many},
      {{"bk"}, "--verbose", 256, {}, too_many},
      {{"bk", bunched}, "--verbose", 1, {}, too_many},
      {{"bk"}, "-v", 255, {}, R"(Run { sources: [], verbose: 255, color: None, exclude: [], compress: true })"},
      {{"tl", "-vv", "sync", "a"}, "-v", 254, {}, too_many},
      {{"tl", "sync", "a"},
       "--noisy",
       256,
       {},
       "ExcessValues: error: the argument '--noisy...' cannot be used more than 255 times"},
  };
  for (const Case& row : cases) {
    std::vector<std::string_view> line = row.before;
    line.insert(line.end(), static_cast<std::size_t>(row.times), row.repeated);
    line.insert(line.end(), row.after.begin(), row.after.end());
    // The program's name picks the record: `bk` is parsed as `Run`, any other line as `Tool`.
    const std::string got = line[0] == "bk" ? outcome_of_line<backup::Run>(line) : outcome_of_line<backup::Tool>(line);
    EXPECT_EQ(got, row.expected) << line[0] << ' ' << row.repeated << " x" << row.times;
  }
}

// An error about an option given by another of its names (an alias, an old
// name, `--no-` and its name) names it as it was typed; by a short name or
// its own, as usage shows it.
TEST(DeclaredForms, AnOptionIsNamedAsItWasTyped) {
  using Outcome = std::string (*)(std::initializer_list<std::string_view>);
  // Lambdas without captures convert to plain function pointers, so one table can hold parsers for
  // three different records.
  const Outcome run = [](std::initializer_list<std::string_view> words) { return outcome(words); };
  const Outcome tool = [](std::initializer_list<std::string_view> words) {
    return outcome_of<backup::Tool>("tl", words);
  };
  const Outcome archive = [](std::initializer_list<std::string_view> words) {
    return outcome_of<backup::Archive>("ar", words);
  };
  // The row `--zip --encrypt --tarball` breaks several rules at once: `--key` is missing and the
  // group is doubled. The missing value is what gets reported.
  const struct {
    Outcome parse;
    std::initializer_list<std::string_view> words;
    std::string_view expected;
  } cases[] = {
      {run,
       {"--no-compress=1"},
       "ExcessValues: error: unexpected value '1' for '--no-compress' found; no more were expected"},
      {tool, {"--noisy=2"}, "ExcessValues: error: unexpected value '2' for '--noisy...' found; no more were expected"},
      {tool,
       {"sync", "a", "--to"},
       "InsufficientValues: error: a value is required for '--to <DEST>' but none was supplied"},
      {tool,
       {"sync", "a", "--to", "-x"},
       "InsufficientValues: error: a value is required for '--to <DEST>' but none was supplied\n\n"
       "  tip: to pass a value that begins with a dash, use '--to=-x'"},
      {tool,
       {"sync", "a", "--target=\xff"},
       "InvalidText: error: invalid UTF-8 in value '\\xff' for '--target <DEST>'"},
      {tool,
       {"sync", "a", "--to", "d", "--dest", "e"},
       "ExcessValues: error: the argument '--dest <DEST>' cannot be used multiple times"},
      {tool,
       {"sync", "a", "--dest", "d", "--target", "e"},
       "ExcessValues: error: the argument '--target <DEST>' cannot be used multiple times"},
      {archive,
       {"--tarball", "t", "--zip"},
       "ConflictingArguments: error: the argument '--zip' cannot be used with '--tarball <TAR>'"},
      {archive,
       {"--zip", "--tarball=t"},
       "ConflictingArguments: error: the argument '--tarball <TAR>' cannot be used with '--zip'"},
      {archive,
       {"--zip", "--encrypt", "--tarball"},
       "InsufficientValues: error: a value is required for '--tarball <TAR>' but none was supplied"},
      {run,
       {"-c", "auto"},
       "EqualsSignRequired: error: equal sign is needed when assigning values to '--color=<WHEN>'"},
  };
  // The joined words go into the failure message to tell the rows apart, as many of them expect
  // similar text.
  for (const auto& row : cases) {
    std::string line;
    for (std::string_view word : row.words) (line += word) += ' ';
    EXPECT_EQ(row.parse(row.words), row.expected) << line;
  }
}

// However often an old name is used in a line, it is warned of once; the
// next line warns again.
TEST(DeclaredForms, AnOldNameWarnsOnceALine) {
  // `--noisy` three times and `-v` once give a count of 4, so an old name still counts on each use
  // though it warns once.
  const std::vector<std::string_view> line{"tl", "--noisy", "mirror", "a", "--noisy", "-v", "--noisy"};
  // One list serves both passes, and parsing adds to it without clearing it; the second pass shows
  // that the memory of names already warned of belongs to a line.
  vesk::argparse::Warnings warnings;
  std::string shown;
  for (int time = 0; time < 2; ++time) {
    const auto parsed = vesk::typed::parse<backup::Tool>(line, vesk::argparse::empty_environment(), &warnings);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message();
    EXPECT_EQ(parsed.value().verbose, 4);
  }
  for (const std::string& warning : warnings) (shown += warning) += '\n';
  // Ordered by first use: `--noisy` stands before `mirror` on the line.
  const std::string once =
      "the option '--noisy' is deprecated; use '--verbose' instead\n"
      "the command 'mirror' is deprecated; use 'sync' instead\n";
  EXPECT_EQ(shown, once + once);
}

// A required group is shown whole where usage is written, its members
// nowhere else: help, errors and the manual page.
TEST(DeclaredForms, UsageShowsARequiredGroup) {
  // Required options come first, then the group, then the positional, although the record declares
  // `archive` before the others.
  const std::string shown = help_of<backup::Restore>();
  EXPECT_TRUE(holds(shown, "Usage: rs --into <INTO> <--latest|--at <AT>> <ARCHIVE>\n")) << shown;
  // Gives the positional and the required option and leaves out the group, so that the group is
  // the one thing missing.
  const std::vector<std::string_view> line{"rs", "a", "--into", "b"};
  const auto parsed = vesk::typed::parse<backup::Restore>(line);
  ASSERT_FALSE(parsed.ok());
  // Compared whole, without cutting at the usage, because the group has to read the same in the
  // list of missing arguments and in the usage below it.
  EXPECT_EQ(parsed.error().message(),
            "error: the following required arguments were not provided:\n  <--latest|--at <AT>>\n\n"
            "Usage: rs --into <INTO> <--latest|--at <AT>> <ARCHIVE>\n\n"
            "For more information, try '--help'.\n");
  // The optional `--key` and `--encrypt` are gathered under `[OPTIONS]`, while the members of the
  // group are written out.
  const std::string archive_help = help_of<backup::Archive>();
  EXPECT_TRUE(holds(archive_help, "Usage: ar [OPTIONS] <--tar <TAR>|--zip>\n")) << archive_help;
  // In the page's source `\-` is a minus sign, not a hyphen, and `\%` keeps a word from being
  // hyphenated at a line end; the doubled backslashes belong to the C++ literal.
  const std::string page = vesk::argparse::manual_page(vesk::typed::command_tree<backup::Restore>(), {});
  EXPECT_TRUE(holds(page, ".SH SYNOPSIS\nrs \\%\\-\\-into \\%<INTO> \\%<\\-\\-latest|\\-\\-at \\%<AT>> \\%<ARCHIVE>\n"))
      << page;
}

// A tree is matched by the plain matcher unless it declares a form only the
// extended one matches, so that programs without them link none of that
// code (vesk among them).
TEST(DeclaredForms, OnlyATreeThatDeclaresARarerFormIsMatchedByTheirMatcher) {
  using vesk::argparse::extended_matcher;
  using vesk::argparse::plain_matcher;
  // Compares addresses: the tables hold a pointer to their matcher, fixed by what the record
  // declares.
  EXPECT_EQ(vesk::typed::tree_tables<backup::Plain>.matcher, &plain_matcher);
  EXPECT_EQ(outcome_of<backup::Plain>("pl", {"-vv", "x"}), R"(Plain { name: "x", verbose: 2 })");
  EXPECT_EQ(vesk::typed::tree_tables<backup::Run>.matcher, &extended_matcher);      // forms of arguments
  EXPECT_EQ(vesk::typed::tree_tables<backup::Archive>.matcher, &extended_matcher);  // a required group
  EXPECT_EQ(vesk::typed::tree_tables<backup::Tool>.matcher, &extended_matcher);     // aliases, globals
}

// The backup tool's aliases, old names, visible aliases of options and
// defaults are found through the compiled tables as a scan finds them.
TEST(DeclaredForms, TablesFindWhatAScanOfTheRecordsFinds) {
  // `Tool` suits this check because its tree brings together a subcommand with two further names,
  // options with aliases and old names, and a default.
  test_support::expect_tables_as_scanned(vesk::typed::command_tree<backup::Tool>());
}

// Completion offers only what the parser takes: a counted flag again, and a
// value only after `=`.
TEST(DeclaredForms, CompletionFollowsTheForms) {
  const vesk::argparse::Command root = vesk::typed::command_tree<backup::Run>();
  EXPECT_EQ(offered_of<backup::Run>({"bk", "-v"}, "--v"), "--verbose ");
  // Offered even after `--compress`, since the last of the two names wins and giving the other one
  // still has an effect.
  EXPECT_EQ(offered_of<backup::Run>({"bk", "--compress"}, "--no"), "--no-compress ");
  // After a bare `--color` the next word is not its value, so completion must not treat the empty
  // word as a place for one.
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
  // Puts one argument in an otherwise empty command and looks for `fragment` among the problems
  // found. Other problems do not matter, so a specimen may break more than one rule.
  const auto reported = [](const ArgSpec& arg, std::string_view fragment) {
    const ArgSpec args[] = {arg};
    const vesk::argparse::CommandSpec root{.name = "tool", .args = args};
    for (const std::string& problem : vesk::argparse::validate(root))
      if (problem.find(fragment) != std::string::npos) return true;
    return false;
  };
  // Has no long name and is thus a positional, which has no name for an equals sign to follow. The
  // flag below has a name but takes no value.
  EXPECT_TRUE(reported({.id = "p", .value_name = "P", .require_equals = true}, "requires an equals sign"));
  EXPECT_TRUE(reported({.id = "f",
                        .value_name = "F",
                        .long_name = "f",
                        .value = &vesk::argparse::values::flag,
                        .action = Action::SetTrue,
                        .require_equals = true},
                       "requires an equals sign"));
  // The specimen holds a single value, so there is nowhere to put the pieces of a split. The last
  // check of this test is its counterpart, with `Action::Append`.
  EXPECT_TRUE(reported({.id = "o", .value_name = "O", .long_name = "o", .value_delimiter = ','}, "no list"));
  EXPECT_TRUE(reported({.id = "c", .value_name = "C", .long_name = "c", .action = Action::Count}, "is counted"));
  EXPECT_TRUE(reported({.id = "n", .value_name = "N", .long_name = "n", .negatable = true}, "is negatable"));
  // A positional is given by its value alone, so it cannot be given bare and a missing value would
  // have no use.
  EXPECT_TRUE(reported({.id = "m", .value_name = "M", .missing_value = "x", .has_missing_value = true}, "bare"));
  // The kind is a whole number and the missing value is "x", so using the option bare would fail
  // each time; the declaration is refused instead.
  EXPECT_TRUE(reported({.id = "m",
                        .value_name = "M",
                        .long_name = "m",
                        .value = &vesk::argparse::values::integer<std::uint8_t>,
                        .missing_value = "x",
                        .has_missing_value = true},
                       "its kind refuses"));
  EXPECT_TRUE(reported({.id = "s", .value_name = "S", .long_name = "s", .value_count_min = 2, .value_count_max = 2},
                       "no plain option list"));
  // The least is 3 and the most 2, so no number of words would do.
  EXPECT_TRUE(reported({.id = "s",
                        .value_name = "S",
                        .long_name = "s",
                        .action = Action::Append,
                        .value_count_min = 3,
                        .value_count_max = 2},
                       "out of order"));
  // Static, so the names have storage of their own for the specimen to refer to. Three names for
  // at most two values leave one that stands for nothing.
  static constexpr std::string_view three_names[] = {"A", "B", "C"};
  EXPECT_TRUE(reported({.id = "s",
                        .value_name = "S",
                        .long_name = "s",
                        .action = Action::Append,
                        .value_count_min = 2,
                        .value_count_max = 2,
                        .value_names = three_names},
                       "more value names than values"));
  EXPECT_TRUE(reported(
      {.id = "v", .long_name = "v", .value = &vesk::argparse::values::flag, .action = Action::Count, .env = "V"},
      "cannot have a variable"));
  // `A=B` would read the tail of a variable `A`.
  EXPECT_TRUE(reported({.id = "e", .value_name = "E", .long_name = "e", .env = "A=B"}, "with '=' or a NUL byte"));
  // The same declaration with an ordinary name passes, so it is the equals sign that is refused
  // and not the variable.
  EXPECT_FALSE(reported({.id = "e", .value_name = "E", .long_name = "e", .env = "A_B"}, "with '=' or a NUL byte"));
  // A variable is one word: an option that takes several at a time would
  // hold fewer values than it takes.
  const auto option_list = [](std::uint8_t least, std::uint8_t most) {
    // Varies just the count of words, so that whatever the check reports is due to that count.
    return ArgSpec{.id = "l",
                   .value_name = "L",
                   .long_name = "l",
                   .action = Action::Append,
                   .value_count_min = least,
                   .value_count_max = most,
                   .env = "L"};
  };
  // The range 1..3 shows that the most decides: one word would satisfy the least, yet it is
  // refused. The first pair is spelled out to give the list its type, and `int{}` prints numbers
  // where the narrow type would print characters.
  for (const auto& [least, most] : {std::pair<std::uint8_t, std::uint8_t>{2, 2}, {2, 3}, {1, 3}})
    EXPECT_TRUE(reported(option_list(least, most), "takes several words at a time and cannot have a variable"))
        << int{least} << ".." << int{most};
  // Taking one word at a time, a list may have a variable, though it is still a list.
  EXPECT_FALSE(reported(option_list(1, 1), "cannot have a variable"));
  EXPECT_TRUE(reported({.id = "g", .value_name = "G", .long_name = "g", .global = true}, "is global"));
  static constexpr std::string_view old_names[] = {"old"};
  EXPECT_TRUE(reported({.id = "p", .value_name = "P", .deprecated_names = old_names}, "no long name of its own"));
  {
    // The clash is between one option's own name and another's alias. Exactly one problem is
    // expected, so the pair is not reported once from each side.
    const ArgSpec args[] = {{.id = "a", .value_name = "A", .long_name = "old"},
                            {.id = "b", .value_name = "B", .long_name = "b", .visible_aliases = old_names}};
    const vesk::argparse::CommandSpec root{.name = "tool", .args = args};
    const std::vector<std::string> problems = vesk::argparse::validate(root);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(holds(problems[0], "long name '--old' is another option's name or alias")) << problems[0];
  }
  // Declarations that compile yet could never be given, or never be met.
  for (std::string_view name : {"a=b", "-a", "a b", ""}) {
    // The four names fail in different ways: an equals sign would start a value, a leading dash or
    // a space does not form a name, and an empty one leaves nothing to type.
    const std::string_view aliases[] = {name};
    EXPECT_TRUE(
        reported({.id = "n", .value_name = "N", .long_name = "n", .visible_aliases = aliases}, "cannot be given"))
        << name;
    if (!name.empty()) {  // (an option without a long name is a positional)
      EXPECT_TRUE(reported({.id = "n", .value_name = "N", .long_name = name}, "cannot be given")) << name;
    }
  }
  // A dash inside a name is fine, so the rule against a leading dash must not catch it.
  EXPECT_FALSE(reported({.id = "n", .value_name = "N", .long_name = "dry-run"}, "cannot be given"));
  static constexpr std::string_view self[] = {"s"};
  EXPECT_TRUE(reported({.id = "s", .value_name = "S", .long_name = "s", .requires_args = self}, "with itself"));
  EXPECT_TRUE(reported({.id = "s", .value_name = "S", .long_name = "s", .conflicts_with = self}, "with itself"));
  {
    static constexpr std::string_view other[] = {"o"};
    // `s` both requires and excludes `o`, so a line with `s` would be wrong whether `o` is there
    // or not. One problem is expected for the pair of lists.
    const ArgSpec args[] = {
        {.id = "s", .value_name = "S", .long_name = "s", .requires_args = other, .conflicts_with = other},
        {.id = "o", .value_name = "O", .long_name = "o"}};
    const vesk::argparse::CommandSpec root{.name = "tool", .args = args};
    const std::vector<std::string> problems = vesk::argparse::validate(root);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(holds(problems[0], "argument 's' requires an argument it conflicts with")) << problems[0];
  }
  // Given or not, such a flag would be true, so typing it could change nothing.
  EXPECT_TRUE(reported({.id = "f",
                        .long_name = "f",
                        .default_value = "true",
                        .has_default = true,
                        .value = &vesk::argparse::values::flag,
                        .action = Action::SetTrue},
                       "whose absence is its default"));
  // Names an argument that the command does not declare, so the requirement could not be met by
  // any line.
  static constexpr std::string_view ghost[] = {"ghost"};
  EXPECT_TRUE(
      reported({.id = "r", .value_name = "R", .long_name = "r", .requires_args = ghost}, "requires undeclared"));
  EXPECT_FALSE(reported(
      {.id = "l", .value_name = "L", .long_name = "l", .action = Action::Append, .value_delimiter = ','}, "no list"));
}

}  // namespace
