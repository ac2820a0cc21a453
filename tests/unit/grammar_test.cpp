// The vesk grammar through the parse entry: one table of command lines per
// group of commands, each row giving the record's rendering or the error
// kind; then the declarations themselves and the conversion's guards.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/validate.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

#include "unit/compiled_tree_checks.hpp"
#include "unit/outcome_rows.hpp"

namespace {

using namespace vesk::cli;
using Kind = ParseErrorKind;

// Takes the rows as a braced list.
void check_rows(const std::vector<OutcomeRow>& rows) { check_outcomes(rows); }

// The version flags belong to the root alone, so `send --version` is an unexpected argument.
// Command names match by exact case, hence `Send` is unrecognized. After `--` a word is no longer
// looked up as a command, which is why `-- send` ends as an unexpected argument and not as the
// command.
TEST(Grammar, RootAnswersHelpVersionAndUnknownWords) {
  check_rows({
      {{}, Kind::HelpForEmptyCommandLine},
      {{"--version"}, Kind::VersionRequested},
      {{"-V"}, Kind::VersionRequested},
      {{"send", "--version"}, Kind::UnexpectedArgument},
      {{"live", "-V"}, Kind::UnexpectedArgument},
      {{"help"}, Kind::HelpRequested},
      {{"--help"}, Kind::HelpRequested},
      {{"-h"}, Kind::HelpRequested},
      {{"help", "live", "start"}, Kind::HelpRequested},
      {{"foobar"}, Kind::UnrecognizedCommand},
      {{"Send"}, Kind::UnrecognizedCommand},
      {{"--nope"}, Kind::UnexpectedArgument},
      {{"--", "send"}, Kind::UnexpectedArgument},
  });
}

// The rows pin the defaults (`listen`, 500) and the edges of the number type: 18446744073709551615
// is the largest 64-bit value and is taken, one more is refused. `deliver` and `ask` render as
// Send and Ring, since a record keeps no trace of the alias typed.
TEST(Grammar, MessagingCommands) {
  // Too few and too many words have different kinds: `--timeout` at the end of the line lacks a
  // value, a second `--timeout` is one too many. The conflict of `--all` with `--offline` is tried
  // in both orders, because it must not depend on which flag comes first.
  check_rows({
      {{"setup", "testid"}, R"(Setup { id: "testid", mode: "listen" })"},
      {{"setup", "testid", "wait"}, R"(Setup { id: "testid", mode: "wait" })"},
      {{"setup"}, Kind::RequiredArgumentMissing},
      {{"setup", "a", "b", "c"}, Kind::UnexpectedArgument},
      {{"poll", "myid"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })"},
      {{"--", "poll"}, Kind::UnexpectedArgument},
      {{"poll", "--setup", "--live", "myid", "--psyche", "--once", "--timeout", "250", "--pulse-interval=30",
        "--parent", "p", "--session-id", "abc-123-uuid"},
       R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 250, session_id: Some("abc-123-uuid"), pulse_interval: Some(30), parent: Some("p"), once: true })"},
      {{"poll", "myid", "--timeout", "18446744073709551615"},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 18446744073709551615, session_id: None, pulse_interval: None, parent: None, once: false })"},
      {{"poll", "myid", "--timeout", "abc"}, Kind::ValueRejected},
      {{"poll", "myid", "--timeout", "18446744073709551616"}, Kind::ValueRejected},
      {{"poll", "myid", "--pulse-interval", "-1"}, Kind::ValueRejected},
      {{"poll", "myid", "--timeout"}, Kind::InsufficientValues},
      {{"poll", "myid", "--timeout", "1", "--timeout", "2"}, Kind::ExcessValues},
      {{"poll", "myid", "--nope"}, Kind::UnexpectedArgument},
      {{"poll"}, Kind::RequiredArgumentMissing},
      {{"send", "target", "from"}, R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
      {{"send", "target", "--reply-to", "myid"},
       R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
      {{"send", "--deferred", "target"}, R"(Send { target: "target", from: None, reply_to: None, deferred: true })"},
      {{"deliver", "target", "from"},
       R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
      {{"send"}, Kind::RequiredArgumentMissing},
      {{"send", "a", "b", "c"}, Kind::UnexpectedArgument},
      {{"ring", "target"}, R"(Ring { target: "target", from: None })"},
      {{"ask", "target", "from"}, R"(Ring { target: "target", from: Some("from") })"},
      {{"ring", "a", "b", "c"}, Kind::UnexpectedArgument},
      {{"ring", "--deferred", "a"}, Kind::UnexpectedArgument},
      {{"list"}, R"(List { all: false, offline: false, here: false, verbose: false })"},
      {{"list", "--offline"}, R"(List { all: false, offline: true, here: false, verbose: false })"},
      {{"list", "--all", "--here", "--verbose"}, R"(List { all: true, offline: false, here: true, verbose: true })"},
      {{"list", "--all", "--offline"}, Kind::ConflictingArguments},
      {{"list", "--offline", "--all"}, Kind::ConflictingArguments},
      {{"list", "x"}, Kind::UnexpectedArgument},
      {{"whoami"}, "Whoami"},
      {{"whoami", "extra"}, Kind::UnexpectedArgument},
      {{"stop"}, R"(Stop { id: None, all: false })"},
      {{"stop", "myid"}, R"(Stop { id: Some("myid"), all: false })"},
      {{"stop", "--all", "myid"}, R"(Stop { id: Some("myid"), all: true })"},
      {{"reply", "sender", "myid"}, R"(Reply { sender: "sender", my_id: Some("myid") })"},
      {{"reply"}, Kind::RequiredArgumentMissing},
  });
}

// The message of `new-alarm` is a trailing list, so the place of a word decides its meaning.
// Before the first message word `--message-file` is an option; after `wake` it is message text and
// the field stays None. A message that begins with a dash needs `--` before it, otherwise `--wake`
// is refused as an unknown option.
TEST(Grammar, SessionAndMaintenanceCommands) {
  // `--fix=yes` is an excess value and not a rejected one, because a flag takes no value at all.
  check_rows({
      {{"cleanup-session"}, R"(CleanupSession { session_id: None })"},
      {{"cleanup-session", "sess123"}, R"(CleanupSession { session_id: Some("sess123") })"},
      {{"cleanup-session", "a", "b"}, Kind::UnexpectedArgument},
      {{"drel-setup"}, "DrelSetup"},
      {{"drel-setup", "x"}, Kind::UnexpectedArgument},
      {{"reboot"}, R"(Reboot { id: None })"},
      {{"reboot", "myid"}, R"(Reboot { id: Some("myid") })"},
      {{"signoff", "myid"}, R"(Signoff { id: "myid", has_psyche: None })"},
      {{"signoff"}, Kind::RequiredArgumentMissing},
      {{"stash", "myid", "has_psyche"}, R"(Stash { id: "myid", has_psyche: Some("has_psyche") })"},
      {{"stash", "a", "b", "c"}, Kind::UnexpectedArgument},
      {{"session-resume"}, "SessionResume"},
      {{"plugin-session-start"}, "PluginSessionStart"},
      {{"plugin-session-start", "x"}, Kind::UnexpectedArgument},
      {{"sync-pull-async", "--agent", "doyle"}, R"(SyncPullAsync { agent: "doyle", project: None })"},
      {{"sync-pull-async", "--project", "p", "--agent=doyle"},
       R"(SyncPullAsync { agent: "doyle", project: Some("p") })"},
      {{"sync-pull-async", "--project", "p"}, Kind::RequiredArgumentMissing},
      {{"psyche-sync-setup"}, R"(PsycheSyncSetup { disable: false })"},
      {{"psyche-sync-setup", "--disable"}, R"(PsycheSyncSetup { disable: true })"},
      {{"new-alarm", "me", "5m"}, R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })"},
      {{"new-alarm", "me", "5m", "--message-file", "body.txt", "wake", "up", "now"},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("body.txt"), message: ["wake", "up", "now"] })"},
      {{"new-alarm", "--message-file=b", "me", "5m"},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("b"), message: [] })"},
      {{"new-alarm", "me", "5m", "wake", "--message-file", "body.txt"},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["wake", "--message-file", "body.txt"] })"},
      {{"new-alarm", "me", "5m", "--", "--wake", "-x"},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["--wake", "-x"] })"},
      {{"new-alarm", "me", "5m", "--wake"}, Kind::UnexpectedArgument},
      {{"new-alarm", "me"}, Kind::RequiredArgumentMissing},
      {{"version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
      {{"version-remind"}, Kind::RequiredArgumentMissing},
      {{"doctor"}, R"(Doctor { fix: false })"},
      {{"doctor", "--fix"}, R"(Doctor { fix: true })"},
      {{"doctor", "--fix=yes"}, Kind::ExcessValues},
  });
}

