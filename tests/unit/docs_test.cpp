// Completion scripts and manual pages follow the tree they are written from:
// the engine's fixture grammar yields its own, with its commands and options
// and without its hidden command. Help and the manual page show one
// description of a command, each in its own idiom.
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/document.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/argparse/validate.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/typed/tree.hpp>

#include "backup/backup.hpp"
#include "unit/fixture_grammar.hpp"

namespace {

using vesk::argparse::Shell;

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The scripts carry no grammar, only the program's names: what they offer
// comes from the program.
TEST(Completion, ScriptsAreNamedAfterTheProgramAndHoldNoGrammar) {
  EXPECT_EQ(vesk::argparse::completion_variable("my-tool2"), "MY_TOOL2_COMPLETE");
  for (const Shell shell : vesk::argparse::all_shells) {
    const std::string script = vesk::argparse::completion_script(shell, "my-tool2");
    SCOPED_TRACE(script.substr(0, 80));
    // The request variable set to the shell's name (in Elvish, by `tmp`).
    const std::string name(vesk::argparse::shell_name(shell));
    EXPECT_TRUE(holds(script, "MY_TOOL2_COMPLETE=" + name) || holds(script, "E:MY_TOOL2_COMPLETE = " + name)) << script;
    EXPECT_TRUE(holds(script, "my_tool2")) << script;    // the function, named after the program
    EXPECT_TRUE(holds(script, "'my-tool2'")) << script;  // the program the function completes
    EXPECT_EQ(vesk::argparse::shell_named(vesk::argparse::shell_name(shell)), shell);
  }
  // Where each shell looks for the script of an installed program.
  EXPECT_EQ(vesk::argparse::completion_script_path(Shell::Bash, "my-tool2"), "bash-completion/completions/my-tool2");
  EXPECT_EQ(vesk::argparse::completion_script_path(Shell::Zsh, "my-tool2"), "zsh/vendor-completions/_my-tool2");
  EXPECT_EQ(vesk::argparse::completion_script_path(Shell::Fish, "my-tool2"), "fish/vendor_completions.d/my-tool2.fish");
  EXPECT_EQ(vesk::argparse::completion_script_path(Shell::Elvish, "my-tool2"), "elvish/lib/completions/my-tool2.elv");
  EXPECT_FALSE(vesk::argparse::shell_named("tcsh").has_value());
  const std::string vesk = vesk::argparse::completion_script(Shell::Bash, vesk::cli::build_command_tree().name());
  for (std::string_view command : {"setup", "live", "--timeout"}) EXPECT_FALSE(holds(vesk, command)) << command;
}

// A quote in the program's name is quoted as each shell reads it.
TEST(Completion, ScriptsQuoteTheProgramAsTheirShellReadsIt) {
  for (const Shell shell : vesk::argparse::all_shells) {
    const std::string script = vesk::argparse::completion_script(shell, "it's");
    EXPECT_TRUE(holds(script, shell == Shell::Elvish ? "'it''s'" : "'it'\\''s'")) << script;
  }
}

TEST(Manual, FollowsTheTreeItIsWrittenFrom) {
  const vesk::argparse::ManualInfo info{.date = "2026-01-02", .source = "tool 2.0.1"};
  const std::string page = vesk::argparse::manual_page(fixture::tool_root, info);
  for (std::string_view part :
       {R"(.TH "TOOL" "1" "2026-01-02" "tool 2.0.1")", R"(.SS "tool fetch")", R"(.SS "tool remote add")",
        "\\fB\\-\\-retries\\fR \\fIRETRIES\\fR\nHow often to try again [default: 3]", ".SH VERSION\n2.0.1"})
    EXPECT_TRUE(holds(page, part)) << part;
  EXPECT_FALSE(holds(page, "secret"));
  EXPECT_FALSE(holds(page, "get"));
}

TEST(Manual, EscapesWhatRoffWouldReadAsRequestsAndKeepsIdentifiersWhole) {
  static constexpr vesk::argparse::CommandSpec odd{
      .name = "odd",
      .about =
          ".starts like a request \\ with a backslash \xe2\x80\x94 and a dash, then (PULSE_TRIGGER) in "
          "`.planning/` and 2.0.1"};
  static constexpr auto tree = vesk::argparse::compile<odd>();
  static constexpr vesk::argparse::TreeTables tables = tree.tables();
  const std::string page = vesk::argparse::manual_page(vesk::argparse::root_of(tables), {});
  // Identifiers and paths are marked so that roff never hyphenates them.
  EXPECT_TRUE(holds(page,
                    "\n\\&\\%.starts like a request \\e with a backslash \\[u2014] and a dash, then\n"
                    "\\%(PULSE_TRIGGER) in \\%`.planning/` and 2.0.1\n"))
      << page;
}

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Words roff or a terminal would act on, in every place the page shows the
// program's text: a quote ends no macro argument early, and no control,
// format character or stray byte reaches the page raw, so that groff finds
// nothing to warn of and man shows the headers as declared.
namespace nasty {
using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;
inline constexpr ArgSpec args[] = {
    {.id = "colour", .value_name = "C\"1", .long_name = "colour", .help = "Red \x1b[31mX\x1b[0m here\ttoo"},
    {.id = "hide",
     .long_name = "hide",
     .help = "Over\xc2\x9b"
             "2J \xe2\x80\xae"
             "txt \x7f\x01 ok",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue},
};
inline constexpr CommandSpec commands[] = {{.name = "sub", .about = "\"Quoted\" \x1b]0;title\x07 end"}};
inline constexpr CommandSpec root{
    .name = "nasty", .about = "About \x1b[2J", .version = "1\\n\"2", .args = args, .subcommands = commands};
inline constexpr auto tree = vesk::argparse::compile<root>();
inline constexpr vesk::argparse::TreeTables tables = tree.tables();
}  // namespace nasty

// groff's warnings of `page`, or nothing where groff is not installed.
std::string groff_warnings(const std::string& page) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) return {};
  const std::string path = ::testing::TempDir() + "vesk-nasty.1";
  std::ofstream(path, std::ios::binary) << page;
  const std::string command = "groff -man -ww -z '" + path + "' 2>&1";
  std::string warnings;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> chunk{};
    for (std::size_t n = 0; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) warnings.append(chunk.data(), n);
    pclose(pipe);
  }
  return warnings;
}

