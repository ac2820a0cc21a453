#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/typed/parse.hpp>

namespace vesk::cli {

static_assert(std::variant_size_v<Commands> == 31 && std::variant_size_v<LiveCommands> == 15);

// The entry is defined as two steps, matching and then converting the match
// result (`from_matches`, below); here they are one pass (typed/parse.hpp):
// each word the matcher accepts is read into its record's field at once.
// Each step keeps its outcome: a failed match is returned as the matcher
// made it, and the conversion cannot fail for a line that matched, so its
// three errors never reach this entry (the tests check both on every stored
// line).
ParseResult<Cli> parse_command_line(std::span<const std::string_view> args) { return typed::parse<Cli>(args); }

ParseResult<Cli> parse_command_line(std::span<const std::string> args) { return typed::parse<Cli>(args); }

ParseResult<Cli> parse_command_line(std::initializer_list<std::string_view> args) {
  return typed::parse<Cli>(std::span(args.begin(), args.size()));
}

ParseResult<Cli> parse_command_line(int argc, const char* const* argv) { return typed::parse<Cli>(argc, argv); }

template <>
ParseResult<LiveCommands> from_matches<LiveCommands>(argparse::ArgMatches& matches) {
  return typed::set_from_matches<LiveCommands>(matches);
}

template <>
ParseResult<Commands> from_matches<Commands>(argparse::ArgMatches& matches) {
  return typed::set_from_matches<Commands>(matches);
}

template <>
ParseResult<Cli> from_matches<Cli>(argparse::ArgMatches& matches) {
  return typed::from_matches<Cli>(matches);
}

bool is_command_name(std::string_view name) {
  return typed::converting::Alternatives<Commands>::named(name) < std::variant_size_v<Commands>;
}

}  // namespace vesk::cli
