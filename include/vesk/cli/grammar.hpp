/// @file
/// The vesk grammar: one declaration per command, beside the records
/// (records.hpp), in the order of the command sets. Everything about a command
/// that is not derived (texts, which fields are options, defaults, relations)
/// is written here and nowhere else.
#pragma once

#include <vesk/cli/records.hpp>
#include <vesk/typed/declare.hpp>
#include <vesk/version.hpp>

namespace vesk::cli {

// Describes the vesk commands as compile-time constants: a `text` with a command's texts and
// settings, and a `fields` list that picks members of the matching record and says how each
// appears on the command line. Names, value kinds and whether an argument must be given follow
// from the record's members, so only what C++ types cannot tell is spelled out. `Cli` holds the
// top-level command set and `Live` a nested one, whose records sit in their own namespace. Each
// specialisation has to be seen before the tree is instantiated from `Cli`, which is why
// command_tree.hpp includes this header first.
VESK_DECLARE(Cli) {
  // The name is written out because the computed one would come from the record: `Cli` would give
  // `cli`. The version is taken from version.hpp, so a release does not touch this declaration.
  static constexpr CommandText text{.about = "Carrier vesk messaging for Claude Code",
                                    .name = "vesk",
                                    .version = vesk::version,
                                    .arg_required_else_help = true};
  // The alternatives of the variant in `Cli::command` become the subcommands, so a declaration
  // alone adds no command: the record must also join the variant. An alternative without a
  // declaration stops the build.
  static constexpr auto fields = Fields{VESK_SUBCOMMANDS(Cli, command)};
};

}  // namespace vesk::cli

namespace vesk::cli::commands {

// ---------------------------------------------------------------- messaging

VESK_DECLARE(Setup) {
  static constexpr CommandText text{.about = "Register a perch (listener inbox)"};
  // Neither field asks for an option, so both are positional and are filled in the order listed:
  // `setup owl` leaves `mode` at `listen`, while a second word replaces it. A field with a default
  // has to stay behind those without one, or the words would land in the wrong places.
  static constexpr auto fields = Fields{
      VESK_ARG(Setup, id),
      VESK_ARG(Setup, mode).default_value("listen"),
  };
};

VESK_DECLARE(Poll) {
  static constexpr CommandText text{.about = "Poll for incoming messages"};
  // Only `id` and `mode` are positional; the rest can be given in any order. The two durations
  // differ in unit: `timeout` counts milliseconds, so its default is half a second, while
  // `pulse_interval` counts seconds and has no default. Defaults are written as text and pass the
  // same check as a typed word while the tree compiles, so a malformed one fails the build. The
  // help for `timeout` repeats its default by hand; change both together.
  static constexpr auto fields = Fields{
      VESK_ARG(Poll, id),
      VESK_ARG(Poll, mode).default_value("listen"),
      VESK_ARG(Poll, setup).long_option(),
      VESK_ARG(Poll, live).long_option(),
      VESK_ARG(Poll, psyche).long_option(),
      VESK_ARG(Poll, timeout)
          .long_option()
          .default_value("500")
          .help("TCP accept timeout in milliseconds (default: 500)"),
      VESK_ARG(Poll, session_id)
          .long_option()
          .help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
      VESK_ARG(Poll, pulse_interval)
          .long_option()
          .help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message"),
      VESK_ARG(Poll, parent)
          .long_option()
          .help("Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition. When set, perch-path "
                "writes (info.json, ready, status, inbox/) land under `veskery/<parent>/nested/<id>/`. When "
                "omitted, behavior is unchanged (flat). Passed by the Psyche wrapper at "
                "`src/live/wrapper/mod::poll_psyche`. See `.planning/phases/25.4-.../25.4-CONTEXT.md` (D-02, "
                "D-04)"),
      VESK_ARG(Poll, once)
          .long_option()
          .help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default "
                "behavior is stream mode (long-running, one <EVENT> line per delivery)"),
  };
};

VESK_DECLARE(Send) {
  // `name_list` turns its template arguments into an array with static storage, which the alias
  // span can point to for the life of the program. A temporary list would leave that span
  // dangling.
  static constexpr CommandText text{.about = "Send a message to a target perch (fire-and-forget)",
                                    .aliases = name_list<"deliver">};
  // `target` and `from` are told apart by position alone, so swapping these two lines would swap
  // the receiver and the sender for existing callers. The underscore in `reply_to` becomes a dash
  // on the command line: `--reply-to`.
  static constexpr auto fields = Fields{
      VESK_ARG(Send, target),
      VESK_ARG(Send, from),
      VESK_ARG(Send, reply_to).long_option().help("Reply to a sender"),
      VESK_ARG(Send, deferred)
          .long_option()
          .help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"),
  };
};