// `period` and `gen` have different widths: 4294967295 is the last value `gen` takes and
// 4294967296 is rejected, while `period` goes up to 18446744073709551615. Leaving out the fifth
// word of `_psyche-wrapper` gives the text "0", as `pulse_psyche` is a string with a default and
// not a flag.
TEST(Grammar, HookHandlersAndLoopEntries) {
  check_rows({
      {{"hook-check"}, "HookCheck"},
      {{"hook-idle"}, "HookIdle"},
      {{"hook-prompt"}, "HookPrompt"},
      {{"hook-subagent-start"}, "HookSubagentStart"},
      {{"hook-subagent-stop"}, "HookSubagentStop"},
      {{"hook-check", "x"}, Kind::UnexpectedArgument},
      {{"hook-prompt", "--x"}, Kind::UnexpectedArgument},
      {{"list-working"}, R"(ListWorking { self_id: None })"},
      {{"list-working", "selfid"}, R"(ListWorking { self_id: Some("selfid") })"},
      {{"list-working", "a", "b"}, Kind::UnexpectedArgument},
      {{"_psyche-wrapper", "doyle", "480", "7", "waffle", "1"},
       R"(PsycheWrapper { self_id: "doyle", period: 480, gen: 7, session_name: "waffle", pulse_psyche: "1" })"},
      {{"_psyche-wrapper", "doyle", "480", "7", "waffle"},
       R"(PsycheWrapper { self_id: "doyle", period: 480, gen: 7, session_name: "waffle", pulse_psyche: "0" })"},
      {{"_psyche-wrapper", "doyle", "18446744073709551615", "4294967295", "waffle"},
       R"(PsycheWrapper { self_id: "doyle", period: 18446744073709551615, gen: 4294967295, session_name: "waffle", pulse_psyche: "0" })"},
      {{"_psyche-wrapper", "doyle", "480", "4294967296", "waffle"}, Kind::ValueRejected},
      {{"_psyche-wrapper", "doyle", "x", "7", "waffle"}, Kind::ValueRejected},
      {{"_psyche-wrapper", "doyle", "480"}, Kind::RequiredArgumentMissing},
      {{"_psyche-wrapper", "doyle", "480", "7", "waffle", "1", "extra"}, Kind::UnexpectedArgument},
      {{"_spine-wrapper", "doyle", "waffle"}, R"(SpineWrapper { spine_id: "doyle", touch_id: "waffle" })"},
      {{"_touch-wrapper", "doyle", "waffle"}, R"(TouchWrapper { spine_id: "doyle", touch_id: "waffle" })"},
      {{"_touch-wrapper", "doyle"}, Kind::RequiredArgumentMissing},
      {{"_echo-commune", "myid", "selfid", "doyle"},
       R"(EchoCommune { force: false, forward_to_self: false, session_uuid: "myid", self_id: "selfid", psyche_id: "doyle" })"},
      {{"_echo-commune", "--force", "myid", "selfid", "doyle", "--forward-to-self"},
       R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "myid", self_id: "selfid", psyche_id: "doyle" })"},
      {{"_echo-commune", "myid", "selfid"}, Kind::RequiredArgumentMissing},
  });
}

