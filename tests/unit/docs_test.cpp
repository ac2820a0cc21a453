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

TEST(Completion, FollowsTheTreeItIsWrittenFrom) {
  for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish}) {
    const std::string script = vesk::argparse::completion_script(shell, fixture::tool_root);
    SCOPED_TRACE(script.substr(0, 80));
    // Every command path has its case, the hidden one too (it completes
    // when typed in full), and the names it answers to.
    EXPECT_TRUE(holds(script, "'tool remote add'"));
    EXPECT_TRUE(holds(script, "'tool/get'"));
    EXPECT_TRUE(holds(script, "'tool/secret'"));
    EXPECT_TRUE(holds(script, "--retries"));
    EXPECT_TRUE(holds(script, "__tool_"));
    EXPECT_FALSE(holds(script, "vesk"));
  }
  // What is offered in a command's place: shown commands and help, never
  // the hidden command or an alias.
  const std::string bash = vesk::argparse::completion_script(Shell::Bash, fixture::tool_root);
  for (std::string_view part : {"__tool_shown='fetch run remote tag push help'", "__tool_shown='add remove help'",
                                "__tool_clashes='--quiet:--verbose --verbose:--quiet'", "__tool_repeats='--name'",
                                "__tool_path_positionals='2'", "__tool_trailing='2'"})
    EXPECT_TRUE(holds(bash, part)) << part;
}

TEST(Completion, TheVeskScriptsNeverOfferHiddenCommands) {
  const std::string bash = vesk::argparse::completion_script(Shell::Bash, vesk::cli::build_command_tree());
  const std::size_t shown = bash.find("__vesk_shown='", bash.find("'vesk')\n"));
  ASSERT_NE(shown, std::string::npos);
  const std::string root_names = bash.substr(shown, bash.find('\n', shown) - shown);
  for (std::string_view hidden : {" reply ", " stash ", " hook-check ", " _psyche-wrapper ", " deliver ", " ask "})
    EXPECT_FALSE(holds(root_names, hidden)) << hidden << " in " << root_names;
  EXPECT_TRUE(holds(root_names, " live ")) << root_names;
}

TEST(Manual, FollowsTheTreeItIsWrittenFrom) {
  const vesk::argparse::ManualInfo info{.date = "2026-01-02", .source = "tool 2.0.1"};
  const std::string page = vesk::argparse::manual_page(fixture::tool_root, info);
  for (std::string_view part :
       {".TH \"TOOL\" \"1\" \"2026-01-02\" \"tool 2.0.1\"", ".SS \"tool fetch\"", ".SS \"tool remote add\"",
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

}  // namespace
