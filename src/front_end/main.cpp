// The parse-only vesk front end: parses its command line and shows what it
// parsed, so the grammar can be tried by hand. It performs no command.
//
// Exit status: 0 for a parsed command, help or version; 2 for an error,
// including `vesk` alone (whose help goes to standard error); 1 when what
// was to be shown could not be written (a full disk, say), which is
// reported in one line on standard error. A reader that closed its pipe
// (`vesk --help | head -1`) is not reported.
#include <string>

#include <vesk/cli/grammar.hpp>
#include <vesk/cli/records.hpp>
#include <vesk/cli/render.hpp>
#include <vesk/terminal/run.hpp>

namespace {

int show_record(const vesk::cli::Cli& cli) {
  std::string line;
  if (cli.command) {
    vesk::cli::render(line, *cli.command);
  } else {
    line = "no command";
  }
  line += '\n';
  const bool written = vesk::terminal::show(vesk::terminal::Stream::Output, line, "record");
  return written ? vesk::terminal::exit_success : vesk::terminal::exit_output_failure;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return vesk::terminal::run<vesk::cli::Cli>(argc, argv, show_record); }
#else
int main(int argc, char** argv) { return vesk::terminal::run<vesk::cli::Cli>(argc, argv, show_record); }
#endif