// `live` alone asks for help, but `live --` has a word after it and so fails for want of a
// subcommand. `-m done`, `-mdone` and `--message done` must give the same field. In
// `amend-signoff` the trailing message has begun by the time `--all` is read, so that word becomes
// text, whereas `live stop --all` reads it as a flag.
TEST(Grammar, LiveLifecycleCommands) {
  // `--period=0` is a value like others and renders as Some(0), distinct from the None of an
  // option left out.
  check_rows({
      {{"live"}, Kind::HelpForEmptyCommandLine},
      {{"live", "--"}, Kind::CommandMissing},
      {{"live", "foobar"}, Kind::UnrecognizedCommand},
      {{"live", "start", "waffle"}, R"(Live { command: Start { id: "waffle", period: None, pulse_psyche: false } })"},
      {{"live", "start", "waffle", "--period", "600"},
       R"(Live { command: Start { id: "waffle", period: Some(600), pulse_psyche: false } })"},
      {{"live", "start", "--period=0", "--pulse-psyche", "doyle"},
       R"(Live { command: Start { id: "doyle", period: Some(0), pulse_psyche: true } })"},
      {{"live", "start", "waffle", "--period", "doyle"}, Kind::ValueRejected},
      {{"live", "start"}, Kind::RequiredArgumentMissing},
      {{"live", "stop"}, R"(Live { command: Stop { id: None, all: false } })"},
      {{"live", "stop", "--all"}, R"(Live { command: Stop { id: None, all: true } })"},
      {{"live", "revive", "myid", "--period", "300"},
       R"(Live { command: Revive { id: "myid", period: Some(300), pulse_psyche: false } })"},
      {{"live", "boot-spine", "doyle"}, R"(Live { command: BootSpine { id: "doyle" } })"},
      {{"live", "boot-spine"}, Kind::RequiredArgumentMissing},
      {{"live", "signoff", "doyle", "extra", "-m", "done"},
       R"(Live { command: Signoff { id: "doyle", has_psyche: Some("extra"), message: Some("done") } })"},
      {{"live", "signoff", "doyle", "--message", "done"},
       R"(Live { command: Signoff { id: "doyle", has_psyche: None, message: Some("done") } })"},
      {{"live", "signoff", "doyle", "-mdone"},
       R"(Live { command: Signoff { id: "doyle", has_psyche: None, message: Some("done") } })"},
      {{"live", "signoff", "doyle"}, R"(Live { command: Signoff { id: "doyle", has_psyche: None, message: None } })"},
      {{"live", "signoff", "doyle", "-m"}, Kind::InsufficientValues},
      {{"live", "amend-signoff", "doyle", "extra", "work", "done"},
       R"(Live { command: AmendSignoff { self_id: "doyle", message: ["extra", "work", "done"] } })"},
      {{"live", "amend-signoff", "doyle"}, R"(Live { command: AmendSignoff { self_id: "doyle", message: [] } })"},
      {{"live", "amend-signoff", "doyle", "extra", "--all"},
       R"(Live { command: AmendSignoff { self_id: "doyle", message: ["extra", "--all"] } })"},
      {{"live", "fork", "src", "new", "--pulse-psyche"},
       R"(Live { command: Fork { src: "src", new_id: "new", period: None, pulse_psyche: true } })"},
      {{"live", "fork", "src"}, Kind::RequiredArgumentMissing},
  });
}

