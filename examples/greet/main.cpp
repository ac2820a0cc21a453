// `greet`: parses its command line with the typed layer and prints the record
// it got, or the help, version or error the parse asked for.
#include <cstdio>
#include <exception>
#include <string>

#include <vesk/typed/complete.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

#include "greet.hpp"

namespace {

int run(int argc, char** argv) {
  // GREET_COMPLETE=bash greet ...: a shell asks what may come next.
  if (auto answer = vesk::typed::completion_answer<greet::Greet>(argc, argv)) {
    std::fputs(answer->text.c_str(), answer->refused ? stderr : stdout);
    return answer->exit_status();
  }

  const vesk::typed::Result<greet::Greet> parsed = vesk::typed::parse<greet::Greet>(argc, argv);
  if (!parsed) {  // help or version asked for, or a usage error
    std::fputs(parsed.error().message().c_str(), parsed.error().is_answer() ? stdout : stderr);
    return parsed.error().exit_status();
  }

  // The record, typed: fields by name, checked by the compiler.
  const greet::Greet& line = parsed.value();
  if (line.verbose) std::fputs("parsed:\n", stdout);
  std::puts(vesk::typed::to_string(line).c_str());
  if (line.command) {
    if (const auto* hello = std::get_if<greet::Hello>(&*line.command)) {
      for (std::uint32_t i = 0; i < hello->times.value_or(1); ++i)
        std::printf("%s, %s%s\n", hello->quiet ? "hello" : "Hello", hello->name.c_str(), hello->loud ? "!" : ".");
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& failure) {  // out of memory, the one thing that throws
    std::fprintf(stderr, "greet: %s\n", failure.what());
    return vesk::argparse::exit_usage;
  }
}