VESK_DECLARE(Ring) {
  // The alias appears twice, once as data that the parser matches and once in the prose of
  // `about`. The prose is not derived from the list, so a new alias needs both edits.
  static constexpr CommandText text{.about = "Send a message and wait for reply (alias: ask)",
                                    .aliases = name_list<"ask">};
  static constexpr auto fields = Fields{
      VESK_ARG(Ring, target),
      VESK_ARG(Ring, from),
  };
};

VESK_DECLARE(List) {
  // Adjacent string literals join with nothing between them, so each piece has to end with its own
  // space: without it, "full " and "info.json" would read as "fullinfo.json".
  static constexpr CommandText text{
      .about =
          "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
          "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
          "--here to filter by current repo (matched via info.json.project_history overlap)"};
  // A conflict names the other field's identifier, hence `all` and not `--all`; for a field of
  // several words it would be the spelling with underscores. It is stated once, on `offline`, and
  // is what makes `list --all --offline` an error; the help text only tells the user about it.
  static constexpr auto fields = Fields{
      VESK_ARG(List, all).long_option().help("Include offline perches alongside online ones"),
      VESK_ARG(List, offline)
          .long_option()
          .help("Show only offline perches (mutually exclusive with --all)")
          .conflicts_with(name_list<"all">),
      VESK_ARG(List, here).long_option().help("Filter perches by current-cwd repo-name overlap (project_history)"),
      VESK_ARG(List, verbose)
          .long_option()
          .help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` "
                "line per agent"),
  };
};

VESK_DECLARE(Whoami) {
  static constexpr CommandText text{.about = "Identify which active perch belongs to this session"};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(Stop) {
  static constexpr CommandText text{.about = "Stop a perch or all perches"};
  // Nothing here relates `id` to `all`. Whether `id` may be left out, as in `stop --all`, is
  // settled by its type in the record: an optional member is not required.
  static constexpr auto fields = Fields{
      VESK_ARG(Stop, id),
      VESK_ARG(Stop, all).long_option(),
  };
};

VESK_DECLARE(Reply) {
  static constexpr CommandText text{.about = "Deprecated: use `send --reply-to` instead", .hidden = true};
  // Both words are positional, unlike in `send`, where the sender replied to is given by an
  // option. The order, sender first and then the caller's own id, is all that tells them apart.
  static constexpr auto fields = Fields{
      VESK_ARG(Reply, sender),
      VESK_ARG(Reply, my_id),
  };
};

// ------------------------------------------------- session and maintenance

VESK_DECLARE(CleanupSession) {
  static constexpr CommandText text{.about = "Clean up a session"};
  static constexpr auto fields = Fields{VESK_ARG(CleanupSession, session_id)};
};

VESK_DECLARE(DrelSetup) {
  static constexpr CommandText text{.about = "Set up DREL workflow"};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(Reboot) {
  static constexpr CommandText text{.about = "Reboot an agent"};
  static constexpr auto fields = Fields{VESK_ARG(Reboot, id)};
};

VESK_DECLARE(Signoff) {
  static constexpr CommandText text{.about = "Deprecated: use `live signoff` instead", .hidden = true};
  // `has_psyche` is the second positional word, not a `--has-psyche` switch, because it does not
  // ask for `long_option`. Adding that call would break callers that pass it by position.
  static constexpr auto fields = Fields{
      VESK_ARG(Signoff, id),
      VESK_ARG(Signoff, has_psyche),
  };
};

VESK_DECLARE(Stash) {
  static constexpr CommandText text{.about = "Deprecated: use signoff instead", .hidden = true};
  static constexpr auto fields = Fields{
      VESK_ARG(Stash, id),
      VESK_ARG(Stash, has_psyche),
  };
};

VESK_DECLARE(SessionResume) {
  static constexpr CommandText text{.about = "Resume a session"};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(PluginSessionStart) {
  static constexpr CommandText text{.about = "Plugin SessionStart hook handler (env var injection + session-resume)"};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(SyncPullAsync) {
  static constexpr CommandText text{
      .about =
          "Phase 35: fire-and-forget pull for the UserPromptSubmit detached child. Always exits 0; silent on "
          "no-op (D-14). Not user-facing"};
  // Both values are passed by name, so the process that starts this command can give them in
  // either order.
  static constexpr auto fields = Fields{
      VESK_ARG(SyncPullAsync, agent).long_option(),
      VESK_ARG(SyncPullAsync, project).long_option(),
  };
};

VESK_DECLARE(PsycheSyncSetup) {
  static constexpr CommandText text{
      .about =
          "Phase 35: unified setup driver (auto + manual paths both route through here). Idempotent; safe "
          "to re-run"};
  static constexpr auto fields = Fields{
      VESK_ARG(PsycheSyncSetup, disable).long_option().help("Force-disable sync (D-19 user-driven hard stop)"),
  };
};

VESK_DECLARE(NewAlarm) {
  static constexpr CommandText text{
      .about =
          "Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $VESK in Phase "
          "18.7)"};
  // Once `message` holds a word it takes every later one, so options must come before the text. In
  // `new-alarm me 10m --message-file note.txt` the option is read as such, but after a first
  // message word it would become part of the message. For the same reason the trailing field has
  // to stay last among the positionals.
  static constexpr auto fields = Fields{
      VESK_ARG(NewAlarm, self_id),
      VESK_ARG(NewAlarm, time_spec),
      VESK_ARG(NewAlarm, message_file)
          .long_option()
          .help("Optional path to a file whose contents are used as the alarm body. Takes precedence over stdin "
                "when set. Positional message args still win over both (MSYS-safe transports, D-14)"),
      VESK_ARG(NewAlarm, message).trailing(),
  };
};

VESK_DECLARE(VersionRemind) {
  static constexpr CommandText text{
      .about =
          "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
          "infinite-loop risk (sentinel rollback \u2192 next Stop fires immediately \u2192 loop). Subcommand "
          "retained for any in-flight invocations from older block payloads; do NOT advertise. Future "
          "cleanup: full removal in a later milestone",
      .hidden = true};
  // The value is passed by position, as in `version-remind 1.10.9`. The angle brackets and
  // backticks in the help are plain text to the parser.
  static constexpr auto fields = Fields{
      VESK_ARG(VersionRemind, old)
          .help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value "
                "from the <kvt-version-changelog> block Claude received \u2014 the subcommand has no way to infer "
                "it otherwise"),
  };
};

VESK_DECLARE(Doctor) {
  static constexpr CommandText text{.about = "Run diagnostic checks on vesk/kvt health"};
  static constexpr auto fields = Fields{
      VESK_ARG(Doctor, fix).long_option().help("Auto-fix issues (clean stale perches, registry entries)"),
  };
};

// ------------------------------------------- hook handlers and loop entries

VESK_DECLARE(HookSubagentStart) {
  static constexpr CommandText text{.about = "Hidden: SubagentStart hook handler (reads stdin JSON)", .hidden = true};
  // An empty list means the command takes no arguments of its own; according to its text, the
  // hook's data arrives as JSON on stdin. The command's name is computed from the record, here
  // `hook-subagent-start`, so renaming the record also changes what the hook configuration has to
  // call.
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(HookSubagentStop) {
  static constexpr CommandText text{.about = "Hidden: SubagentStop hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(ListWorking) {
  static constexpr CommandText text{.about = "List active working perches"};
  static constexpr auto fields = Fields{VESK_ARG(ListWorking, self_id)};
};

VESK_DECLARE(PsycheWrapper) {
  // The name is given because the computed one, `psyche-wrapper`, would lack the leading
  // underscore. Whatever starts the loop has to use this exact spelling.
  static constexpr CommandText text{
      .about = "Hidden: Psyche wrapper loop (spawned by live start)", .hidden = true, .name = "_psyche-wrapper"};
  // The order is a contract with the process that builds the argument list: no word carries a
  // name, so a field inserted in the middle would shift all that follow. `pulse_psyche` can be
  // left out because it has a default, and it has to stay last for that to work. Its value is the
  // text `1` or `0`, not a switch.
  static constexpr auto fields = Fields{
      VESK_ARG(PsycheWrapper, self_id),
      VESK_ARG(PsycheWrapper, period),
      VESK_ARG(PsycheWrapper, gen),
      VESK_ARG(PsycheWrapper, session_name),
      VESK_ARG(PsycheWrapper, pulse_psyche)
          .default_value("0")
          .help("260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via `arg == \"1\"` "
                "inside the dispatch arm. Trailing slot per argv ordering `[wrapper, id, period, gen, "
                "session_name, pulse_psyche]`"),
  };
};