// `live list` repeats the rows of the top-level `list` because it is declared in another set of
// commands and its conflict has to hold there too. The optional ids render as None when absent,
// but the number of `pulse-wait` is required and must be digits.
TEST(Grammar, LiveStateAndQueryCommands) {
  check_rows({
      {{"live", "list"}, R"(Live { command: List { all: false, offline: false, here: false, verbose: false } })"},
      {{"live", "list", "--offline", "--here", "--verbose"},
       R"(Live { command: List { all: false, offline: true, here: true, verbose: true } })"},
      {{"live", "list", "--all", "--offline"}, Kind::ConflictingArguments},
      {{"live", "list", "--offline", "--all"}, Kind::ConflictingArguments},
      {{"live", "commune"}, R"(Live { command: Commune { self_id: None } })"},
      {{"live", "commune", "selfid"}, R"(Live { command: Commune { self_id: Some("selfid") } })"},
      {{"live", "commune", "a", "b"}, Kind::UnexpectedArgument},
      {{"live", "pulse-wait", "120"}, R"(Live { command: PulseWait { seconds: 120 } })"},
      {{"live", "pulse-wait"}, Kind::RequiredArgumentMissing},
      {{"live", "pulse-wait", "waffle"}, Kind::ValueRejected},
      {{"live", "list-psyches"}, "Live { command: ListPsyches }"},
      {{"live", "list-psyches", "x"}, Kind::UnexpectedArgument},
      {{"live", "psyche-download"}, R"(Live { command: PsycheDownload { self_id: None } })"},
      {{"live", "clear-psyche", "selfid"}, R"(Live { command: ClearPsyche { self_id: Some("selfid") } })"},
      {{"live", "suppress-drift", "doyle", "waffle"},
       R"(Live { command: SuppressDrift { self_id: "doyle", project: "waffle" } })"},
      {{"live", "suppress-drift", "doyle"}, Kind::RequiredArgumentMissing},
      {{"live", "pick-spec"}, R"(Live { command: PickSpec { resolve: None } })"},
      {{"live", "pick-spec", "--resolve", "waffle"}, R"(Live { command: PickSpec { resolve: Some("waffle") } })"},
  });
}

