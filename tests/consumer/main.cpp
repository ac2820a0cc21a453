// Parses its own command line as vesk's and prints the record.
#include <cstdio>
#include <string>

#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

int main(int argc, char** argv) {
  const auto parsed = vesk::cli::parse_command_line(argc, argv);
  if (!parsed) {
    std::fputs(parsed.error().message().c_str(), stderr);
    return 2;
  }
  const auto& command = parsed.value().command;
  std::puts(command ? vesk::cli::to_string(*command).c_str() : "no command");
  return 0;
}