VESK_DECLARE(SpineWrapper) {
  static constexpr CommandText text{
      .about = "Hidden: Spine wrapper loop (spawned by boot-spine)", .hidden = true, .name = "_spine-wrapper"};
  // This loop and the touch loop take the same pair in the same order. Keep the two lists alike,
  // since swapped ids can only be noticed by what reads them.
  static constexpr auto fields = Fields{
      VESK_ARG(SpineWrapper, spine_id),
      VESK_ARG(SpineWrapper, touch_id),
  };
};

VESK_DECLARE(TouchWrapper) {
  static constexpr CommandText text{
      .about = "Hidden: Touch health-check loop (spawned by Spine wrapper)", .hidden = true, .name = "_touch-wrapper"};
  static constexpr auto fields = Fields{
      VESK_ARG(TouchWrapper, spine_id),
      VESK_ARG(TouchWrapper, touch_id),
  };
};

VESK_DECLARE(HookCheck) {
  static constexpr CommandText text{.about = "Hidden: PreToolUse hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(HookIdle) {
  static constexpr CommandText text{.about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)",
                                    .hidden = true};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(HookPrompt) {
  static constexpr CommandText text{.about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)",
                                    .hidden = true};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(EchoCommune) {
  static constexpr CommandText text{
      .about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)",
      .hidden = true,
      .name = "_echo-commune"};
  // The options do not count as positions, so the three ids are still the first, second and third
  // plain words wherever `--force` or `--forward-to-self` stands. The two switches are
  // independent: one concerns the gates before the run, the other where its result is delivered.
  static constexpr auto fields = Fields{
      VESK_ARG(EchoCommune, force)
          .long_option()
          .help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                "`VESK_ECHO_COMMUNE` recursion guard and the freshness invariant (no `--resume`) "
                "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay backward "
                "compatible"),
      VESK_ARG(EchoCommune, forward_to_self)
          .long_option()
          .help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" ...>` "
                "envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to false "
                "so cadence + Stop-hook fires stay Psyche-only"),
      VESK_ARG(EchoCommune, session_uuid),
      VESK_ARG(EchoCommune, self_id),
      VESK_ARG(EchoCommune, psyche_id),
  };
};

