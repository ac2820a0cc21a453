// The conformance cases of the vesk command line: each parses one fixed
// argument vector and checks the record it yields, stopping at the first
// check that fails.
#include <vesk/cli/live_period.hpp>

#include "cli_parse/checks.hpp"

namespace cli_parse {

// ------------------------------------------------------------------- setup

CLI_CASE(parse_setup) {
  // The record is kept in a named local because COMMAND and EXPECT_VARIANT return references into
  // it; a temporary would be gone before the checks below read them.
  const Cli cli = PARSE("vesk", "setup", "testid");
  // A structured binding has to name every field in order, so a field added to or removed from the
  // record stops this case from compiling until it is looked at again.
  const auto& [id, mode] = EXPECT_VARIANT(commands::Setup, COMMAND(cli), "Setup");
  REQUIRE_EQ(id, "testid");
  // No mode was typed: `listen` is filled in by the parser, so the field holds text even when the
  // word is absent.
  REQUIRE_EQ(mode, "listen");
}

CLI_CASE(parse_setup_with_mode) {
  const Cli cli = PARSE("vesk", "setup", "testid", "wait");
  const auto& [id, mode] = EXPECT_VARIANT(commands::Setup, COMMAND(cli), "Setup");
  REQUIRE_EQ(id, "testid");
  // The second positional word takes the place of the default `listen`.
  REQUIRE_EQ(mode, "wait");
}

// -------------------------------------------------------------------- poll

CLI_CASE(parse_poll_minimal) {
  const Cli cli = PARSE("vesk", "poll", "myid");
  // The last four names are bound only because the binding must cover all ten fields; this case
  // makes no claim about their values.
  const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, parent, once] =
      EXPECT_VARIANT(commands::Poll, COMMAND(cli), "Poll");
  REQUIRE_EQ(id, "myid");
  REQUIRE_EQ(mode, "listen");
  REQUIRE(!setup);
  REQUIRE(!live);
  REQUIRE(!psyche);
  // The timeout has a default as well: 500 with no option given.
  REQUIRE_EQ(timeout, 500);
}

CLI_CASE(parse_poll_all_flags) {
  // The mode is spelt out here although it equals the default, so the flags are tried after both
  // positional words.
  const Cli cli = PARSE("vesk", "poll", "myid", "listen", "--setup", "--live", "--psyche");
  const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, parent, once] =
      EXPECT_VARIANT(commands::Poll, COMMAND(cli), "Poll");
  REQUIRE_EQ(id, "myid");
  REQUIRE_EQ(mode, "listen");
  REQUIRE(setup);
  REQUIRE(live);
  REQUIRE(psyche);
  // None of the three flags moves the timeout from its default of 500.
  REQUIRE_EQ(timeout, 500);
}

CLI_CASE(parse_poll_session_id) {
  const Cli cli = PARSE("vesk", "poll", "myid", "--session-id", "abc-123-uuid");
  // Fields are read by name here, since two of the ten matter; a change to the other fields leaves
  // this case compiling.
  const auto& poll = EXPECT_VARIANT(commands::Poll, COMMAND(cli), "Poll");
  REQUIRE_EQ(poll.id, "myid");
  // The option's value is the word after it, and the hyphens inside that word do not make it an
  // option.
  REQUIRE_EQ(poll.session_id, "abc-123-uuid");
}

// ------------------------------------------------------------------ doctor

CLI_CASE(parse_doctor) {
  const Cli cli = PARSE("vesk", "doctor");
  const auto& [fix] = EXPECT_VARIANT(commands::Doctor, COMMAND(cli), "Doctor");
  // Pairs with the next case: the flag is false when absent and true when typed, so neither check
  // could pass on a fixed value.
  REQUIRE(!fix);
}

CLI_CASE(parse_doctor_fix) {
  const Cli cli = PARSE("vesk", "doctor", "--fix");
  const auto& [fix] = EXPECT_VARIANT(commands::Doctor, COMMAND(cli), "Doctor");
  REQUIRE(fix);
}

// -------------------------------------------------------------------- send

CLI_CASE(parse_send) {
  const Cli cli = PARSE("vesk", "send", "target", "from");
  // Positional words fill the fields in the order typed, target first and then from.
  const auto& [target, from, reply_to, deferred] = EXPECT_VARIANT(commands::Send, COMMAND(cli), "Send");
  REQUIRE_EQ(target, "target");
  REQUIRE_EQ(from, "from");
  // An option that was not typed reads as nullopt, which stays distinct from an option given an
  // empty text.
  REQUIRE_EQ(reply_to, std::nullopt);
  REQUIRE(!deferred);
}

