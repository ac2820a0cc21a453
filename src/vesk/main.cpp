// The parse-only vesk front end: parses its command line and shows what it
// parsed, so the grammar can be tried by hand. It performs no command.
//
// Exit status: 0 for a parsed command, help or version; 2 for an error,
// including `vesk` alone (whose help goes to standard error).
#include <cstdio>
#include <exception>
#include <string>

#include "cli/parse.hpp"
#include "cli/render.hpp"

namespace {

bool write_all(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int show(int argc, char** argv) {
  using vesk::cli::ParseErrorKind;
  vesk::cli::ParseResult<vesk::cli::Cli> parsed = vesk::cli::parse_command_line(argc, argv);
  if (!parsed) {
    const vesk::cli::ParseError& error = parsed.error();
    const bool answer = error.kind() == ParseErrorKind::HelpRequested || error.kind() == ParseErrorKind::VersionRequested;
    const bool written = write_all(answer ? stdout : stderr, error.message());
    return answer && written ? 0 : 2;
  }
  std::string line;
  if (parsed.value().command) {
    vesk::cli::render(line, *parsed.value().command);
  } else {
    line = "no command";
  }
  line += '\n';
  return write_all(stdout, line) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return show(argc, argv);
  } catch (const std::exception&) {  // composing the output ran out of memory
    std::fputs("error: out of memory\n", stderr);
    return 2;
  }
}
