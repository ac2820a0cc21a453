/// @file
/// What a command-line program shows, shown as a finished tool shows it:
/// help wrapped to the terminal, colour by the usual conventions (NO_COLOR,
/// CLICOLOR_FORCE, CLICOLOR, then whether the stream is a terminal), write
/// failures reported in one line, and the conventional exit status. `run`
/// (run.hpp) does all of it in one call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/terminal/terminal.hpp>

namespace vesk::terminal {

/// The exit status of a program that did what it was asked.
inline constexpr int exit_success = 0;
/// The exit status when what was to be shown could not be written.
inline constexpr int exit_output_failure = 1;
/// The exit status of a refused command line.
inline constexpr int exit_usage = 2;

/// The width help is wrapped at: where it goes to a terminal, the
/// terminal's (COLUMNS when it is a number), kept between 40 and 100
/// columns; elsewhere 80, so that files and pipes get the same text on every
/// machine.
[[nodiscard]] std::size_t help_width_for(Stream stream);

/// Colour where the variables say so, else where `stream` is a terminal that
/// shows it.
[[nodiscard]] argparse::Style style_for(Stream stream);

/// Writes `text` (`what` names it in a report: "help", "record"); a failure
/// other than a closed pipe is reported in one line on standard error, as an
/// `OutputFailure`. Whether it was written.
bool show(Stream stream, std::string_view text, std::string_view what);

/// Shows a parse's error: help and the version on standard output, the rest
/// on standard error. The exit status: 0 for an answer, 2 for a refused line,
/// 1 where writing failed.
[[nodiscard]] int show_error(const argparse::Error& error);

/// `warning: ...` on standard error, one line each.
void show_warnings(std::span<const std::string> warnings);

/// The shell a completion request names: the value of `variable` where it is
/// set and not empty (set but empty counts as unset, as
/// `Environment::setting` has it); nothing otherwise.
[[nodiscard]] std::optional<std::string> completion_request(std::string_view variable);

/// Answers a completion request for `shell_name`: what may stand in place of
/// the last of `argv`'s words after the others, in the form the shell's
/// script reads. The exit status.
[[nodiscard]] int answer_completion(argparse::Command root, std::string_view shell_name, int argc,
                                    const char* const* argv);

}  // namespace vesk::terminal
