// The records a vesk command line parses into. Each struct is one command;
// its fields, in order, are the command's arguments (see grammar.hpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <vesk/typed/value_types.hpp>

namespace vesk::cli {

// A file-system path exactly as given on the command line (any bytes on
// POSIX).
using Path = typed::Path;

// The subcommands of `vesk live`.
namespace live_commands {

struct Start {
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  bool operator==(const Start&) const = default;
};
struct Stop {
  std::optional<std::string> id{};
  bool all = false;
  bool operator==(const Stop&) const = default;
};
struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  bool operator==(const List&) const = default;
};
struct Commune {
  std::optional<std::string> self_id{};
  bool operator==(const Commune&) const = default;
};
struct PulseWait {
  std::uint64_t seconds = 0;
  bool operator==(const PulseWait&) const = default;
};
struct ListPsyches {
  bool operator==(const ListPsyches&) const = default;
};
struct PsycheDownload {
  std::optional<std::string> self_id{};
  bool operator==(const PsycheDownload&) const = default;
};
struct ClearPsyche {
  std::optional<std::string> self_id{};
  bool operator==(const ClearPsyche&) const = default;
};
struct SuppressDrift {
  std::string self_id{};
  std::string project{};
  bool operator==(const SuppressDrift&) const = default;
};
struct Revive {
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  bool operator==(const Revive&) const = default;
};
struct BootSpine {
  std::string id{};
  bool operator==(const BootSpine&) const = default;
};
struct Signoff {
  std::string id{};
  std::optional<std::string> has_psyche{};
  std::optional<std::string> message{};
  bool operator==(const Signoff&) const = default;
};
struct AmendSignoff {
  std::string self_id{};
  std::vector<std::string> message{};
  bool operator==(const AmendSignoff&) const = default;
};
struct Fork {
  std::string src{};
  std::string new_id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  bool operator==(const Fork&) const = default;
};
struct PickSpec {
  std::optional<std::string> resolve{};
  bool operator==(const PickSpec&) const = default;
};

}  // namespace live_commands

using LiveCommands =
    std::variant<live_commands::Start, live_commands::Stop, live_commands::List, live_commands::Commune,
                 live_commands::PulseWait, live_commands::ListPsyches, live_commands::PsycheDownload,
                 live_commands::ClearPsyche, live_commands::SuppressDrift, live_commands::Revive,
                 live_commands::BootSpine, live_commands::Signoff, live_commands::AmendSignoff, live_commands::Fork,
                 live_commands::PickSpec>;

// The top-level commands of `vesk`.
namespace commands {

struct Setup {
  std::string id{};
  std::string mode{};
  bool operator==(const Setup&) const = default;
};
struct Poll {
  std::string id{};
  std::string mode{};
  bool setup = false;
  bool live = false;
  bool psyche = false;
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id{};
  std::optional<std::uint64_t> pulse_interval{};
  std::optional<std::string> parent{};
  bool once = false;
  bool operator==(const Poll&) const = default;
};
struct Send {
  std::string target{};
  std::optional<std::string> from{};
  std::optional<std::string> reply_to{};
  bool deferred = false;
  bool operator==(const Send&) const = default;
};
struct Ring {
  std::string target{};
  std::optional<std::string> from{};
  bool operator==(const Ring&) const = default;
};
struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  bool operator==(const List&) const = default;
};
struct Whoami {
  bool operator==(const Whoami&) const = default;
};
struct Stop {
  std::optional<std::string> id{};
  bool all = false;
  bool operator==(const Stop&) const = default;
};
struct CleanupSession {
  std::optional<std::string> session_id{};
  bool operator==(const CleanupSession&) const = default;
};
struct DrelSetup {
  bool operator==(const DrelSetup&) const = default;
};
struct Reboot {
  std::optional<std::string> id{};
  bool operator==(const Reboot&) const = default;
};
struct Signoff {
  std::string id{};
  std::optional<std::string> has_psyche{};
  bool operator==(const Signoff&) const = default;
};
struct Stash {
  std::string id{};
  std::optional<std::string> has_psyche{};
  bool operator==(const Stash&) const = default;
};
struct Reply {
  std::string sender{};
  std::optional<std::string> my_id{};
  bool operator==(const Reply&) const = default;
};
struct SessionResume {
  bool operator==(const SessionResume&) const = default;
};
struct PluginSessionStart {
  bool operator==(const PluginSessionStart&) const = default;
};
struct SyncPullAsync {
  std::string agent{};
  std::optional<std::string> project{};
  bool operator==(const SyncPullAsync&) const = default;
};
struct PsycheSyncSetup {
  bool disable = false;
  bool operator==(const PsycheSyncSetup&) const = default;
};
struct Live {
  LiveCommands command{};
  bool operator==(const Live&) const = default;
};
struct NewAlarm {
  std::string self_id{};
  std::string time_spec{};
  std::optional<Path> message_file{};
  std::vector<std::string> message{};
  bool operator==(const NewAlarm&) const = default;
};
struct VersionRemind {
  std::string old{};
  bool operator==(const VersionRemind&) const = default;
};
struct HookSubagentStart {
  bool operator==(const HookSubagentStart&) const = default;
};
struct HookSubagentStop {
  bool operator==(const HookSubagentStop&) const = default;
};
struct ListWorking {
  std::optional<std::string> self_id{};
  bool operator==(const ListWorking&) const = default;
};
struct PsycheWrapper {
  std::string self_id{};
  std::uint64_t period = 0;
  std::uint32_t gen = 0;
  std::string session_name{};
  std::string pulse_psyche{};
  bool operator==(const PsycheWrapper&) const = default;
};
struct SpineWrapper {
  std::string spine_id{};
  std::string touch_id{};
  bool operator==(const SpineWrapper&) const = default;
};
struct TouchWrapper {
  std::string spine_id{};
  std::string touch_id{};
  bool operator==(const TouchWrapper&) const = default;
};
struct HookCheck {
  bool operator==(const HookCheck&) const = default;
};
struct HookIdle {
  bool operator==(const HookIdle&) const = default;
};
struct HookPrompt {
  bool operator==(const HookPrompt&) const = default;
};
struct Doctor {
  bool fix = false;
  bool operator==(const Doctor&) const = default;
};
struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  std::string session_uuid{};
  std::string self_id{};
  std::string psyche_id{};
  bool operator==(const EchoCommune&) const = default;
};

}  // namespace commands

using Commands =
    std::variant<commands::Setup, commands::Poll, commands::Send, commands::Ring, commands::List, commands::Whoami,
                 commands::Stop, commands::CleanupSession, commands::DrelSetup, commands::Reboot, commands::Signoff,
                 commands::Stash, commands::Reply, commands::SessionResume, commands::PluginSessionStart,
                 commands::SyncPullAsync, commands::PsycheSyncSetup, commands::Live, commands::NewAlarm,
                 commands::VersionRemind, commands::HookSubagentStart, commands::HookSubagentStop,
                 commands::ListWorking, commands::PsycheWrapper, commands::SpineWrapper, commands::TouchWrapper,
                 commands::HookCheck, commands::HookIdle, commands::HookPrompt, commands::Doctor,
                 commands::EchoCommune>;

// A parsed command line.
struct Cli {
  std::optional<Commands> command{};  // absent when the line names none of the commands
  bool operator==(const Cli&) const = default;
};

}  // namespace vesk::cli
