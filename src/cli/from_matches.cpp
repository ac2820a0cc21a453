// The conversion of a match result into records, for callers that match
// with `argparse::parse` and convert apart; the parse entry fills its
// records in the same pass that matches (parse.cpp).
#include <vesk/cli/grammar.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/typed/parse.hpp>

namespace vesk::cli {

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