CLI_CASE(parse_send_without_from) {
  const Cli cli = PARSE("vesk", "send", "target");
  const auto& [target, from, reply_to, deferred] = EXPECT_VARIANT(commands::Send, COMMAND(cli), "Send");
  REQUIRE_EQ(target, "target");
  // Unlike the mode of setup, a missing sender gets no default; whoever uses the record has to
  // handle nullopt.
  REQUIRE_EQ(from, std::nullopt);
  REQUIRE_EQ(reply_to, std::nullopt);
  REQUIRE(!deferred);
}

CLI_CASE(parse_send_with_reply_to) {
  const Cli cli = PARSE("vesk", "send", "target", "--reply-to", "myid");
  // The label is used only in the failure message, so it can say which form was typed; the type
  // argument alone decides the match.
  const auto& [target, from, reply_to, deferred] = EXPECT_VARIANT(commands::Send, COMMAND(cli), "Send with --reply-to");
  REQUIRE_EQ(target, "target");
  // The word `myid` belongs to --reply-to and must not slide into the free second position, so
  // from stays empty.
  REQUIRE_EQ(from, std::nullopt);
  REQUIRE_EQ(reply_to, "myid");
  REQUIRE(!deferred);
}

CLI_CASE(parse_send_deferred) {
  const Cli cli = PARSE("vesk", "send", "target", "from", "--deferred");
  const auto& [target, from, reply_to, deferred] = EXPECT_VARIANT(commands::Send, COMMAND(cli), "Send with --deferred");
  REQUIRE_EQ(target, "target");
  REQUIRE_EQ(from, "from");
  REQUIRE_EQ(reply_to, std::nullopt);
  // The flag is accepted after both positional words and leaves them as they were.
  REQUIRE(deferred);
}

// ----------------------------------------------------------------- deliver

CLI_CASE(parse_deliver_alias) {
  const Cli cli = PARSE("vesk", "deliver", "target", "from");
  const auto& [target, from, reply_to, deferred] =
      EXPECT_VARIANT(commands::Send, COMMAND(cli), "Send (via deliver alias)");
  REQUIRE_EQ(target, "target");
  REQUIRE_EQ(from, "from");
  REQUIRE_EQ(reply_to, std::nullopt);
  REQUIRE(!deferred);
}

// -------------------------------------------------------------------- ring

CLI_CASE(parse_ring) {
  const Cli cli = PARSE("vesk", "ring", "target", "from");
  // Ring is a record of its own with two fields; it has no counterpart to send's reply_to and
  // deferred.
  const auto& [target, from] = EXPECT_VARIANT(commands::Ring, COMMAND(cli), "Ring");
  REQUIRE_EQ(target, "target");
  REQUIRE_EQ(from, "from");
}

CLI_CASE(parse_ring_without_from) {
  const Cli cli = PARSE("vesk", "ring", "target");
  const auto& [target, from] = EXPECT_VARIANT(commands::Ring, COMMAND(cli), "Ring");
  REQUIRE_EQ(target, "target");
  // The sender is optional for ring as it is for send, and again no default is filled in.
  REQUIRE_EQ(from, std::nullopt);
}

// --------------------------------------------------------------------- ask

CLI_CASE(parse_ask_alias) {
  const Cli cli = PARSE("vesk", "ask", "target", "from");
  // As with deliver and send, `ask` leaves no trace in the record: a plain Ring comes back.
  const auto& [target, from] = EXPECT_VARIANT(commands::Ring, COMMAND(cli), "Ring (via ask alias)");
  REQUIRE_EQ(target, "target");
  REQUIRE_EQ(from, "from");
}

// ------------------------------------------------------------------- reply

CLI_CASE(parse_reply_deprecated) {
  const Cli cli = PARSE("vesk", "reply", "sender", "myid");
  // The order is sender first and own id second; the two words differ so that a swap would fail.
  const auto& [sender, my_id] = EXPECT_VARIANT(commands::Reply, COMMAND(cli), "Reply (deprecated)");
  REQUIRE_EQ(sender, "sender");
  REQUIRE_EQ(my_id, "myid");
}

