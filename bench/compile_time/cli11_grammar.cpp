// vesk's grammar declared with CLI11, for the compile-time comparison only
// (tools/measure_compile_time.sh); nothing links it. The same commands,
// arguments, names, help texts, defaults and relations as grammar.hpp, into
// records of the same field types.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct top_setup {
  std::string id{};
  std::string mode{};
};
struct top_poll {
  std::string id{};
  std::string mode{};
  bool setup{};
  bool live{};
  bool psyche{};
  std::uint64_t timeout{};
  std::optional<std::string> session_id{};
  std::optional<std::uint64_t> pulse_interval{};
  std::optional<std::string> parent{};
  bool once{};
};
struct top_send {
  std::string target{};
  std::optional<std::string> from{};
  std::optional<std::string> reply_to{};
  bool deferred{};
};
struct top_ring {
  std::string target{};
  std::optional<std::string> from{};
};
struct top_list {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};
};
struct top_whoami {};
struct top_stop {
  std::optional<std::string> id{};
  bool all{};
};
struct top_cleanup_session {
  std::optional<std::string> session_id{};
};
struct top_drel_setup {};
struct top_reboot {
  std::optional<std::string> id{};
};
struct top_signoff {
  std::string id{};
  std::optional<std::string> has_psyche{};
};
struct top_stash {
  std::string id{};
  std::optional<std::string> has_psyche{};
};
struct top_reply {
  std::string sender{};
  std::optional<std::string> my_id{};
};
struct top_session_resume {};
struct top_plugin_session_start {};
struct top_sync_pull_async {
  std::string agent{};
  std::optional<std::string> project{};
};
struct top_psyche_sync_setup {
  bool disable{};
};
struct live_start {
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche{};
};
struct live_stop {
  std::optional<std::string> id{};
  bool all{};
};
struct live_list {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};
};
struct live_commune {
  std::optional<std::string> self_id{};
};
struct live_pulse_wait {
  std::uint64_t seconds{};
};
struct live_list_psyches {};
struct live_psyche_download {
  std::optional<std::string> self_id{};
};
struct live_clear_psyche {
  std::optional<std::string> self_id{};
};
struct live_suppress_drift {
  std::string self_id{};
  std::string project{};
};
struct live_revive {
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche{};
};
struct live_boot_spine {
  std::string id{};
};
struct live_signoff {
  std::string id{};
  std::optional<std::string> has_psyche{};
  std::optional<std::string> message{};
};
struct live_amend_signoff {
  std::string self_id{};
  std::vector<std::string> message{};
};
struct live_fork {
  std::string src{};
  std::string new_id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche{};
};
struct live_pick_spec {
  std::optional<std::string> resolve{};
};
struct top_new_alarm {
  std::string self_id{};
  std::string time_spec{};
  std::optional<std::string> message_file{};
  std::vector<std::string> message{};
};
struct top_version_remind {
  std::string old{};
};
struct top_hook_subagent_start {};
struct top_hook_subagent_stop {};
struct top_list_working {
  std::optional<std::string> self_id{};
};
struct top_u_psyche_wrapper {
  std::string self_id{};
  std::uint64_t period{};
  std::uint32_t gen{};
  std::string session_name{};
  std::string pulse_psyche{};
};
struct top_u_spine_wrapper {
  std::string spine_id{};
  std::string touch_id{};
};
struct top_u_touch_wrapper {
  std::string spine_id{};
  std::string touch_id{};
};
struct top_hook_check {};
struct top_hook_idle {};
struct top_hook_prompt {};
struct top_doctor {
  bool fix{};
};
struct top_u_echo_commune {
  bool force{};
  bool forward_to_self{};
  std::string session_uuid{};
  std::string self_id{};
  std::string psyche_id{};
};

