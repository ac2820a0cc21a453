/// @file
/// The records a vesk command line parses into. Each struct is one command;
/// its fields, in order, are the command's arguments (see grammar.hpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <vesk/typed/value_types.hpp>

namespace vesk::cli {

/// A file-system path exactly as given on the command line (any bytes on
/// POSIX).
using Path = typed::Path;

/// The subcommands of `vesk live`.
namespace live_commands {

/// The record of `vesk live start`; each field is the argument of its name.
struct Start {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  /// @}
  /// Field by field.
  bool operator==(const Start&) const = default;
};
/// The record of `vesk live stop`; each field is the argument of its name.
struct Stop {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> id{};
  bool all = false;
  /// @}
  /// Field by field.
  bool operator==(const Stop&) const = default;
};
/// The record of `vesk live list`; each field is the argument of its name.
struct List {
  /// @{
  /// The argument of this name, which the command's help describes.
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  /// @}
  /// Field by field.
  bool operator==(const List&) const = default;
};
/// The record of `vesk live commune`; each field is the argument of its name.
struct Commune {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> self_id{};
  /// @}
  /// Field by field.
  bool operator==(const Commune&) const = default;
};
/// The record of `vesk live pulse-wait`; each field is the argument of its name.
struct PulseWait {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::uint64_t seconds = 0;
  /// @}
  /// Field by field.
  bool operator==(const PulseWait&) const = default;
};
/// The record of `vesk live list-psyches`; each field is the argument of its name.
struct ListPsyches {
  /// Field by field.
  bool operator==(const ListPsyches&) const = default;
};
/// The record of `vesk live psyche-download`; each field is the argument of its name.
struct PsycheDownload {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> self_id{};
  /// @}
  /// Field by field.
  bool operator==(const PsycheDownload&) const = default;
};
/// The record of `vesk live clear-psyche`; each field is the argument of its name.
struct ClearPsyche {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> self_id{};
  /// @}
  /// Field by field.
  bool operator==(const ClearPsyche&) const = default;
};
/// The record of `vesk live suppress-drift`; each field is the argument of its name.
struct SuppressDrift {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string self_id{};
  std::string project{};
  /// @}
  /// Field by field.
  bool operator==(const SuppressDrift&) const = default;
};
/// The record of `vesk live revive`; each field is the argument of its name.
struct Revive {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  /// @}
  /// Field by field.
  bool operator==(const Revive&) const = default;
};
/// The record of `vesk live boot-spine`; each field is the argument of its name.
struct BootSpine {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  /// @}
  /// Field by field.
  bool operator==(const BootSpine&) const = default;
};
/// The record of `vesk live signoff`; each field is the argument of its name.
struct Signoff {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::optional<std::string> has_psyche{};
  std::optional<std::string> message{};
  /// @}
  /// Field by field.
  bool operator==(const Signoff&) const = default;
};
/// The record of `vesk live amend-signoff`; each field is the argument of its name.
struct AmendSignoff {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string self_id{};
  std::vector<std::string> message{};
  /// @}
  /// Field by field.
  bool operator==(const AmendSignoff&) const = default;
};
/// The record of `vesk live fork`; each field is the argument of its name.
struct Fork {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string src{};
  std::string new_id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  /// @}
  /// Field by field.
  bool operator==(const Fork&) const = default;
};
/// The record of `vesk live pick-spec`; each field is the argument of its name.
struct PickSpec {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> resolve{};
  /// @}
  /// Field by field.
  bool operator==(const PickSpec&) const = default;
};

}  // namespace live_commands

/// The subcommands of `vesk live`: one record each.
using LiveCommands =
    std::variant<live_commands::Start, live_commands::Stop, live_commands::List, live_commands::Commune,
                 live_commands::PulseWait, live_commands::ListPsyches, live_commands::PsycheDownload,
                 live_commands::ClearPsyche, live_commands::SuppressDrift, live_commands::Revive,
                 live_commands::BootSpine, live_commands::Signoff, live_commands::AmendSignoff, live_commands::Fork,
                 live_commands::PickSpec>;

/// The top-level commands of `vesk`.
namespace commands {

/// The record of `vesk setup`; each field is the argument of its name.
struct Setup {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::string mode{};
  /// @}
  /// Field by field.
  bool operator==(const Setup&) const = default;
};
/// The record of `vesk poll`; each field is the argument of its name.
struct Poll {
  /// @{
  /// The argument of this name, which the command's help describes.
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
  /// @}
  /// Field by field.
  bool operator==(const Poll&) const = default;
};
/// The record of `vesk send`; each field is the argument of its name.
struct Send {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string target{};
  std::optional<std::string> from{};
  std::optional<std::string> reply_to{};
  bool deferred = false;
  /// @}
  /// Field by field.
  bool operator==(const Send&) const = default;
};
/// The record of `vesk ring`; each field is the argument of its name.
struct Ring {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string target{};
  std::optional<std::string> from{};
  /// @}
  /// Field by field.
  bool operator==(const Ring&) const = default;
};
/// The record of `vesk list`; each field is the argument of its name.
struct List {
  /// @{
  /// The argument of this name, which the command's help describes.
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  /// @}
  /// Field by field.
  bool operator==(const List&) const = default;
};
/// The record of `vesk whoami`; each field is the argument of its name.
struct Whoami {
  /// Field by field.
  bool operator==(const Whoami&) const = default;
};
/// The record of `vesk stop`; each field is the argument of its name.
struct Stop {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> id{};
  bool all = false;
  /// @}
  /// Field by field.
  bool operator==(const Stop&) const = default;
};
/// The record of `vesk cleanup-session`; each field is the argument of its name.
struct CleanupSession {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> session_id{};
  /// @}
  /// Field by field.
  bool operator==(const CleanupSession&) const = default;
};
/// The record of `vesk drel-setup`; each field is the argument of its name.
struct DrelSetup {
  /// Field by field.
  bool operator==(const DrelSetup&) const = default;
};
/// The record of `vesk reboot`; each field is the argument of its name.
struct Reboot {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> id{};
  /// @}
  /// Field by field.
  bool operator==(const Reboot&) const = default;
};
/// The record of `vesk signoff`; each field is the argument of its name.
struct Signoff {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::optional<std::string> has_psyche{};
  /// @}
  /// Field by field.
  bool operator==(const Signoff&) const = default;
};
/// The record of `vesk stash`; each field is the argument of its name.
struct Stash {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string id{};
  std::optional<std::string> has_psyche{};
  /// @}
  /// Field by field.
  bool operator==(const Stash&) const = default;
};
/// The record of `vesk reply`; each field is the argument of its name.
struct Reply {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string sender{};
  std::optional<std::string> my_id{};
  /// @}
  /// Field by field.
  bool operator==(const Reply&) const = default;
};
/// The record of `vesk session-resume`; each field is the argument of its name.
struct SessionResume {
  /// Field by field.
  bool operator==(const SessionResume&) const = default;
};
/// The record of `vesk plugin-session-start`; each field is the argument of its name.
struct PluginSessionStart {
  /// Field by field.
  bool operator==(const PluginSessionStart&) const = default;
};
/// The record of `vesk sync-pull-async`; each field is the argument of its name.
struct SyncPullAsync {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string agent{};
  std::optional<std::string> project{};
  /// @}
  /// Field by field.
  bool operator==(const SyncPullAsync&) const = default;
};
/// The record of `vesk psyche-sync-setup`; each field is the argument of its name.
struct PsycheSyncSetup {
  /// @{
  /// The argument of this name, which the command's help describes.
  bool disable = false;
  /// @}
  /// Field by field.
  bool operator==(const PsycheSyncSetup&) const = default;
};
/// The record of `vesk live`; each field is the argument of its name.
struct Live {
  /// @{
  /// The argument of this name, which the command's help describes.
  LiveCommands command{};
  /// @}
  /// Field by field.
  bool operator==(const Live&) const = default;
};
/// The record of `vesk new-alarm`; each field is the argument of its name.
struct NewAlarm {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string self_id{};
  std::string time_spec{};
  std::optional<Path> message_file{};
  std::vector<std::string> message{};
  /// @}
  /// Field by field.
  bool operator==(const NewAlarm&) const = default;
};
/// The record of `vesk version-remind`; each field is the argument of its name.
struct VersionRemind {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string old{};
  /// @}
  /// Field by field.
  bool operator==(const VersionRemind&) const = default;
};
/// The record of `vesk hook-subagent-start`; each field is the argument of its name.
struct HookSubagentStart {
  /// Field by field.
  bool operator==(const HookSubagentStart&) const = default;
};
/// The record of `vesk hook-subagent-stop`; each field is the argument of its name.
struct HookSubagentStop {
  /// Field by field.
  bool operator==(const HookSubagentStop&) const = default;
};
/// The record of `vesk list-working`; each field is the argument of its name.
struct ListWorking {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<std::string> self_id{};
  /// @}
  /// Field by field.
  bool operator==(const ListWorking&) const = default;
};
/// The record of `vesk _psyche-wrapper`; each field is the argument of its name.
struct PsycheWrapper {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string self_id{};
  std::uint64_t period = 0;
  std::uint32_t gen = 0;
  std::string session_name{};
  std::string pulse_psyche{};
  /// @}
  /// Field by field.
  bool operator==(const PsycheWrapper&) const = default;
};
/// The record of `vesk _spine-wrapper`; each field is the argument of its name.
struct SpineWrapper {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string spine_id{};
  std::string touch_id{};
  /// @}
  /// Field by field.
  bool operator==(const SpineWrapper&) const = default;
};
/// The record of `vesk _touch-wrapper`; each field is the argument of its name.
struct TouchWrapper {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::string spine_id{};
  std::string touch_id{};
  /// @}
  /// Field by field.
  bool operator==(const TouchWrapper&) const = default;
};
/// The record of `vesk hook-check`; each field is the argument of its name.
struct HookCheck {
  /// Field by field.
  bool operator==(const HookCheck&) const = default;
};
/// The record of `vesk hook-idle`; each field is the argument of its name.
struct HookIdle {
  /// Field by field.
  bool operator==(const HookIdle&) const = default;
};
/// The record of `vesk hook-prompt`; each field is the argument of its name.
struct HookPrompt {
  /// Field by field.
  bool operator==(const HookPrompt&) const = default;
};
/// The record of `vesk doctor`; each field is the argument of its name.
struct Doctor {
  /// @{
  /// The argument of this name, which the command's help describes.
  bool fix = false;
  /// @}
  /// Field by field.
  bool operator==(const Doctor&) const = default;
};
/// The record of `vesk _echo-commune`; each field is the argument of its name.
struct EchoCommune {
  /// @{
  /// The argument of this name, which the command's help describes.
  bool force = false;
  bool forward_to_self = false;
  std::string session_uuid{};
  std::string self_id{};
  std::string psyche_id{};
  /// @}
  /// Field by field.
  bool operator==(const EchoCommune&) const = default;
};

}  // namespace commands

/// The top-level commands of `vesk`: one record each.
using Commands =
    std::variant<commands::Setup, commands::Poll, commands::Send, commands::Ring, commands::List, commands::Whoami,
                 commands::Stop, commands::CleanupSession, commands::DrelSetup, commands::Reboot, commands::Signoff,
                 commands::Stash, commands::Reply, commands::SessionResume, commands::PluginSessionStart,
                 commands::SyncPullAsync, commands::PsycheSyncSetup, commands::Live, commands::NewAlarm,
                 commands::VersionRemind, commands::HookSubagentStart, commands::HookSubagentStop,
                 commands::ListWorking, commands::PsycheWrapper, commands::SpineWrapper, commands::TouchWrapper,
                 commands::HookCheck, commands::HookIdle, commands::HookPrompt, commands::Doctor,
                 commands::EchoCommune>;

/// A parsed command line.
struct Cli {
  /// @{
  /// The argument of this name, which the command's help describes.
  std::optional<Commands> command{};  ///< absent when the line names none of the commands
  /// @}
  /// Field by field.
  bool operator==(const Cli&) const = default;
};

}  // namespace vesk::cli