// -------------------------------------------------------------------- list

CLI_CASE(parse_list) {
  const Cli cli = PARSE("vesk", "list");
  const Commands& command = COMMAND(cli);
  // Compares the whole variant at once, so both the alternative and its four fields must match.
  // The commas between the initialisers do not split the macro's argument because they stand
  // inside the parentheses of Commands(...).
  REQUIRE(command == Commands(commands::List{.all = false, .offline = false, .here = false, .verbose = false}));
}

// -------------------------------------------------------------------- stop

CLI_CASE(parse_stop_id) {
  const Cli cli = PARSE("vesk", "stop", "myid");
  const auto& [id, all] = EXPECT_VARIANT(commands::Stop, COMMAND(cli), "Stop");
  REQUIRE_EQ(id, "myid");
  // An id alone leaves all false; the next case is the reverse, with the flag set and no id.
  REQUIRE(!all);
}

CLI_CASE(parse_stop_all) {
  const Cli cli = PARSE("vesk", "stop", "--all");
  const auto& [id, all] = EXPECT_VARIANT(commands::Stop, COMMAND(cli), "Stop");
  // With --all the id may be left out, and it reads as nullopt rather than as an empty text.
  REQUIRE_EQ(id, std::nullopt);
  REQUIRE(all);
}

// --------------------------------------------------------- cleanup-session

CLI_CASE(parse_cleanup_session) {
  const Cli cli = PARSE("vesk", "cleanup-session");
  const auto& [session_id] = EXPECT_VARIANT(commands::CleanupSession, COMMAND(cli), "CleanupSession");
  // The bare command is accepted, so a missing session id is an ordinary result and not a parse
  // error.
  REQUIRE_EQ(session_id, std::nullopt);
}

CLI_CASE(parse_cleanup_session_with_id) {
  const Cli cli = PARSE("vesk", "cleanup-session", "sess123");
  const auto& [session_id] = EXPECT_VARIANT(commands::CleanupSession, COMMAND(cli), "CleanupSession");
  REQUIRE_EQ(session_id, "sess123");
}

// -------------------------------------------------------------- drel-setup

CLI_CASE(parse_drel_setup) {
  const Cli cli = PARSE("vesk", "drel-setup");
  const Commands& command = COMMAND(cli);
  // Only the alternative is checked. A mismatch reports the condition as written, without the
  // rendering of the command that EXPECT_VARIANT would add.
  REQUIRE(std::holds_alternative<commands::DrelSetup>(command));
}

// ------------------------------------------------------------------ reboot

CLI_CASE(parse_reboot) {
  const Cli cli = PARSE("vesk", "reboot", "myid");
  const auto& [id] = EXPECT_VARIANT(commands::Reboot, COMMAND(cli), "Reboot");
  REQUIRE_EQ(id, "myid");
}

CLI_CASE(parse_reboot_without_id) {
  const Cli cli = PARSE("vesk", "reboot");
  const auto& [id] = EXPECT_VARIANT(commands::Reboot, COMMAND(cli), "Reboot");
  // The id is optional here too; the parser reports its absence and picks no id itself.
  REQUIRE_EQ(id, std::nullopt);
}

// ------------------------------------------------------------------- stash

CLI_CASE(parse_stash) {
  const Cli cli = PARSE("vesk", "stash", "myid");
  const auto& [id, has_psyche] = EXPECT_VARIANT(commands::Stash, COMMAND(cli), "Stash");
  REQUIRE_EQ(id, "myid");
  // The field is an optional text, not a flag: nullopt when the word is missing.
  REQUIRE_EQ(has_psyche, std::nullopt);
}

CLI_CASE(parse_stash_with_psyche) {
  const Cli cli = PARSE("vesk", "stash", "myid", "has_psyche");
  const auto& [id, has_psyche] = EXPECT_VARIANT(commands::Stash, COMMAND(cli), "Stash");
  REQUIRE_EQ(id, "myid");
  // The second word is kept as typed and is not turned into true or false.
  REQUIRE_EQ(has_psyche, "has_psyche");
}

// ---------------------------------------------------------- session-resume

CLI_CASE(parse_session_resume) {
  const Cli cli = PARSE("vesk", "session-resume");
  const Commands& command = COMMAND(cli);
  REQUIRE(std::holds_alternative<commands::SessionResume>(command));
}