// -------------------------------------------------------------------- live

VESK_DECLARE(Live) {
  static constexpr CommandText text{.about = "Live agent subcommands"};
  // This opens the second level of the tree: `stop`, `list` and `signoff` exist both here and at
  // the top, as different records with the same computed names. Inside each namespace the macros
  // bind to that namespace's record, so a declaration pasted into the other one would refer to a
  // different type.
  static constexpr auto fields = Fields{VESK_SUBCOMMANDS(Live, command)};
};

}  // namespace vesk::cli::commands

namespace vesk::cli::live_commands {

/// Written once, for `live revive` and `live fork`.
inline constexpr auto pulse_psyche_see_start =
    typed::shared_arg.long_option().help("260523-648: see LiveCommands::Start");

VESK_DECLARE(Start) {
  static constexpr CommandText text{.about = "Start a live agent"};
  // `period` is an option here but the second positional word of the wrapper loop, so the two
  // command lines cannot be built from one pattern.
  static constexpr auto fields = Fields{
      VESK_ARG(Start, id),
      VESK_ARG(Start, period).long_option(),
      VESK_ARG(Start, pulse_psyche)
          .long_option()
          .help("260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume turn. "
                "When unset (default), cadence wakes fire only the echo-commune gate"),
  };
};

VESK_DECLARE(Stop) {
  static constexpr CommandText text{.about = "Stop a live agent or all live agents"};
  static constexpr auto fields = Fields{
      VESK_ARG(Stop, id),
      VESK_ARG(Stop, all).long_option(),
  };
};

VESK_DECLARE(List) {
  static constexpr CommandText text{
      .about =
          "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
          "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
          "--here to filter by current repo"};
  // These options mirror those of the top-level `list` but are declared separately, so a change to
  // one command does not reach the other. The conflict again names the field `all` of this record.
  static constexpr auto fields = Fields{
      VESK_ARG(List, all).long_option().help("Include offline live agents alongside online ones"),
      VESK_ARG(List, offline)
          .long_option()
          .help("Show only offline live agents (mutually exclusive with --all)")
          .conflicts_with(name_list<"all">),
      VESK_ARG(List, here).long_option().help("Filter live agents by current-cwd repo-name overlap (project_history)"),
      VESK_ARG(List, verbose)
          .long_option()
          .help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` "
                "line per agent"),
  };
};

VESK_DECLARE(Commune) {
  static constexpr CommandText text{.about = "Send a communal update (reads message body from stdin)"};
  static constexpr auto fields = Fields{VESK_ARG(Commune, self_id)};
};

VESK_DECLARE(PulseWait) {
  static constexpr CommandText text{.about = "Wait for a pulse"};
  // The unit is carried by the field's name, which also becomes the value name `SECONDS` in help.
  // Renaming the field would therefore change what users see.
  static constexpr auto fields = Fields{VESK_ARG(PulseWait, seconds)};
};

VESK_DECLARE(ListPsyches) {
  static constexpr CommandText text{.about = "List psyche processes"};
  static constexpr auto fields = Fields{};
};

VESK_DECLARE(PsycheDownload) {
  static constexpr CommandText text{.about = "Download psyche state"};
  static constexpr auto fields = Fields{VESK_ARG(PsycheDownload, self_id)};
};

VESK_DECLARE(ClearPsyche) {
  static constexpr CommandText text{.about = "Clear psyche state"};
  static constexpr auto fields = Fields{VESK_ARG(ClearPsyche, self_id)};
};

VESK_DECLARE(SuppressDrift) {
  static constexpr CommandText text{
      .about =
          "Write a per-(self_id, project) drift suppression marker so future psyche-download invocations "
          "skip the same-project drift directive (D-09 \"Don't ask again\" option)"};
  // The marker belongs to the pair, so both parts are given: the same agent in another project is
  // not covered by it.
  static constexpr auto fields = Fields{
      VESK_ARG(SuppressDrift, self_id),
      VESK_ARG(SuppressDrift, project),
  };
};

VESK_DECLARE(Revive) {
  static constexpr CommandText text{.about = "Revive a live agent"};
  // `like` takes over the shared option setting and help text, while the identifier and the name
  // `--pulse-psyche` still come from this record's own field. An edit to the shared constant
  // reaches `fork` as well, but not `start`, which has its own wording.
  static constexpr auto fields = Fields{
      VESK_ARG(Revive, id),
      VESK_ARG(Revive, period).long_option(),
      VESK_ARG(Revive, pulse_psyche).like(pulse_psyche_see_start),
  };
};

VESK_DECLARE(BootSpine) {
  static constexpr CommandText text{.about = "Start the Spine supervisor"};
  static constexpr auto fields = Fields{VESK_ARG(BootSpine, id)};
};

VESK_DECLARE(Signoff) {
  static constexpr CommandText text{.about = "Graceful signoff with INIT_SIGNOFF"};
  // `short_option` also switches on the long form, so `-m` and `--message` both work and no
  // separate `long_option` call is needed. Being an option, the message takes a single value, so
  // text with spaces has to be quoted in a shell.
  static constexpr auto fields = Fields{
      VESK_ARG(Signoff, id),
      VESK_ARG(Signoff, has_psyche),
      VESK_ARG(Signoff, message).short_option('m').help("Optional final commune message bundled with signoff"),
  };
};

VESK_DECLARE(AmendSignoff) {
  static constexpr CommandText text{.about = "Amend Psyche context after signoff with additional notes"};
  // Here the message is a list of trailing words rather than an option: in `amend-signoff owl
  // check the logs`, `owl` is the id and the other three words are the notes.
  static constexpr auto fields = Fields{
      VESK_ARG(AmendSignoff, self_id),
      VESK_ARG(AmendSignoff, message).trailing(),
  };
};

VESK_DECLARE(Fork) {
  static constexpr CommandText text{
      .about =
          "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
          "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated "
          "against id_validate regex"};
  // The source comes first and the new id second, as in `live fork owl wren`; reversed, the
  // command would look for the state of an agent that is meant not to exist yet. The period and
  // pulse options are those of `start`, which the fork ends by running.
  static constexpr auto fields = Fields{
      VESK_ARG(Fork, src).help("Source agent ID \u2014 must have an existing context file in psyches/tracked/"),
      VESK_ARG(Fork, new_id).help("New agent ID \u2014 must not already have an veskery perch"),
      VESK_ARG(Fork, period).long_option(),
      VESK_ARG(Fork, pulse_psyche).like(pulse_psyche_see_start),
  };
};

VESK_DECLARE(PickSpec) {
  static constexpr CommandText text{
      .about =
          "Build an AskUserQuestion-ready JSON spec for /kvt:live no-arg picker. Without --resolve, emits an "
          "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, "
          "emits a `resolve` spec describing cross-repo collision state for that name"};
  // Giving the option selects the mode as well as the name: plain `pick-spec` asks for a picker
  // built from the repository's history, while `pick-spec --resolve owl` asks only about `owl`.
  // Code that reads the output has to expect the `resolve` kind in the second case.
  static constexpr auto fields = Fields{
      VESK_ARG(PickSpec, resolve)
          .long_option()
          .help("Resolve a user-typed agent name against project + veskery state. When set, output kind is "
                "\"resolve\" instead of auto/pick/prompt-new"),
  };
};

}  // namespace vesk::cli::live_commands