TEST(Manual, ShowsHostileTextAsTextAndNeverRaw) {
  struct Case {
    std::string_view text;  // as source, title and a paragraph of the description
  };
  for (const Case& c : {Case{"plain 1.0"}, Case{"a \"quoted\" one"}, Case{"\"leading"}, Case{"trailing\\"},
                        Case{"esc \x1b[31mred"}, Case{"bell\x07 and tab\t"},
                        Case{"c1 \xc2\x9b"
                             "2J"},
                        Case{"bidi \xe2\x80\xae"
                             "txt"},
                        Case{"stray \xff byte"}, Case{".TH \"X\" 9"}, Case{std::string_view("nul \0 in", 8)}}) {
    SCOPED_TRACE(std::string(c.text));
    const std::string_view paragraphs[] = {c.text};
    const vesk::argparse::ManualInfo info{
        .date = "2026-12-18", .source = c.text, .title = c.text, .description = paragraphs};
    const std::string page = vesk::argparse::manual_page(vesk::argparse::root_of(nasty::tables), info);
    for (const char byte : page)
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << static_cast<int>(byte) << "\n" << page;
    // `.TH` has its five arguments, whatever quotes they hold.
    const std::string title_line = page.substr(0, page.find('\n'));
    EXPECT_EQ(occurrences(title_line, "\""), 10U) << title_line;
    for (std::string_view shown : {
             R"(\fB\-\-colour\fR \fIC"1\fR)"
             "\n"
             R"(Red \%\eu{1b}[31mX\eu{1b}[0m \%here\eu{9}too)"
             "\n",
             R"(\%Over\eu{9b}2J \eu{202e}txt \eu{7f}\eu{1} ok)"
             "\n",
             R"(.SS "nasty sub")"
             "\n"
             R"("Quoted" \%\eu{1b}]0;title\eu{7} end)"
             "\n",
         })
      EXPECT_TRUE(holds(page, shown)) << shown << "\n" << page;
    EXPECT_EQ(groff_warnings(page), "");
  }
  // The version the page's centre footer shows, its quote escaped.
  const std::string page = vesk::argparse::manual_page(vesk::argparse::root_of(nasty::tables), {.date = "2026-12-18"});
  EXPECT_TRUE(holds(page, ".TH \"NASTY\" \"1\" \"2026-12-18\" \"nasty 1\\en\\(dq2\" \"User Commands\"\n")) << page;
}