// Help wins over missing arguments: `send -h` lacks its target and still gives HelpRequested, not
// RequiredArgumentMissing. The loop takes its names from the tree, so a new top-level command is
// covered without a new row; the subcommands of `live` are not visited.
TEST(Grammar, HelpAfterEveryCommandIsHelp) {
  for (vesk::argparse::Command command : build_command_tree().subcommands()) {
    // The tree lists its help command beside the declared ones; the words after that one name
    // commands, so it is left out here.
    if (command.is_help_command()) continue;
    for (std::string_view help : {"-h", "--help"}) {
      // The first word is the program's name, as in an argument vector, so the command stands
      // second.
      const std::string_view words[] = {"vesk", command.name(), help};
      ParseResult<Cli> parsed = parse_command_line(words);
      ASSERT_FALSE(parsed.ok()) << command.name();
      EXPECT_EQ(parsed.error().kind(), Kind::HelpRequested) << command.name();
    }
  }
}

// Whole records are compared, so an alias that lost a field or set another one would show up even
// if both lines parsed.
TEST(Grammar, AliasesGiveTheSameRecordAsTheirCommand) {
  EXPECT_EQ(parse_command_line({"vesk", "deliver", "t", "f", "--deferred"}).value(),
            parse_command_line({"vesk", "send", "t", "f", "--deferred"}).value());
  EXPECT_EQ(parse_command_line({"vesk", "ask", "t"}).value(), parse_command_line({"vesk", "ring", "t"}).value());
}

// ------------------------------------------------------------ declarations

TEST(Declarations, TheCompiledTreeSaysWhatTheDeclarationsSay) {
  test_support::expect_compiled_as_declared(vesk::typed::command_spec<Cli>, build_command_tree());
  test_support::expect_tables_as_scanned(build_command_tree());
  // vesk declares none of the rarer forms, so the front end links the plain
  // matcher alone.
  EXPECT_EQ(build_command_tree().tables().matcher, &vesk::argparse::plain_matcher);
}