// -------------------------------------------------------------------- live

CLI_CASE(parse_live_start) {
  const Cli cli = PARSE("vesk", "live", "start", "waffle");
  // Two levels are matched: the command must be Live, and the command inside it must be Start. If
  // either differs, the failure message renders the whole outer command.
  const auto& [id, period, pulse_psyche] = EXPECT_LIVE(live_commands::Start, COMMAND(cli), "Live Start");
  REQUIRE_EQ(id, "waffle");
  // The default of 480 does not appear in the record. The parser leaves nullopt, and
  // resolve_live_period supplies the number later.
  REQUIRE_EQ(period, std::nullopt);
  REQUIRE(!pulse_psyche);
}

CLI_CASE(parse_live_start_period) {
  const Cli cli = PARSE("vesk", "live", "start", "waffle", "--period", "600");
  const auto& [id, period, pulse_psyche] = EXPECT_LIVE(live_commands::Start, COMMAND(cli), "Live Start");
  REQUIRE_EQ(id, "waffle");
  // The word `600` arrives as a number, so the check compares values and not spellings.
  REQUIRE_EQ(period, 600U);
  REQUIRE(!pulse_psyche);
}

CLI_CASE(live_start_default_period_is_480) {
  // No command line is parsed here: an empty optional stands for a start without --period, and the
  // resolving function is called directly.
  const std::optional<std::uint64_t> period;
  const std::uint64_t resolved = vesk::cli::resolve_live_period(period);
  REQUIRE_EQ(resolved, 480U);
}

CLI_CASE(live_start_period_60_threads_through) {
  const Cli cli = PARSE("vesk", "live", "start", "doyle", "--period", "60");
  const auto& [id, period, pulse_psyche] = EXPECT_LIVE(live_commands::Start, COMMAND(cli), "Live Start");
  REQUIRE_EQ(id, "doyle");
  // 60 is well below the default of 480 and must come through unchanged, neither raised nor
  // replaced. The check ends at the parsed record; resolve_live_period is not called.
  REQUIRE_EQ(period, 60U);
  REQUIRE(!pulse_psyche);
}

CLI_CASE(live_start_pulse_psyche_default_false) {
  const Cli cli = PARSE("vesk", "live", "start", "doyle");
  const auto& start = EXPECT_LIVE(live_commands::Start, COMMAND(cli), "Live Start");
  // With REQUIRE_MSG the given text is the whole report, without the "assertion failed" prefix, so
  // it has to make sense alone.
  REQUIRE_MSG(!start.pulse_psyche, "bare start must default pulse_psyche=false");
}

CLI_CASE(live_start_pulse_psyche_flag_parses) {
  const Cli cli = PARSE("vesk", "live", "start", "doyle", "--pulse-psyche");
  const auto& start = EXPECT_LIVE(live_commands::Start, COMMAND(cli), "Live Start");
  REQUIRE_MSG(start.pulse_psyche, "--pulse-psyche must parse to true");
}

CLI_CASE(live_revive_pulse_psyche_flag_parses) {
  const Cli cli = PARSE("vesk", "live", "revive", "doyle", "--pulse-psyche");
  // Revive has its own record type with its own pulse_psyche field, so the flag is tried again
  // here and not inferred from start.
  const auto& revive = EXPECT_LIVE(live_commands::Revive, COMMAND(cli), "Live Revive");
  REQUIRE_MSG(revive.pulse_psyche, "--pulse-psyche must parse to true on revive");
}

CLI_CASE(live_fork_pulse_psyche_flag_parses) {
  // Fork is given two positional words before the flag. Only the flag is checked, not which field
  // each word lands in.
  const Cli cli = PARSE("vesk", "live", "fork", "src", "new", "--pulse-psyche");
  const auto& fork = EXPECT_LIVE(live_commands::Fork, COMMAND(cli), "Live Fork");
  REQUIRE_MSG(fork.pulse_psyche, "--pulse-psyche must parse to true on fork");
}

CLI_CASE(parse_live_stop) {
  const Cli cli = PARSE("vesk", "live", "stop", "myid");
  // This is live_commands::Stop, a different type from the commands::Stop that `vesk stop` gives,
  // though both are bound to the same two names.
  const auto& [id, all] = EXPECT_LIVE(live_commands::Stop, COMMAND(cli), "Live Stop");
  REQUIRE_EQ(id, "myid");
  REQUIRE(!all);
}

