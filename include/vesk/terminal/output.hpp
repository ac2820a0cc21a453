/// @file
/// What a command-line program shows, shown as a finished tool shows it:
/// help wrapped to the terminal, colour as the program's own choice says and
/// otherwise by the usual conventions (NO_COLOR, CLICOLOR_FORCE, CLICOLOR,
/// then whether the stream is a terminal), write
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
#include <vesk/typed/colour.hpp>
#include <vesk/typed/complete.hpp>

namespace vesk::terminal {

/// The exit status of a program that did what it was asked.
using argparse::exit_success;
/// The exit status when what was to be shown could not be written.
using argparse::exit_output_failure;
/// The exit status of a refused command line.
using argparse::exit_usage;

/// The width help is wrapped at: where it goes to a terminal, the
/// terminal's (COLUMNS when it is a number), kept between 40 and 100
/// columns; elsewhere 80, so that files and pipes get the same text on every
/// machine.
[[nodiscard]] std::size_t help_width_for(Stream stream);

/// Colour as the program's `choice` says; for `auto`, where the variables
/// say so, else where `stream` is a terminal that shows it.
[[nodiscard]] argparse::Style style_for(Stream stream, typed::ColourChoice choice = typed::ColourChoice::Auto);

/// Writes `text` (`what` names it in a report: "help", "record"); a failure
/// other than a closed pipe is reported in one line on standard error, as an
/// `OutputFailure`, coloured as `colour` says. Whether it was written.
bool show(Stream stream, std::string_view text, std::string_view what,
          typed::ColourChoice colour = typed::ColourChoice::Auto);

/// Shows a parse's error: an answer (help or the version asked for) on
/// standard output, the rest on standard error; help wrapped to the terminal,
/// and coloured as `colour` says. The exit status its kind declares, or 1
/// where an answer was not written.
[[nodiscard]] int show_error(const argparse::Error& error, typed::ColourChoice colour = typed::ColourChoice::Auto);

/// `warning: ...` on standard error, one line each, coloured as `colour`
/// says.
void show_warnings(std::span<const std::string> warnings, typed::ColourChoice colour = typed::ColourChoice::Auto);

/// Shows the answer to a completion request: on standard output, or, where
/// the request was refused, on standard error. The exit status.
[[nodiscard]] int show_completion_answer(const typed::CompletionAnswer& answer);

}  // namespace vesk::terminal
