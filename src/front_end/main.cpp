// The parse-only vesk front end: parses its command line and shows what it
// parsed, so the grammar can be tried by hand. It performs no command.
//
// Exit status: 0 for a parsed command, help or version; 2 for an error,
// including `vesk` alone (whose help goes to standard error).
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

namespace {

// Straight to the file descriptor: the front end writes one message, so
// stdio's buffering would only cost an allocation.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The width help is wrapped at: where help goes to a terminal, the terminal's
// (COLUMNS when set), kept between 40 and 100 columns, since longer lines
// read worse; elsewhere 80, so that files and pipes get the same text on
// every machine. Asked only when help is shown.
std::size_t help_width_for(int fd) {
  constexpr std::size_t fallback = vesk::argparse::help_width;
  constexpr std::size_t narrowest = 40;
  constexpr std::size_t widest = 100;
  if (::isatty(fd) != 1) return fallback;
  std::size_t columns = 0;
  if (const char* env = std::getenv("COLUMNS"); env != nullptr) {
    for (const char* c = env; *c >= '0' && *c <= '9' && columns < 10000; ++c)
      columns = columns * 10 + static_cast<std::size_t>(*c - '0');
  }
  if (columns == 0) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0) columns = size.ws_col;
  }
  return columns == 0 ? fallback : std::clamp(columns, narrowest, widest);
}

int show(int argc, char** argv) {
  using vesk::cli::ParseErrorKind;
  vesk::cli::ParseResult<vesk::cli::Cli> parsed = vesk::cli::parse_command_line(argc, argv);
  if (!parsed) {
    const vesk::cli::ParseError& error = parsed.error();
    const bool answer =
        error.kind() == ParseErrorKind::HelpRequested || error.kind() == ParseErrorKind::VersionRequested;
    const int fd = answer ? STDOUT_FILENO : STDERR_FILENO;
    const bool help =
        error.kind() == ParseErrorKind::HelpRequested || error.kind() == ParseErrorKind::HelpForEmptyCommandLine;
    const bool written = write_all(fd, help ? error.message(help_width_for(fd)) : error.message());
    return answer && written ? 0 : 2;
  }
  std::string line;
  if (parsed.value().command) {
    vesk::cli::render(line, *parsed.value().command);
  } else {
    line = "no command";
  }
  line += '\n';
  return write_all(STDOUT_FILENO, line) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) { return show(argc, argv); }
