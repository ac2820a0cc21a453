/// @file
/// One call that runs a declared program's command line as a finished tool
/// does:
///
///   int main(int argc, char** argv) {
///     return vesk::terminal::run<Cli>(argc, argv, [](const Cli& cli) { return perform(cli); });
///   }
///
/// It answers a shell's completion request (`PROGRAM_COMPLETE=SHELL`, which
/// the installed completion scripts set) in place of a parse, so that TAB
/// never runs the program's real work; parses, reading variables from the
/// process's environment; shows warnings, help, the version and errors with
/// colour and wrapping as the terminal takes them; and exits with the
/// conventional status: what the body returns, 0 for help and the version,
/// 2 for a refused line, 1 where what was to be shown could not be written.
/// On Windows, `wmain`'s words are taken as they are, in UTF-16.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/environment.hpp>
#include <vesk/terminal/output.hpp>
#include <vesk/terminal/terminal.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::terminal {

/// The variable that asks the program under `Root` for completions:
/// `VESK_COMPLETE` for `vesk`.
template <class Root>
inline constexpr auto completion_variable_of = [] {
  constexpr std::string_view program = typed::command_tree<Root>().name();
  argparse::VariableName<program.size() + argparse::completion_variable_suffix.size()> name;
  argparse::write_completion_variable(program, name.chars.data());
  return name;
}();

/// @{
/// Runs the command line `argv` of the program under `Root`: `body` is
/// called with the record parsed and returns the exit status.
template <class Root, class Body>
[[nodiscard]] int run(int argc, const char* const* argv, Body&& body) {
  constexpr argparse::Command root = typed::command_tree<Root>();
  if (const std::optional<std::string> shell = completion_request(completion_variable_of<Root>.view()))
    return answer_completion(root, *shell, argc, argv);
  argparse::Warnings warnings;
  typed::Result<Root> parsed = typed::parse<Root>(argc, argv, argparse::process_environment(), &warnings);
  show_warnings(warnings);
  if (!parsed) return show_error(parsed.error());
  return std::invoke(std::forward<Body>(body), parsed.value());
}

#ifdef _WIN32
template <class Root, class Body>
[[nodiscard]] int run(int argc, const wchar_t* const* argv, Body&& body) {
  const Utf8Arguments arguments = utf8_arguments(argc, argv);
  return run<Root>(arguments.argc(), arguments.argv(), std::forward<Body>(body));
}
#endif
/// @}

}  // namespace vesk::terminal