struct top_live {
  live_start start{};
  live_stop stop{};
  live_list list{};
  live_commune commune{};
  live_pulse_wait pulse_wait{};
  live_list_psyches list_psyches{};
  live_psyche_download psyche_download{};
  live_clear_psyche clear_psyche{};
  live_suppress_drift suppress_drift{};
  live_revive revive{};
  live_boot_spine boot_spine{};
  live_signoff signoff{};
  live_amend_signoff amend_signoff{};
  live_fork fork{};
  live_pick_spec pick_spec{};
};
void declare_top_setup(CLI::App& owner, top_setup& out) {
  CLI::App* app = owner.add_subcommand("setup", "Register a perch (listener inbox)");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("mode", out.mode, "")->default_str("listen")->type_name("MODE");
}
void declare_top_poll(CLI::App& owner, top_poll& out) {
  CLI::App* app = owner.add_subcommand("poll", "Poll for incoming messages");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("mode", out.mode, "")->default_str("listen")->type_name("MODE");
  app->add_flag("--setup", out.setup, "");
  app->add_flag("--live", out.live, "");
  app->add_flag("--psyche", out.psyche, "");
  app->add_option("--timeout", out.timeout, "TCP accept timeout in milliseconds (default: 500)")
      ->default_str("500")
      ->type_name("TIMEOUT");
  app->add_option("--session-id", out.session_id,
                  "Use this session ID instead of generating one (accepts Claude Code UUID)")
      ->type_name("SESSION_ID");
  app->add_option("--pulse-interval", out.pulse_interval,
                  "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message")
      ->type_name("PULSE_INTERVAL");
  app->add_option("--parent", out.parent,
                  "Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition. When set, perch-path "
                  "writes (info.json, ready, status, inbox/) land under `veskery/<parent>/nested/<id>/`. When omitted, "
                  "behavior is unchanged (flat). Passed by the Psyche wrapper at `src/live/wrapper/mod::poll_psyche`. "
                  "See `.planning/phases/25.4-.../25.4-CONTEXT.md` (D-02, D-04)")
      ->type_name("PARENT");
  app->add_flag("--once", out.once,
                "Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default behavior is "
                "stream mode (long-running, one <EVENT> line per delivery)");
}
void declare_top_send(CLI::App& owner, top_send& out) {
  CLI::App* app = owner.add_subcommand("send", "Send a message to a target perch (fire-and-forget)");
  app->add_option("target", out.target, "")->required()->type_name("TARGET");
  app->add_option("from", out.from, "")->type_name("FROM");
  app->add_option("--reply-to", out.reply_to, "Reply to a sender")->type_name("REPLY_TO");
  app->add_flag("--deferred", out.deferred,
                "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence");
}
void declare_top_ring(CLI::App& owner, top_ring& out) {
  CLI::App* app = owner.add_subcommand("ring", "Send a message and wait for reply (alias: ask)");
  app->add_option("target", out.target, "")->required()->type_name("TARGET");
  app->add_option("from", out.from, "")->type_name("FROM");
}
void declare_top_list(CLI::App& owner, top_list& out) {
  CLI::App* app = owner.add_subcommand(
      "list",
      "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full info.json "
      "dump and pending counts. Use --all to include offline, --offline for offline-only, --here to filter by current "
      "repo (matched via info.json.project_history overlap)");
  app->add_flag("--all", out.all, "Include offline perches alongside online ones");
  CLI::Option* offline =
      app->add_flag("--offline", out.offline, "Show only offline perches (mutually exclusive with --all)");
  offline->excludes("--all");
  app->add_flag("--here", out.here, "Filter perches by current-cwd repo-name overlap (project_history)");
  app->add_flag(
      "--verbose", out.verbose,
      "Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` line per agent");
}
void declare_top_whoami(CLI::App& owner, top_whoami& /*out*/) {
  owner.add_subcommand("whoami", "Identify which active perch belongs to this session");
}
void declare_top_stop(CLI::App& owner, top_stop& out) {
  CLI::App* app = owner.add_subcommand("stop", "Stop a perch or all perches");
  app->add_option("id", out.id, "")->type_name("ID");
  app->add_flag("--all", out.all, "");
}
void declare_top_cleanup_session(CLI::App& owner, top_cleanup_session& out) {
  CLI::App* app = owner.add_subcommand("cleanup-session", "Clean up a session");
  app->add_option("session_id", out.session_id, "")->type_name("SESSION_ID");
}
void declare_top_drel_setup(CLI::App& owner, top_drel_setup& /*out*/) {
  owner.add_subcommand("drel-setup", "Set up DREL workflow");
}
void declare_top_reboot(CLI::App& owner, top_reboot& out) {
  CLI::App* app = owner.add_subcommand("reboot", "Reboot an agent");
  app->add_option("id", out.id, "")->type_name("ID");
}
void declare_top_signoff(CLI::App& owner, top_signoff& out) {
  CLI::App* app = owner.add_subcommand("signoff", "Deprecated: use `live signoff` instead");
  app->group("");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("has_psyche", out.has_psyche, "")->type_name("HAS_PSYCHE");
}
void declare_top_stash(CLI::App& owner, top_stash& out) {
  CLI::App* app = owner.add_subcommand("stash", "Deprecated: use signoff instead");
  app->group("");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("has_psyche", out.has_psyche, "")->type_name("HAS_PSYCHE");
}
void declare_top_reply(CLI::App& owner, top_reply& out) {
  CLI::App* app = owner.add_subcommand("reply", "Deprecated: use `send --reply-to` instead");
  app->group("");
  app->add_option("sender", out.sender, "")->required()->type_name("SENDER");
  app->add_option("my_id", out.my_id, "")->type_name("MY_ID");
}
void declare_top_session_resume(CLI::App& owner, top_session_resume& /*out*/) {
  owner.add_subcommand("session-resume", "Resume a session");
}
void declare_top_plugin_session_start(CLI::App& owner, top_plugin_session_start& /*out*/) {
  owner.add_subcommand("plugin-session-start", "Plugin SessionStart hook handler (env var injection + session-resume)");
}
void declare_top_sync_pull_async(CLI::App& owner, top_sync_pull_async& out) {
  CLI::App* app = owner.add_subcommand("sync-pull-async",
                                       "Phase 35: fire-and-forget pull for the UserPromptSubmit detached child. Always "
                                       "exits 0; silent on no-op (D-14). Not user-facing");
  app->add_option("--agent", out.agent, "")->required()->type_name("AGENT");
  app->add_option("--project", out.project, "")->type_name("PROJECT");
}
void declare_top_psyche_sync_setup(CLI::App& owner, top_psyche_sync_setup& out) {
  CLI::App* app = owner.add_subcommand(
      "psyche-sync-setup",
      "Phase 35: unified setup driver (auto + manual paths both route through here). Idempotent; safe to re-run");
  app->add_flag("--disable", out.disable, "Force-disable sync (D-19 user-driven hard stop)");
}
void declare_live_start(CLI::App& owner, live_start& out) {
  CLI::App* app = owner.add_subcommand("start", "Start a live agent");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("--period", out.period, "")->type_name("PERIOD");
  app->add_flag("--pulse-psyche", out.pulse_psyche,
                "260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume turn. When "
                "unset (default), cadence wakes fire only the echo-commune gate");
}
void declare_live_stop(CLI::App& owner, live_stop& out) {
  CLI::App* app = owner.add_subcommand("stop", "Stop a live agent or all live agents");
  app->add_option("id", out.id, "")->type_name("ID");
  app->add_flag("--all", out.all, "");
}
void declare_live_list(CLI::App& owner, live_list& out) {
  CLI::App* app = owner.add_subcommand(
      "list",
      "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full info.json dump "
      "and pending counts. Use --all to include offline, --offline for offline-only, --here to filter by current repo");
  app->add_flag("--all", out.all, "Include offline live agents alongside online ones");
  CLI::Option* offline =
      app->add_flag("--offline", out.offline, "Show only offline live agents (mutually exclusive with --all)");
  offline->excludes("--all");
  app->add_flag("--here", out.here, "Filter live agents by current-cwd repo-name overlap (project_history)");
  app->add_flag(
      "--verbose", out.verbose,
      "Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` line per agent");
}
void declare_live_commune(CLI::App& owner, live_commune& out) {
  CLI::App* app = owner.add_subcommand("commune", "Send a communal update (reads message body from stdin)");
  app->add_option("self_id", out.self_id, "")->type_name("SELF_ID");
}
void declare_live_pulse_wait(CLI::App& owner, live_pulse_wait& out) {
  CLI::App* app = owner.add_subcommand("pulse-wait", "Wait for a pulse");
  app->add_option("seconds", out.seconds, "")->required()->type_name("SECONDS");
}
void declare_live_list_psyches(CLI::App& owner, live_list_psyches& /*out*/) {
  owner.add_subcommand("list-psyches", "List psyche processes");
}
void declare_live_psyche_download(CLI::App& owner, live_psyche_download& out) {
  CLI::App* app = owner.add_subcommand("psyche-download", "Download psyche state");
  app->add_option("self_id", out.self_id, "")->type_name("SELF_ID");
}
void declare_live_clear_psyche(CLI::App& owner, live_clear_psyche& out) {
  CLI::App* app = owner.add_subcommand("clear-psyche", "Clear psyche state");
  app->add_option("self_id", out.self_id, "")->type_name("SELF_ID");
}
void declare_live_suppress_drift(CLI::App& owner, live_suppress_drift& out) {
  CLI::App* app =
      owner.add_subcommand("suppress-drift",
                           "Write a per-(self_id, project) drift suppression marker so future psyche-download "
                           "invocations skip the same-project drift directive (D-09 \"Don't ask again\" option)");
  app->add_option("self_id", out.self_id, "")->required()->type_name("SELF_ID");
  app->add_option("project", out.project, "")->required()->type_name("PROJECT");
}
void declare_live_revive(CLI::App& owner, live_revive& out) {
  CLI::App* app = owner.add_subcommand("revive", "Revive a live agent");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("--period", out.period, "")->type_name("PERIOD");
  app->add_flag("--pulse-psyche", out.pulse_psyche, "260523-648: see LiveCommands::Start");
}
void declare_live_boot_spine(CLI::App& owner, live_boot_spine& out) {
  CLI::App* app = owner.add_subcommand("boot-spine", "Start the Spine supervisor");
  app->add_option("id", out.id, "")->required()->type_name("ID");
}
void declare_live_signoff(CLI::App& owner, live_signoff& out) {
  CLI::App* app = owner.add_subcommand("signoff", "Graceful signoff with INIT_SIGNOFF");
  app->add_option("id", out.id, "")->required()->type_name("ID");
  app->add_option("has_psyche", out.has_psyche, "")->type_name("HAS_PSYCHE");
  app->add_option("-m,--message", out.message, "Optional final commune message bundled with signoff")
      ->type_name("MESSAGE");
}
void declare_live_amend_signoff(CLI::App& owner, live_amend_signoff& out) {
  CLI::App* app = owner.add_subcommand("amend-signoff", "Amend Psyche context after signoff with additional notes");
  app->add_option("self_id", out.self_id, "")->required()->type_name("SELF_ID");
  app->add_option("message", out.message, "")->allow_extra_args()->type_name("MESSAGE");
}
void declare_live_fork(CLI::App& owner, live_fork& out) {
  CLI::App* app = owner.add_subcommand(
      "fork",
      "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and {src}-memformat.xml "
      "from psyche_dir, then runs `live start <new_id>`. Both ids are validated against id_validate regex");
  app->add_option("src", out.src,
                  "Source agent ID \xe2"
                  "\x80"
                  "\x94"
                  " must have an existing context file in psyches/tracked/")
      ->required()
      ->type_name("SRC");
  app->add_option("new_id", out.new_id,
                  "New agent ID \xe2"
                  "\x80"
                  "\x94"
                  " must not already have an veskery perch")
      ->required()
      ->type_name("NEW_ID");
  app->add_option("--period", out.period, "")->type_name("PERIOD");
  app->add_flag("--pulse-psyche", out.pulse_psyche, "260523-648: see LiveCommands::Start");
}
void declare_live_pick_spec(CLI::App& owner, live_pick_spec& out) {
  CLI::App* app = owner.add_subcommand(
      "pick-spec",
      "Build an AskUserQuestion-ready JSON plan for /kvt:live no-arg picker. Without --resolve, emits an "
      "`auto`/`pick`/`prompt-new` plan based on project-local repo history. With --resolve <name>, emits a `resolve` "
      "plan describing cross-repo collision state for that name");
  app->add_option("--resolve", out.resolve,
                  "Resolve a user-typed agent name against project + veskery state. When set, output kind is "
                  "\"resolve\" instead of auto/pick/prompt-new")
      ->type_name("RESOLVE");
}
void declare_top_live(CLI::App& owner, top_live& out) {
  CLI::App* app = owner.add_subcommand("live", "Live agent subcommands");
  declare_live_start(*app, out.start);
  declare_live_stop(*app, out.stop);
  declare_live_list(*app, out.list);
  declare_live_commune(*app, out.commune);
  declare_live_pulse_wait(*app, out.pulse_wait);
  declare_live_list_psyches(*app, out.list_psyches);
  declare_live_psyche_download(*app, out.psyche_download);
  declare_live_clear_psyche(*app, out.clear_psyche);
  declare_live_suppress_drift(*app, out.suppress_drift);
  declare_live_revive(*app, out.revive);
  declare_live_boot_spine(*app, out.boot_spine);
  declare_live_signoff(*app, out.signoff);
  declare_live_amend_signoff(*app, out.amend_signoff);
  declare_live_fork(*app, out.fork);
  declare_live_pick_spec(*app, out.pick_spec);
  app->require_subcommand(1);
}
void declare_top_new_alarm(CLI::App& owner, top_new_alarm& out) {
  CLI::App* app = owner.add_subcommand(
      "new-alarm",
      "Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $VESK in Phase 18.7)");
  app->add_option("self_id", out.self_id, "")->required()->type_name("SELF_ID");
  app->add_option("time_spec", out.time_spec, "")->required()->type_name("TIME_SPEC");
  app->add_option("--message-file", out.message_file,
                  "Optional path to a file whose contents are used as the alarm body. Takes precedence over stdin when "
                  "set. Positional message args still win over both (MSYS-safe transports, D-14)")
      ->type_name("MESSAGE_FILE");
  app->add_option("message", out.message, "")->allow_extra_args()->type_name("MESSAGE");
}
void declare_top_version_remind(CLI::App& owner, top_version_remind& out) {
  CLI::App* app = owner.add_subcommand("version-remind",
                                       "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in "
                                       "v1.10.12 due to infinite-loop risk (sentinel rollback \xe2"
                                       "\x86"
                                       "\x92"
                                       " next Stop fires immediately \xe2"
                                       "\x86"
                                       "\x92"
                                       " loop). Subcommand retained for any in-flight invocations from older block "
                                       "payloads; do NOT advertise. Future cleanup: full removal in a later milestone");
  app->group("");
  app->add_option("old", out.old,
                  "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value from "
                  "the <kvt-version-changelog> block Claude received \xe2"
                  "\x80"
                  "\x94"
                  " the subcommand has no way to infer it otherwise")
      ->required()
      ->type_name("OLD");
}
void declare_top_hook_subagent_start(CLI::App& owner, top_hook_subagent_start& /*out*/) {
  CLI::App* app = owner.add_subcommand("hook-subagent-start", "Hidden: SubagentStart hook handler (reads stdin JSON)");
  app->group("");
}
void declare_top_hook_subagent_stop(CLI::App& owner, top_hook_subagent_stop& /*out*/) {
  CLI::App* app = owner.add_subcommand("hook-subagent-stop", "Hidden: SubagentStop hook handler (reads stdin JSON)");
  app->group("");
}
void declare_top_list_working(CLI::App& owner, top_list_working& out) {
  CLI::App* app = owner.add_subcommand("list-working", "List active working perches");
  app->add_option("self_id", out.self_id, "")->type_name("SELF_ID");
}
void declare_top_u_psyche_wrapper(CLI::App& owner, top_u_psyche_wrapper& out) {
  CLI::App* app = owner.add_subcommand("_psyche-wrapper", "Hidden: Psyche wrapper loop (spawned by live start)");
  app->group("");
  app->add_option("self_id", out.self_id, "")->required()->type_name("SELF_ID");
  app->add_option("period", out.period, "")->required()->type_name("PERIOD");
  app->add_option("gen", out.gen, "")->required()->type_name("GEN");
  app->add_option("session_name", out.session_name, "")->required()->type_name("SESSION_NAME");
  app->add_option(
         "pulse_psyche", out.pulse_psyche,
         "260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via `arg == \"1\"` inside the "
         "dispatch arm. Trailing slot per argv ordering `[wrapper, id, period, gen, session_name, pulse_psyche]`")
      ->default_str("0")
      ->type_name("PULSE_PSYCHE");
}
void declare_top_u_spine_wrapper(CLI::App& owner, top_u_spine_wrapper& out) {
  CLI::App* app = owner.add_subcommand("_spine-wrapper", "Hidden: Spine wrapper loop (spawned by boot-spine)");
  app->group("");
  app->add_option("spine_id", out.spine_id, "")->required()->type_name("SPINE_ID");
  app->add_option("touch_id", out.touch_id, "")->required()->type_name("TOUCH_ID");
}
void declare_top_u_touch_wrapper(CLI::App& owner, top_u_touch_wrapper& out) {
  CLI::App* app = owner.add_subcommand("_touch-wrapper", "Hidden: Touch health-check loop (spawned by Spine wrapper)");
  app->group("");
  app->add_option("spine_id", out.spine_id, "")->required()->type_name("SPINE_ID");
  app->add_option("touch_id", out.touch_id, "")->required()->type_name("TOUCH_ID");
}
void declare_top_hook_check(CLI::App& owner, top_hook_check& /*out*/) {
  CLI::App* app = owner.add_subcommand("hook-check", "Hidden: PreToolUse hook handler (reads stdin JSON)");
  app->group("");
}
void declare_top_hook_idle(CLI::App& owner, top_hook_idle& /*out*/) {
  CLI::App* app = owner.add_subcommand("hook-idle", "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)");
  app->group("");
}
void declare_top_hook_prompt(CLI::App& owner, top_hook_prompt& /*out*/) {
  CLI::App* app = owner.add_subcommand("hook-prompt", "Hidden: UserPromptSubmit hook handler (reads stdin JSON)");
  app->group("");
}
void declare_top_doctor(CLI::App& owner, top_doctor& out) {
  CLI::App* app = owner.add_subcommand("doctor", "Run diagnostic checks on vesk/kvt health");
  app->add_flag("--fix", out.fix, "Auto-fix issues (clean stale perches, registry entries)");
}
void declare_top_u_echo_commune(CLI::App& owner, top_u_echo_commune& out) {
  CLI::App* app = owner.add_subcommand(
      "_echo-commune", "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)");
  app->group("");
  app->add_flag("--force", out.force,
                "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the `VESK_ECHO_COMMUNE` "
                "recursion guard and the freshness invariant (no `--resume`) unconditionally. Defaults to false so the "
                "existing Stop-hook and cadence callers stay backward compatible");
  app->add_flag("--forward-to-self", out.forward_to_self,
                "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" ...>` "
                "envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to false so "
                "cadence + Stop-hook fires stay Psyche-only");
  app->add_option("session_uuid", out.session_uuid, "")->required()->type_name("SESSION_UUID");
  app->add_option("self_id", out.self_id, "")->required()->type_name("SELF_ID");
  app->add_option("psyche_id", out.psyche_id, "")->required()->type_name("PSYCHE_ID");
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Carrier vesk messaging for Claude Code", "vesk"};
  app.set_version_flag("-V,--version", "1.11.19");
  app.require_subcommand(1);
  top_setup setup{};
  declare_top_setup(app, setup);
  top_poll poll{};
  declare_top_poll(app, poll);
  top_send send{};
  declare_top_send(app, send);
  top_ring ring{};
  declare_top_ring(app, ring);
  top_list list{};
  declare_top_list(app, list);
  top_whoami whoami{};
  declare_top_whoami(app, whoami);
  top_stop stop{};
  declare_top_stop(app, stop);
  top_cleanup_session cleanup_session{};
  declare_top_cleanup_session(app, cleanup_session);
  top_drel_setup drel_setup{};
  declare_top_drel_setup(app, drel_setup);
  top_reboot reboot{};
  declare_top_reboot(app, reboot);
  top_signoff signoff{};
  declare_top_signoff(app, signoff);
  top_stash stash{};
  declare_top_stash(app, stash);
  top_reply reply{};
  declare_top_reply(app, reply);
  top_session_resume session_resume{};
  declare_top_session_resume(app, session_resume);
  top_plugin_session_start plugin_session_start{};
  declare_top_plugin_session_start(app, plugin_session_start);
  top_sync_pull_async sync_pull_async{};
  declare_top_sync_pull_async(app, sync_pull_async);
  top_psyche_sync_setup psyche_sync_setup{};
  declare_top_psyche_sync_setup(app, psyche_sync_setup);
  top_live live{};
  declare_top_live(app, live);
  top_new_alarm new_alarm{};
  declare_top_new_alarm(app, new_alarm);
  top_version_remind version_remind{};
  declare_top_version_remind(app, version_remind);
  top_hook_subagent_start hook_subagent_start{};
  declare_top_hook_subagent_start(app, hook_subagent_start);
  top_hook_subagent_stop hook_subagent_stop{};
  declare_top_hook_subagent_stop(app, hook_subagent_stop);
  top_list_working list_working{};
  declare_top_list_working(app, list_working);
  top_u_psyche_wrapper u_psyche_wrapper{};
  declare_top_u_psyche_wrapper(app, u_psyche_wrapper);
  top_u_spine_wrapper u_spine_wrapper{};
  declare_top_u_spine_wrapper(app, u_spine_wrapper);
  top_u_touch_wrapper u_touch_wrapper{};
  declare_top_u_touch_wrapper(app, u_touch_wrapper);
  top_hook_check hook_check{};
  declare_top_hook_check(app, hook_check);
  top_hook_idle hook_idle{};
  declare_top_hook_idle(app, hook_idle);
  top_hook_prompt hook_prompt{};
  declare_top_hook_prompt(app, hook_prompt);
  top_doctor doctor{};
  declare_top_doctor(app, doctor);
  top_u_echo_commune u_echo_commune{};
  declare_top_u_echo_commune(app, u_echo_commune);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
