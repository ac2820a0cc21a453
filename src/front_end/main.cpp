// The parse-only vesk front end: parses its command line and shows what it
// parsed, so the grammar can be tried by hand. It performs no command.
//
// Exit status: 0 for a parsed command, help or version; 2 for an error,
// including `vesk` alone (whose help goes to standard error); 1 when what
// was to be shown could not be written (a full disk, say), which is
// reported in one line on standard error. A reader that closed its pipe
// (`vesk --help | head -1`) is not reported.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/style.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

#include "platform.hpp"

namespace {

using vesk::front_end::Stream;
using vesk::front_end::WriteOutcome;

constexpr int status_error = 2;
constexpr int status_output_failed = 1;

// COLUMNS counts only when it is a whole decimal number; 0 otherwise.
std::size_t columns_setting() {
  const char* env = std::getenv("COLUMNS");
  if (env == nullptr) return 0;
  const std::string_view text(env);
  std::size_t columns = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
  if (end != text.data() + text.size() || text.empty()) return 0;
  if (error == std::errc::result_out_of_range) return SIZE_MAX;
  return error == std::errc() ? columns : 0;
}

// The width help is wrapped at: where help goes to a terminal, the terminal's
// (COLUMNS when it is a number), kept between 40 and 100 columns, since
// longer lines read worse; elsewhere 80, so that files and pipes get the
// same text on every machine.
std::size_t help_width_for(Stream stream) {
  constexpr std::size_t fallback = vesk::argparse::help_width;
  constexpr std::size_t narrowest = 40;
  constexpr std::size_t widest = 100;
  if (!vesk::front_end::is_terminal(stream)) return fallback;
  std::size_t columns = columns_setting();
  if (columns == 0) columns = vesk::front_end::terminal_columns(stream);
  return columns == 0 ? fallback : std::clamp(columns, narrowest, widest);
}

vesk::argparse::Style style_for(Stream stream) {
  const vesk::argparse::ColourSettings settings{
      .no_color = std::getenv("NO_COLOR"),
      .clicolor_force = std::getenv("CLICOLOR_FORCE"),
      .clicolor = std::getenv("CLICOLOR"),
  };
  // The terminal is asked only when the variables leave it open.
  const std::optional<bool> setting = vesk::argparse::colour_setting(settings);
  const bool colour = setting ? *setting : vesk::front_end::terminal_shows_colour(stream);
  return colour ? vesk::argparse::Style::ansi() : vesk::argparse::Style::plain();
}

// Writes `text`; a failure other than a closed pipe is reported on standard
// error. Returns whether it was written.
bool show(Stream stream, std::string_view text, std::string_view what) {
  const vesk::front_end::WriteResult result = vesk::front_end::write_all(stream, text);
  if (result.outcome == WriteOutcome::Written) return true;
  if (result.outcome == WriteOutcome::Failed) {
    std::string report = "error: could not write the ";
    report += what;
    report += stream == Stream::Output ? " to standard output: " : " to standard error: ";
    report += vesk::front_end::describe_error(result.error);
    report += '\n';
    // Best effort: where standard error is the stream that failed, nothing
    // more can be said.
    (void)vesk::front_end::write_all(Stream::Error, report);
  }
  return false;
}

// `VESK_COMPLETE`: set and not empty, it asks for completions in place of a parse.
constexpr std::string_view program_name = vesk::cli::build_command_tree().name();
constexpr auto completion_request = [] {
  using vesk::argparse::completion_variable_suffix;
  vesk::argparse::VariableName<program_name.size() + completion_variable_suffix.size()> name;
  vesk::argparse::write_completion_variable(program_name, name.chars.data());
  return name;
}();

// `VESK_COMPLETE=SHELL vesk WORD... CURRENT`: what may stand in place of the
// last word after the others, in the form the shell's script reads.
int answer_completion(std::string_view shell_name, int argc, const char* const* argv) {
  const std::optional<vesk::argparse::Shell> shell = vesk::argparse::shell_named(shell_name);
  if (!shell) {
    (void)show(Stream::Error, vesk::argparse::refused_shell_message(completion_request.view()), "error");
    return status_error;
  }
  std::vector<std::string_view> words;
  words.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) words.emplace_back(argv[i] != nullptr ? argv[i] : "");
  const std::string answer = vesk::argparse::answer_completion_request(vesk::cli::build_command_tree(), *shell, words);
  return show(Stream::Output, answer, "completions") ? 0 : status_output_failed;
}

}  // namespace

int vesk::front_end::run(int argc, const char* const* argv) {
  using vesk::cli::ParseErrorKind;
  // Read only here, where no system call is made: the environment is in memory.
  // Set but empty counts as unset, as with the colour variables.
  const char* shell = std::getenv(completion_request.c_str());
  if (shell != nullptr && *shell != '\0') return answer_completion(shell, argc, argv);
  vesk::cli::ParseResult<vesk::cli::Cli> parsed = vesk::cli::parse_command_line(argc, argv);
  if (!parsed) {
    const vesk::cli::ParseError& error = parsed.error();
    const ParseErrorKind kind = error.kind();
    const bool answer = error.is_answer();
    const Stream stream = answer ? Stream::Output : Stream::Error;
    const bool help = kind == ParseErrorKind::HelpRequested || kind == ParseErrorKind::HelpForEmptyCommandLine;
    const std::string message = help ? error.message(help_width_for(stream), style_for(stream))
                                     : error.message(vesk::argparse::help_width, style_for(stream));
    const std::string_view what = kind == ParseErrorKind::VersionRequested ? "version" : help ? "help" : "error";
    const bool written = show(stream, message, what);
    if (!answer) return error.exit_status();
    return written ? 0 : status_output_failed;
  }
  std::string line;
  if (parsed.value().command) {
    vesk::cli::render(line, *parsed.value().command);
  } else {
    line = "no command";
  }
  line += '\n';
  return show(Stream::Output, line, "record") ? 0 : status_output_failed;
}
