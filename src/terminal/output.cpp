#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <system_error>

#include <vesk/terminal/output.hpp>

namespace vesk::terminal {
namespace {

// COLUMNS counts only when it is a whole decimal number; 0 otherwise.
std::size_t columns_setting() {
  const char* env = std::getenv("COLUMNS");  // NOLINT(concurrency-mt-unsafe): read only
  if (env == nullptr) return 0;
  const std::string_view text(env);
  std::size_t columns = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
  if (end != text.data() + text.size() || text.empty()) return 0;
  if (error == std::errc::result_out_of_range) return SIZE_MAX;
  return error == std::errc() ? columns : 0;
}

// Names what failed to be written, in the report of the failure.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view what_is_shown(argparse::Wording wording) {
  switch (wording) {
    case argparse::Wording::Help:
      return "help";
    case argparse::Wording::Version:
      return "version";
    case argparse::Wording::Error:
      break;
  }
  return "error";
}
#pragma GCC diagnostic pop

}  // namespace

std::size_t help_width_for(Stream stream) {
  constexpr std::size_t fallback = argparse::help_width;
  constexpr std::size_t narrowest = 40;
  constexpr std::size_t widest = 100;
  if (!is_terminal(stream)) return fallback;
  std::size_t columns = columns_setting();
  if (columns == 0) columns = terminal_columns(stream);
  return columns == 0 ? fallback : std::clamp(columns, narrowest, widest);
}

argparse::Style style_for(Stream stream, typed::ColourChoice choice) {
  if (choice != typed::ColourChoice::Auto)
    return choice == typed::ColourChoice::Always ? argparse::Style::ansi() : argparse::Style::plain();
  // NOLINTBEGIN(concurrency-mt-unsafe): read only
  const argparse::ColourSettings settings{
      .no_color = std::getenv("NO_COLOR"),
      .clicolor_force = std::getenv("CLICOLOR_FORCE"),
      .clicolor = std::getenv("CLICOLOR"),
  };
  // NOLINTEND(concurrency-mt-unsafe)
  // The terminal is asked only when the variables leave it open.
  const std::optional<bool> setting = argparse::colour_setting(settings);
  const bool colour = setting ? *setting : terminal_shows_colour(stream);
  return colour ? argparse::Style::ansi() : argparse::Style::plain();
}

bool show(Stream stream, std::string_view text, std::string_view what, typed::ColourChoice colour) {
  const WriteResult result = write_all(stream, text);
  if (result.outcome == WriteOutcome::Written) return true;
  if (result.outcome == WriteOutcome::Failed) {
    std::string report = "could not write the ";
    report += what;
    report += stream == Stream::Output ? " to standard output: " : " to standard error: ";
    report += describe_error(result.error);
    const argparse::Error failure = argparse::Error::raw(argparse::ErrorKind::OutputFailure, std::move(report));
    // Best effort: where standard error is the stream that failed, nothing
    // more can be said.
    (void)write_all(Stream::Error, failure.message(argparse::help_width, style_for(Stream::Error, colour)));
  }
  return false;
}

int show_error(const argparse::Error& error, typed::ColourChoice colour) {
  const Stream stream = error.is_answer() ? Stream::Output : Stream::Error;
  const argparse::Wording wording = error.wording();
  // Help is wrapped to the terminal; the rest keeps the width tests see.
  const std::size_t width = wording == argparse::Wording::Help ? help_width_for(stream) : argparse::help_width;
  const bool written = show(stream, error.message(width, style_for(stream, colour)), what_is_shown(wording), colour);
  // An error not written still exits as the error does.
  return written || !error.is_answer() ? error.exit_status() : exit_output_failure;
}

void show_warnings(std::span<const std::string> warnings, typed::ColourChoice colour) {
  if (warnings.empty()) return;
  const argparse::Style style = style_for(Stream::Error, colour);
  std::string text;
  for (const std::string& warning : warnings) {
    style.append(text, argparse::Span::Invalid, "warning:");
    text += ' ';
    text += warning;
    text += '\n';
  }
  (void)show(Stream::Error, text, "warnings", colour);
}

int show_completion_answer(const typed::CompletionAnswer& answer) {
  if (answer.refused) {
    (void)show(Stream::Error, answer.text, "error");
    return answer.exit_status();
  }
  return show(Stream::Output, answer.text, "completions") ? answer.exit_status() : exit_output_failure;
}

}  // namespace vesk::terminal