// Filled lines hold at most 78 bytes: one of exactly 78 stays whole, and one
// more byte moves the last word to a line of its own.
TEST(Manual, FillsLinesUpToTheirLimitAndNoFurther) {
  // 76 letters, a space and a letter: 78 bytes; one letter more: 79.
  static constexpr vesk::argparse::CommandSpec exact{
      .name = "exact", .about = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b"};
  static constexpr vesk::argparse::CommandSpec over{
      .name = "over", .about = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b"};
  static constexpr auto exact_tree = vesk::argparse::compile<exact>();
  static constexpr auto over_tree = vesk::argparse::compile<over>();
  static constexpr vesk::argparse::TreeTables exact_tables = exact_tree.tables();
  static constexpr vesk::argparse::TreeTables over_tables = over_tree.tables();
  const std::string letters(76, 'a');
  EXPECT_TRUE(holds(vesk::argparse::manual_page(vesk::argparse::root_of(exact_tables), {}), "\n" + letters + " b\n"));
  EXPECT_TRUE(holds(vesk::argparse::manual_page(vesk::argparse::root_of(over_tables), {}), "\n" + letters + "a\nb\n"));
}

// A shop whose `order` fills every list: a subcommand, a positional, options
// of its own and one taken from the root, each with what help notes of it.
namespace shop {
using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;
inline constexpr std::string_view fit[] = {"fit"};
inline constexpr std::string_view o[] = {"o"};
inline constexpr ArgSpec root_args[] = {
    {.id = "verbose",
     .value_name = "VERBOSE",
     .long_name = "verbose",
     .help = "Say more",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue,
     .global = true},
};
inline constexpr ArgSpec order_args[] = {
    {.id = "item", .value_name = "ITEM", .help = "What to order", .required = true},
    {.id = "size",
     .value_name = "SIZE",
     .long_name = "size",
     .help = "How big",
     .env = "SHOP_SIZE",
     .visible_aliases = fit},
};
inline constexpr CommandSpec order_commands[] = {{.name = "cancel", .about = "Call an order off"}};
inline constexpr CommandSpec commands[] = {{.name = "order",
                                            .about = "Order something",
                                            .long_about = "Order something, to be sent",
                                            .visible_aliases = o,
                                            .args = order_args,
                                            .subcommands = order_commands}};
inline constexpr CommandSpec root{.name = "shop", .about = "Buy things", .args = root_args, .subcommands = commands};
inline constexpr auto tree = vesk::argparse::compile<root>();
inline constexpr vesk::argparse::TreeTables tables = tree.tables();
}  // namespace shop

const vesk::argparse::Command shop_root = vesk::argparse::root_of(shop::tables);

vesk::argparse::CommandPath order_path() {
  vesk::argparse::CommandPath path(shop_root);
  path.push(*vesk::argparse::find_subcommand(shop_root, "order"));
  return path;
}

// The part of `text` after `start`, up to `end`; nothing without `start`.
std::string between(const std::string& text, const std::string& start, std::string_view end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  const std::size_t body = from + start.size();
  return text.substr(body, text.find(end, body) - body);
}

// The part of `page` from the section of `heading` to the next command's.
std::string section_of(const std::string& page, std::string_view heading) {
  const std::size_t start = page.find(".SS \"" + std::string(heading) + "\"\n");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("\n.S", start + 1) - start);
}

// What help notes of each line, the manual page notes too, in its section
// of the command: the options taken from above and the visible aliases.
TEST(Manual, ShowsWhatHelpShows) {
  const std::string help = vesk::argparse::render_help(order_path(), "shop");
  const std::string page = section_of(vesk::argparse::manual_page(shop_root, {}), "shop order");
  struct Case {
    std::string_view in_help, in_page;
  };
  for (const Case& shown : {
           Case{"Order something, to be sent\n", "Order something, to be sent [aliases: o]\n"},
           Case{"--verbose      Say more\n", "\\fB\\-\\-verbose\\fR\nSay more\n"},
           Case{"--size <SIZE>  How big [aliases: --fit] [env: SHOP_SIZE]",
                "\\fB\\-\\-size\\fR \\fISIZE\\fR\nHow big [aliases: \\%\\-\\-fit] [env: \\%SHOP_SIZE]\n"},
           Case{"<ITEM>  What to order", "<\\fIITEM\\fR>\nWhat to order\n"},
           Case{"cancel  Call an order off", "\\fBcancel\\fR\nCall an order off\n"},
       }) {
    EXPECT_TRUE(holds(help, shown.in_help)) << shown.in_help << "\n" << help;
    EXPECT_TRUE(holds(page, shown.in_page)) << shown.in_page << "\n" << page;
  }
  // The root's commands, which no list of the page's holds, with their aliases.
  EXPECT_TRUE(holds(vesk::argparse::render_help(vesk::argparse::CommandPath(shop_root), "shop"),
                    "order  Order something [aliases: o]"));
}

// The built-in `help` takes no option from above, so neither its help nor
// the manual page offers one.
TEST(Document, TheHelpCommandListsNoOptionFromAbove) {
  vesk::argparse::CommandPath path(shop_root);
  path.push(*vesk::argparse::find_subcommand(shop_root, "help"));
  const std::string help = vesk::argparse::render_help(path, "shop");
  EXPECT_FALSE(holds(help, "--verbose")) << help;
  EXPECT_FALSE(holds(section_of(vesk::argparse::manual_page(shop_root, {}), "shop help"), "verbose"));
  const std::string_view words[] = {"shop", "help", "--verbose"};
  EXPECT_FALSE(vesk::argparse::parse(shop_root, words).ok());
}

// Every heading reaches both writers: each lists its lines in help and in
// the manual page, under its title, for a command that fills them all (the
// page lists -h and -V once, under the root's options).
TEST(Document, EveryHeadingReachesHelpAndTheManualPage) {
  const vesk::argparse::CommandDocument order(order_path());
  const std::string help = vesk::argparse::render_help(order.path(), "shop");
  const std::string root_page = vesk::argparse::manual_page(shop_root, {});
  const std::string page = section_of(root_page, "shop order");
  for (const vesk::argparse::Section& section : order.sections()) {
    const std::string title(section.heading->title);
    SCOPED_TRACE(title);
    ASSERT_FALSE(section.entries.empty()) << "the fixture fills no list under " << title;
    const std::string help_list = between(help, "\n" + title + ":\n", "\n\n");
    const std::string page_list = between(page, "\n" + title + ":\n.RS\n", ".RE\n");
    std::size_t on_page = 0;
    for (const vesk::argparse::Entry& entry : section.entries) {
      EXPECT_TRUE(holds(help_list, vesk::argparse::entry_help(entry))) << help;
      if (entry.is_command() || !entry.arg().is_builtin()) ++on_page;
    }
    EXPECT_EQ(occurrences(page_list, ".TP\n"), on_page) << page;
  }
  // The root's lists are sections of the page, in capitals.
  for (const vesk::argparse::Section& section :
       vesk::argparse::CommandDocument(vesk::argparse::CommandPath(shop_root)).sections()) {
    if (section.entries.empty()) continue;
    std::string title(section.heading->title);
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(holds(root_page, "\n.SH " + title + "\n")) << title;
  }
}

// A copier whose flags and values have what help may say of them: a
// negation with help of its own and one without, values with descriptions
// (one without) and values without any.
namespace copier {
using vesk::argparse::ArgSpec;
using vesk::argparse::PossibleValue;
inline constexpr PossibleValue modes[] = {{"fast", "Skip what seems unchanged"}, {"full"}};
inline constexpr PossibleValue speeds[] = {{"low"}, {"high"}};
inline constexpr vesk::argparse::ValueDescription mode_value{.possible_values = modes};
inline constexpr vesk::argparse::ValueDescription speed_value{.possible_values = speeds};
inline constexpr ArgSpec args[] = {
    {.id = "check",
     .long_name = "check",
     .help = "Compare after copying",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue,
     .negatable = true,
     .negated_help = "Skip the check"},
    {.id = "loud",
     .long_name = "loud",
     .short_name = 'l',
     .help = "Say it all",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue,
     .negatable = true},
    {.id = "mode", .value_name = "MODE", .long_name = "mode", .help = "How to copy", .value = &mode_value},
    {.id = "speed", .value_name = "SPEED", .long_name = "speed", .help = "How quickly", .value = &speed_value},
};
inline constexpr vesk::argparse::CommandSpec root{.name = "copier", .about = "Copies", .args = args};
inline constexpr auto tree = vesk::argparse::compile<root>();
inline constexpr vesk::argparse::TreeTables tables = tree.tables();
}  // namespace copier

// A negation with help of its own is a line of its own, in help, in the
// manual page and in completion; values with descriptions are listed one a
// line below the help, in both; values without are noted by name.
TEST(Document, NegationsAndPossibleValuesShowWhatTheyDeclare) {
  const vesk::argparse::Command root = vesk::argparse::root_of(copier::tables);
  const std::string help = vesk::argparse::render_help(vesk::argparse::CommandPath(root), "copier");
  const std::string page = vesk::argparse::manual_page(root, {});
  struct Case {
    std::string_view in_help, in_page;
  };
  for (const Case& shown : {
           Case{"      --check            Compare after copying\n      --no-check         Skip the check\n",
                "\\fB\\-\\-check\\fR\nCompare after copying\n.TP\n\\fB\\-\\-no\\-check\\fR\nSkip the check\n"},
           Case{"  -l, --loud, --no-loud  Say it all\n",
                "\\fB\\-l\\fR, \\fB\\-\\-loud\\fR, \\fB\\-\\-no\\-loud\\fR\nSay it all\n"},
           Case{"      --mode <MODE>      How to copy\n"
                "                         Possible values:\n"
                "                         - fast: Skip what seems unchanged\n"
                "                         - full\n",
                "How to copy\n.br\nPossible values:\n.br\n\\- \\fBfast\\fR:\nSkip what seems unchanged\n.br\n"
                "\\- \\fBfull\\fR\n"},
           Case{"      --speed <SPEED>    How quickly [possible values: low, high]\n",
                "How quickly [possible values: low, high]\n"},
       }) {
    EXPECT_TRUE(holds(help, shown.in_help)) << shown.in_help << "\n" << help;
    EXPECT_TRUE(holds(page, shown.in_page)) << shown.in_page << "\n" << page;
  }
  const std::string_view words[] = {"copier", "--no-"};
  const std::string offered = vesk::argparse::answer_completion_request(root, Shell::Zsh, words);
  EXPECT_TRUE(holds(offered, "--no-check:Skip the check\n")) << offered;
  EXPECT_TRUE(holds(offered, "--no-loud:Say it all\n")) << offered;
  // Help for a negation that no flag has is a mistake of the declaration.
  const vesk::argparse::ArgSpec unnegated[] = {{.id = "check",
                                                .long_name = "check",
                                                .value = &vesk::argparse::values::flag,
                                                .action = vesk::argparse::Action::SetTrue,
                                                .negated_help = "Skip the check"}};
  const std::vector<std::string> problems = vesk::argparse::validate({.name = "copier", .args = unnegated});
  ASSERT_EQ(problems.size(), 1U);
  EXPECT_TRUE(holds(problems[0], "argument 'check' has help for its negation but is not negatable")) << problems[0];
}

// The backup example shows both: `--color`'s values, which say what they
// mean, after its help in the program's words, and `--no-verify` with its
// own help.
TEST(Document, TheBackupExampleShowsItsValuesAndItsNegation) {
  const vesk::argparse::Command bk = vesk::typed::command_tree<backup::Bk>();
  EXPECT_TRUE(holds(vesk::argparse::render_help(vesk::argparse::CommandPath(bk), "bk"),
                    "      --color=<WHEN>    When to colour the output [possible values: auto,\n"
                    "                        always, never]\n"));
  vesk::argparse::CommandPath run(bk);
  run.push(*vesk::argparse::find_subcommand(bk, "run"));
  const std::string run_help = vesk::argparse::render_help(run, "bk");
  EXPECT_TRUE(holds(run_help, "      --verify        "));
  EXPECT_TRUE(holds(run_help, "\n      --no-verify                            Trust the backup as written, unread\n"))
      << run_help;
  const std::string page = vesk::argparse::manual_page(bk, {});
  EXPECT_TRUE(holds(page, R"(.TH "BK" "1" "" "bk 1.0.0")")) << page;  // the declared version, and no second copy
  EXPECT_TRUE(holds(page, "When to colour the output [possible values: auto, always, never]\n")) << page;
  EXPECT_TRUE(holds(page, "\\fB\\-\\-no\\-verify\\fR\nTrust the backup as written, unread\n")) << page;
}

}  // namespace
