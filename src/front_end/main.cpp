// The parse-only vesk front end: parses its command line and shows what it
// parsed, so the grammar can be tried by hand. It performs no command.
//
// Exit status: 0 for a parsed command, help or version; 2 for an error,
// including `vesk` alone (whose help goes to standard error).
#include <unistd.h>

#include <cerrno>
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

int show(int argc, char** argv) {
  using vesk::cli::ParseErrorKind;
  vesk::cli::ParseResult<vesk::cli::Cli> parsed = vesk::cli::parse_command_line(argc, argv);
  if (!parsed) {
    const vesk::cli::ParseError& error = parsed.error();
    const bool answer =
        error.kind() == ParseErrorKind::HelpRequested || error.kind() == ParseErrorKind::VersionRequested;
    const bool written = write_all(answer ? STDOUT_FILENO : STDERR_FILENO, error.message());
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