CLI_CASE(parse_live_stop_all) {
  const Cli cli = PARSE("vesk", "live", "stop", "--all");
  const auto& [id, all] = EXPECT_LIVE(live_commands::Stop, COMMAND(cli), "Live Stop");
  // As at the top level, --all makes the id unnecessary.
  REQUIRE_EQ(id, std::nullopt);
  REQUIRE(all);
}

CLI_CASE(parse_live_list) {
  const Cli cli = PARSE("vesk", "live", "list");
  // The extra parentheses around the record are needed: the preprocessor does not treat braces as
  // grouping, so the commas between the fields would otherwise split it into several macro
  // arguments.
  EXPECT_LIVE_SHAPE(COMMAND(cli),
                    (live_commands::List{.all = false, .offline = false, .here = false, .verbose = false}),
                    "Live List");
}

CLI_CASE(parse_live_commune) {
  const Cli cli = PARSE("vesk", "live", "commune", "selfid");
  const auto& [self_id] = EXPECT_LIVE(live_commands::Commune, COMMAND(cli), "Live Commune");
  REQUIRE_EQ(self_id, "selfid");
}

CLI_CASE(parse_live_commune_no_id) {
  const Cli cli = PARSE("vesk", "live", "commune");
  const auto& [self_id] = EXPECT_LIVE(live_commands::Commune, COMMAND(cli), "Live Commune");
  // A commune without an id parses, and the absence is passed on as nullopt.
  REQUIRE_EQ(self_id, std::nullopt);
}

CLI_CASE(parse_live_amend_signoff) {
  const Cli cli = PARSE("vesk", "live", "amend-signoff", "doyle", "extra", "work", "done");
  const auto& [self_id, message] = EXPECT_LIVE(live_commands::AmendSignoff, COMMAND(cli), "Live AmendSignoff");
  REQUIRE_EQ(self_id, "doyle");
  // The first word becomes self_id and the rest are collected one element per word, not joined
  // with spaces. The braced list is split at its commas into three macro arguments, which
  // REQUIRE_EQ's variadic part puts together again; check_eq then takes the field's type from the
  // left side alone, so the list can convert to it.
  REQUIRE_EQ(message, {"extra", "work", "done"});
}

CLI_CASE(parse_live_pulse_wait) {
  const Cli cli = PARSE("vesk", "live", "pulse-wait", "120");
  const auto& [seconds] = EXPECT_LIVE(live_commands::PulseWait, COMMAND(cli), "Live PulseWait");
  // Here the number is a positional word, not the value of an option, and it is converted all the
  // same.
  REQUIRE_EQ(seconds, 120U);
}

CLI_CASE(parse_live_list_psyches) {
  const Cli cli = PARSE("vesk", "live", "list-psyches");
  // The returned reference is not used; the match itself is the check, as a mismatch throws before
  // returning.
  EXPECT_LIVE(live_commands::ListPsyches, COMMAND(cli), "Live ListPsyches");
}

CLI_CASE(parse_live_psyche_download) {
  const Cli cli = PARSE("vesk", "live", "psyche-download", "selfid");
  const auto& [self_id] = EXPECT_LIVE(live_commands::PsycheDownload, COMMAND(cli), "Live PsycheDownload");
  REQUIRE_EQ(self_id, "selfid");
}

CLI_CASE(parse_live_clear_psyche) {
  const Cli cli = PARSE("vesk", "live", "clear-psyche", "selfid");
  const auto& [self_id] = EXPECT_LIVE(live_commands::ClearPsyche, COMMAND(cli), "Live ClearPsyche");
  REQUIRE_EQ(self_id, "selfid");
}

CLI_CASE(parse_live_revive) {
  const Cli cli = PARSE("vesk", "live", "revive", "myid");
  const auto& [id, period, pulse_psyche] = EXPECT_LIVE(live_commands::Revive, COMMAND(cli), "Live Revive");
  REQUIRE_EQ(id, "myid");
  // As for start, a missing period stays nullopt in the record.
  REQUIRE_EQ(period, std::nullopt);
  REQUIRE(!pulse_psyche);
}

