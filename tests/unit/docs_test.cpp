// Completion scripts and manual pages follow the tree they are written from:
// the engine's fixture grammar yields its own, with its commands and options
// and without its hidden command.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/cli/command_tree.hpp>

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

}  // namespace
