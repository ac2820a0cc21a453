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
/// colour and wrapping as the terminal takes them, colour as the program's
/// own choice says where its root record has one (typed/colour.hpp), a
/// refused line's included; and exits with the
/// conventional status: what the body returns, 0 for help and the version,
/// 2 for a refused line, 1 where what was to be shown could not be written.
/// On Windows, `wmain`'s words are taken as they are, in UTF-16.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <vesk/argparse/environment.hpp>
#include <vesk/terminal/output.hpp>
#include <vesk/terminal/terminal.hpp>
#include <vesk/typed/complete.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::terminal {

/// @{
/// Runs the command line `argv` of the program under `Root`: `body` is
/// called with the record parsed and returns the exit status.
template <class Root, class Body>
[[nodiscard]] int run(int argc, const char* const* argv, Body&& body) {
  if (const std::optional<typed::CompletionAnswer> answer = typed::completion_answer<Root>(argc, argv))
    return show_completion_answer(*answer);
  argparse::Warnings warnings;
  typed::ColourChoice colour = typed::ColourChoice::Auto;
  typed::Result<Root> parsed = typed::parse<Root>(argc, argv, argparse::process_environment(), &warnings, &colour);
  show_warnings(warnings, colour);
  if (!parsed) return show_error(parsed.error(), colour);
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