// Each problem becomes a failure of its own, so one run reports them all; an empty list passes.
TEST(Declarations, TheTreeIsSound) {
  const std::vector<std::string> problems = vesk::argparse::validate(vesk::typed::command_spec<Cli>);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// Serves both spellings the declarations use: the variant name `PsycheSyncSetup` becomes
// `psyche-sync-setup`, and the field id `reply_to` becomes `reply-to`. Each capital after the
// first character gets a hyphen, so a run of capitals is split letter by letter.
std::string kebab(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Without the test on `i`, `Send` would turn into `-send`.
    if (i > 0 && c >= 'A' && c <= 'Z') out += '-';
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
    // which a plain char may hold.
    out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Gives the value name expected of a field; underscores stay, so `session_id` becomes
// `SESSION_ID`, not a hyphenated form.
std::string upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Holds one compiled command against the record it came from: its name, then each field's
// argument, then its group. The expected values are derived from the field's type and id, so a
// declaration that strays from the naming rules fails here even if it parses well.
template <class Record>
void check_declaration(vesk::argparse::Command command) {
  using Declaration = vesk::typed::DeclarationOf<Record>;
  // Only a derived name is checked. A record that sets its own is exempt, as it must be for
  // `_psyche-wrapper`, which no conversion of `PsycheWrapper` would give.
  if (Declaration::text.name.empty()) {
    EXPECT_EQ(command.name(), kebab(Declaration::variant_name));
  }
  // The index sequence turns the field count into a pack, so the fold below calls `check_field`
  // once per field, in declaration order.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    // The field comes in as a type only, so nothing of it is constructed. A failing ASSERT returns
    // from this lambda alone, and the remaining fields are still checked.
    const auto check_field = [&]<class Field>(std::type_identity<Field>) {
      // A field that holds the subcommands has no argument of its own to find, so the body is
      // discarded for it at compile time.
      if constexpr (!Field::is_subcommands) {
        const std::optional<vesk::argparse::Arg> arg = vesk::argparse::find_arg(command, Field::id);
        ASSERT_TRUE(arg.has_value()) << command.name() << " " << Field::id;
        // Compares addresses, not contents: the argument must refer to the very description its
        // field's type gives, so an equal copy would fail.
        EXPECT_EQ(&arg->value(), vesk::typed::field_description<typename Field::Type>())
            << command.name() << " " << Field::id;
        // The action follows from the C++ type of the field, so changing a field's type changes
        // what the argument does with its words.
        EXPECT_EQ(arg->action(), vesk::typed::FieldShape<typename Field::Type>::action)
            << command.name() << " " << Field::id;
        // A flag takes no value, so it has no value name.
        EXPECT_EQ(arg->value_name(), arg->is_flag() ? "" : upper(Field::id));
        // Positionals have no long name and are passed over. For an option the name must follow
        // the field, as `session_id` gives `--session-id`.
        if (!arg->long_name().empty()) {
          EXPECT_EQ(arg->long_name(), kebab(Field::id));
        }
      }
    };
    (void)check_field;  // unused for records without fields
    (check_field(std::type_identity<vesk::typed::FieldAt<Record, I>>{}), ...);
  }
  (std::make_index_sequence<vesk::typed::field_count<Record>>{});
  // One group per command with fields, named after the variant.
  if (vesk::typed::field_count<Record> == 0) {
    EXPECT_TRUE(command.groups().empty()) << command.name();
  } else {
    // An ASSERT, because the next lines index the first group.
    ASSERT_EQ(command.groups().size(), 1U) << command.name();
    // The group carries the variant's spelling, such as `Send`, while the command itself is
    // `send`.
    EXPECT_EQ(command.groups()[0].id(), Declaration::variant_name);
    EXPECT_EQ(command.groups()[0].members().size() + 1, command.args().size());  // and --help
  }
}

// Pairs records and commands by position: the first alternative of the variant with the first
// command, and so on. The list must hold at least as many commands as `Set` has alternatives,
// which callers assert beforehand; a help command at the end is never reached.
template <class Set>
void check_set(vesk::argparse::CommandList commands) {
  // Wrapping the variant in `std::type_identity` lets the lambda deduce its alternatives without
  // making a value of it.
  [&]<class... Records>(std::type_identity<std::variant<Records...>>) {
    // The comma fold runs from left to right, so the index grows in step with the records.
    std::size_t index = 0;
    (check_declaration<Records>(commands[index++]), ...);
  }(std::type_identity<Set>{});
}

// The counts are written out on purpose: adding or removing a command in either set means changing
// the number here.
TEST(Declarations, NamesKindsAndGroupsFollowTheFields) {
  const vesk::argparse::Command root = build_command_tree();
  // Must come first and must stop the test on failure, since both the index 31 and `check_set`
  // rely on the size.
  ASSERT_EQ(root.subcommands().size(), 31U + 1);  // and help
  EXPECT_TRUE(root.subcommands()[31].is_help_command());
  check_set<Commands>(root.subcommands());
  const std::optional<vesk::argparse::Command> live = vesk::argparse::find_subcommand(root, "live");
  ASSERT_TRUE(live.has_value());
  ASSERT_EQ(live->subcommands().size(), 15U + 1);
  // The same rules apply one level down, with the variant of `live` and its own list.
  check_set<LiveCommands>(live->subcommands());
  // Together these two settings make `live` alone answer with help and `live --` fail with
  // CommandMissing.
  EXPECT_TRUE(live->subcommand_required());
  EXPECT_TRUE(live->arg_required_else_help());
}

// Only a command's own name counts, spelled exactly: the aliases `deliver` and `ask` are refused
// here although the parser takes them, and `echo-commune` is refused because the declared name
// starts with an underscore.
TEST(Declarations, CommandNamesAreTheDeclaredOnes) {
  EXPECT_TRUE(is_command_name("send"));
  EXPECT_TRUE(is_command_name("_psyche-wrapper"));
  EXPECT_TRUE(is_command_name("echo-commune") == false);
  EXPECT_FALSE(is_command_name("deliver"));
  EXPECT_FALSE(is_command_name("ask"));
  EXPECT_FALSE(is_command_name("Send"));
  EXPECT_FALSE(is_command_name(""));
}

// ----------------------------------------------- the conversion's guards

constexpr vesk::argparse::CommandSpec stranger_declaration{.name = "stranger"};
// A tree apart from vesk's own, to get a matched command that no alternative of `Commands`
// declares. It stays at namespace scope so that the commands made from its tables remain valid
// throughout the tests.
constexpr auto stranger_tree = vesk::argparse::compile<stranger_declaration>();
constexpr vesk::argparse::TreeTables stranger_tables = stranger_tree.tables();

// The matches are put together by hand, because the matcher stops a line without its required
// arguments before any conversion. Nothing is set for `_psyche-wrapper`, so several fields are
// missing, and the error names just the first one declared.
TEST(Conversion, NamesTheFirstMissingFieldInSnakeCase) {
  const vesk::argparse::Command root = build_command_tree();
  vesk::argparse::ArgMatches matches(root);
  vesk::argparse::ArgMatches wrapper(*vesk::argparse::find_subcommand(root, "_psyche-wrapper"));
  // The conversion finds the command through its parent's matches, so the wrapper is moved in
  // before converting and must not be used afterwards.
  matches.set_subcommand(std::move(wrapper));
  ParseResult<Cli> cli = from_matches<Cli>(matches);
  ASSERT_FALSE(cli.ok());
  EXPECT_EQ(cli.error().kind(), Kind::RequiredArgumentMissing);
  // The name is the field's id, `self_id`, not the upper-case value name, and the message ends
  // without a usage block.
  EXPECT_EQ(cli.error().message(), "error: the following required argument was not provided: self_id\n");
}

// Shows how the target type decides: read as `Commands`, a missing or unknown subcommand is an
// error, while read as `Cli`, whose command is optional, the unknown one converts to a record
// without a command.
TEST(Conversion, RequiresASubcommandAndARecognisedName) {
  const vesk::argparse::Command root = build_command_tree();
  vesk::argparse::ArgMatches empty(root);
  ParseResult<Commands> none = from_matches<Commands>(empty);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().kind(), Kind::CommandMissing);
  EXPECT_EQ(none.error().message(), "error: a subcommand is required but one was not provided\n");

  // These matches could not come from parsing a vesk line, where an unknown word is refused before
  // there is anything to convert.
  const vesk::argparse::Command stranger = vesk::argparse::root_of(stranger_tables);
  vesk::argparse::ArgMatches with_stranger(root);
  with_stranger.set_subcommand(vesk::argparse::ArgMatches(stranger));
  ParseResult<Commands> unknown = from_matches<Commands>(with_stranger);
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().kind(), Kind::UnrecognizedCommand);
  EXPECT_EQ(unknown.error().message(), "error: the subcommand 'stranger' wasn't recognized\n");

  vesk::argparse::ArgMatches cli_with_stranger(root);
  cli_with_stranger.set_subcommand(vesk::argparse::ArgMatches(stranger));
  ParseResult<Cli> cli = from_matches<Cli>(cli_with_stranger);
  // Success here does not mean that a command was recognised, so a caller has to look at `command`
  // before using it.
  ASSERT_TRUE(cli.ok());
  EXPECT_FALSE(cli.value().command.has_value());
}

// In contrast to the optional command of `Cli`, the one inside `Live` is required. The error
// arises in the nested conversion and must come out of the outer one unchanged, not be turned into
// an empty `command`.
TEST(Conversion, LiveWithoutASubcommandFails) {
  const vesk::argparse::Command root = build_command_tree();
  vesk::argparse::ArgMatches matches(root);
  matches.set_subcommand(vesk::argparse::ArgMatches(*vesk::argparse::find_subcommand(root, "live")));
  ParseResult<Cli> cli = from_matches<Cli>(matches);
  ASSERT_FALSE(cli.ok());
  EXPECT_EQ(cli.error().kind(), Kind::CommandMissing);
}

}  // namespace