CLI_CASE(parse_live_revive_period) {
  const Cli cli = PARSE("vesk", "live", "revive", "myid", "--period", "300");
  const auto& [id, period, pulse_psyche] = EXPECT_LIVE(live_commands::Revive, COMMAND(cli), "Live Revive");
  REQUIRE_EQ(id, "myid");
  // The value belongs to --period alone: id keeps its word and pulse_psyche stays false.
  REQUIRE_EQ(period, 300U);
  REQUIRE(!pulse_psyche);
}

// -------------------------------------------------------------- rejection

CLI_CASE(reject_unknown_subcommand) {
  // The parser is called directly because PARSE stops the case on a refusal, which is the outcome
  // wanted here. Any refusal passes; the kind of error is not looked at.
  const vesk::cli::ParseResult<Cli> parsed = vesk::cli::parse_command_line({"vesk", "foobar"});
  if (parsed) case_runner::stop("unknown subcommand 'foobar' should fail to parse", CASE_HERE);
}

// The registry, in ascending order of names.
inline constexpr case_runner::CaseEntry registry[] = {
    CASE_ENTRY(live_fork_pulse_psyche_flag_parses),
    CASE_ENTRY(live_revive_pulse_psyche_flag_parses),
    CASE_ENTRY(live_start_default_period_is_480),
    CASE_ENTRY(live_start_period_60_threads_through),
    CASE_ENTRY(live_start_pulse_psyche_default_false),
    CASE_ENTRY(live_start_pulse_psyche_flag_parses),
    CASE_ENTRY(parse_ask_alias),
    CASE_ENTRY(parse_cleanup_session),
    CASE_ENTRY(parse_cleanup_session_with_id),
    CASE_ENTRY(parse_deliver_alias),
    CASE_ENTRY(parse_doctor),
    CASE_ENTRY(parse_doctor_fix),
    CASE_ENTRY(parse_drel_setup),
    CASE_ENTRY(parse_list),
    CASE_ENTRY(parse_live_amend_signoff),
    CASE_ENTRY(parse_live_clear_psyche),
    CASE_ENTRY(parse_live_commune),
    CASE_ENTRY(parse_live_commune_no_id),
    CASE_ENTRY(parse_live_list),
    CASE_ENTRY(parse_live_list_psyches),
    CASE_ENTRY(parse_live_psyche_download),
    CASE_ENTRY(parse_live_pulse_wait),
    CASE_ENTRY(parse_live_revive),
    CASE_ENTRY(parse_live_revive_period),
    CASE_ENTRY(parse_live_start),
    CASE_ENTRY(parse_live_start_period),
    CASE_ENTRY(parse_live_stop),
    CASE_ENTRY(parse_live_stop_all),
    CASE_ENTRY(parse_poll_all_flags),
    CASE_ENTRY(parse_poll_minimal),
    CASE_ENTRY(parse_poll_session_id),
    CASE_ENTRY(parse_reboot),
    CASE_ENTRY(parse_reboot_without_id),
    CASE_ENTRY(parse_reply_deprecated),
    CASE_ENTRY(parse_ring),
    CASE_ENTRY(parse_ring_without_from),
    CASE_ENTRY(parse_send),
    CASE_ENTRY(parse_send_deferred),
    CASE_ENTRY(parse_send_with_reply_to),
    CASE_ENTRY(parse_send_without_from),
    CASE_ENTRY(parse_session_resume),
    CASE_ENTRY(parse_setup),
    CASE_ENTRY(parse_setup_with_mode),
    CASE_ENTRY(parse_stash),
    CASE_ENTRY(parse_stash_with_psyche),
    CASE_ENTRY(parse_stop_all),
    CASE_ENTRY(parse_stop_id),
    CASE_ENTRY(reject_unknown_subcommand),
};
// A case that is defined but not entered above would never run. The count has to be changed by
// hand with each case added or removed, which makes a slip in the list show at compile time.
static_assert(std::size(registry) == 48);
// The order is strict, so a name entered twice fails as well. Bytes decide:
// `parse_send_with_reply_to` comes before `parse_send_without_from` because `_` (0x5F) is less
// than `o` (0x6F).
static_assert(case_runner::names_ascending(registry));

}  // namespace cli_parse

int main(int argc, char** argv) {
  // The path is the one registered for all the cases, joined with each entry's own line; a failing
  // check reports its own file and line instead. The result becomes the exit status of the
  // process.
  return case_runner::run_registry(argc, argv, "cli_parse", "tests/cli_parse", cli_parse::registry);
}
