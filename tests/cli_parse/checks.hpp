// The checks of the conformance cases. Each stops its case at once with the
// message form the case's report shows:
//   - a refused parse: "expected a successful parse, got " and the error;
//   - no command: "expected a command, got none";
//   - another variant: "expected LABEL, got " and the command's rendering;
//   - an equality: "assertion `left == right` failed" with both values;
//   - a truth check: "assertion failed: " and the check as written, or the
//     case's own message.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <vesk/cli/parse.hpp>
#include <vesk/cli/records.hpp>
#include <vesk/cli/render.hpp>

#include "case_runner/case_runner.hpp"

namespace cli_parse {

using case_runner::Where;
using vesk::cli::Cli;
using vesk::cli::Commands;
using vesk::cli::LiveCommands;
namespace commands = vesk::cli::commands;
namespace live_commands = vesk::cli::live_commands;

inline Cli parse_ok(std::initializer_list<std::string_view> args, Where where) {
  vesk::cli::ParseResult<Cli> parsed = vesk::cli::parse_command_line(args);
  if (!parsed) case_runner::stop("expected a successful parse, got " + parsed.error().debug_string(), where);
  return std::move(parsed).value();
}

inline const Commands& command_of(const Cli& cli, Where where) {
  if (!cli.command) case_runner::stop("expected a command, got none", where);
  return *cli.command;
}

[[noreturn]] inline void wrong_variant(std::string_view label, const Commands& command, Where where) {
  std::string message = "expected ";
  message += label;
  message += ", got ";
  vesk::cli::render(message, command);
  case_runner::stop(std::move(message), where);
}

template <class Record>
const Record& expect_variant(const Commands& command, std::string_view label, Where where) {
  const auto* record = std::get_if<Record>(&command);
  if (record == nullptr) wrong_variant(label, command, where);
  return *record;
}

// `Live` holding `Record`: both levels are matched together.
template <class Record>
const Record& expect_live(const Commands& command, std::string_view label, Where where) {
  const auto* live = std::get_if<commands::Live>(&command);
  const auto* record = live != nullptr ? std::get_if<Record>(&live->command) : nullptr;
  if (record == nullptr) wrong_variant(label, command, where);
  return *record;
}

// `Live` holding exactly `expected`, field values included.
template <class Record>
void expect_live_shape(const Commands& command, const Record& expected, std::string_view label, Where where) {
  const auto* live = std::get_if<commands::Live>(&command);
  const auto* record = live != nullptr ? std::get_if<Record>(&live->command) : nullptr;
  if (record == nullptr || !(*record == expected)) wrong_variant(label, command, where);
}

template <class T>
void check_eq(const T& left, const std::type_identity_t<T>& right, Where where) {
  if (left == right) return;
  std::string message = "assertion `left == right` failed\n  left: ";
  vesk::cli::render_value(message, left);
  message += "\n right: ";
  vesk::cli::render_value(message, right);
  case_runner::stop(std::move(message), where);
}

inline void check(bool condition, std::string_view text, Where where) {
  if (!condition) case_runner::stop("assertion failed: " + std::string(text), where);
}

inline void check_with_message(bool condition, std::string_view message, Where where) {
  if (!condition) case_runner::stop(std::string(message), where);
}

}  // namespace cli_parse

#define PARSE(...) ::cli_parse::parse_ok({__VA_ARGS__}, CASE_HERE)
#define COMMAND(cli) ::cli_parse::command_of(cli, CASE_HERE)
#define EXPECT_VARIANT(Record, command, label) ::cli_parse::expect_variant<Record>(command, label, CASE_HERE)
#define EXPECT_LIVE(Record, command, label) ::cli_parse::expect_live<Record>(command, label, CASE_HERE)
#define EXPECT_LIVE_SHAPE(command, expected, label) ::cli_parse::expect_live_shape(command, expected, label, CASE_HERE)
#define REQUIRE_EQ(left, ...) ::cli_parse::check_eq(left, __VA_ARGS__, CASE_HERE)
#define REQUIRE(condition) ::cli_parse::check(condition, #condition, CASE_HERE)
#define REQUIRE_MSG(condition, message) ::cli_parse::check_with_message(condition, message, CASE_HERE)
// Declares a case and records the line of its name for the registry.
#define CLI_CASE(name)                         \
  void name();                                 \
  inline constexpr int name##_line = __LINE__; \
  void name()
#define CASE_ENTRY(name) \
  ::case_runner::CaseEntry { #name, &name, name##_line }
