#include <array>
#include <exception>
#include <new>
#include <vector>

#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>

namespace vesk::cli {
namespace {

using argparse::ArgMatches;
using argparse::Value;

ParseError missing_argument(std::string_view id) {
  std::string message = "the following required argument was not provided: ";
  message += id;
  return ParseError::raw(ParseErrorKind::RequiredArgumentMissing, std::move(message));
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
T convert(const Value& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(value.text);
  } else if constexpr (std::is_same_v<T, Path>) {
    return Path{std::string(value.text)};
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.flag;
  } else {
    static_assert(std::is_unsigned_v<T>);
    return static_cast<T>(value.number);
  }
}

// Takes one field's value out of `matches` into `record` by the field's kind.
template <class Field, class Record>
std::optional<ParseError> take_field(ArgMatches& matches, Record& record) {
  using Type = typename Field::Type;
  auto& slot = record.*Field::member;
  if constexpr (Field::is_subcommands) {
    ParseResult<Type> nested = from_matches<Type>(matches);
    if (!nested) return std::move(nested).error();
    slot = std::move(nested).value();
  } else if constexpr (std::is_same_v<Type, std::vector<std::string>>) {
    if (auto values = matches.take_all(Field::id)) {
      slot.reserve(values->size());
      for (const Value& value : *values) slot.emplace_back(value.text);
    }
  } else if constexpr (IsOptional<Type>::value) {
    if (auto value = matches.take_one(Field::id)) slot = convert<typename Type::value_type>(*value);
  } else {
    auto value = matches.take_one(Field::id);
    if (!value) return missing_argument(Field::id);
    slot = convert<Type>(*value);
  }
  return std::nullopt;
}

// Fills a record from its fields in declaration order; the first field that
// fails ends the conversion with its error.
template <class Record>
std::optional<ParseError> fill_record(ArgMatches& matches, Record& record) {
  std::optional<ParseError> failure;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((failure ? void() : void(failure = take_field<declare::FieldAt<Record, I>>(matches, record))), ...);
  }
  (std::make_index_sequence<declare::field_count<Record>>{});
  return failure;
}

// Builds the alternative `Record` of the command set `Set` in place.
template <class Set, class Record>
ParseResult<Set> build_alternative(ArgMatches& matches) {
  Set set(std::in_place_type<Record>);
  if (auto failure = fill_record(matches, std::get<Record>(set))) return *std::move(failure);
  return set;
}

template <class Set>
struct Builders;
template <class... Records>
struct Builders<std::variant<Records...>> {
  using Set = std::variant<Records...>;
  static constexpr std::array<ParseResult<Set> (*)(ArgMatches&), sizeof...(Records)> table{
      &build_alternative<Set, Records>...};

  // The position of the first alternative, in declaration order, whose
  // command is called `name`; the number of alternatives when none is.
  static std::size_t named(std::string_view name) {
    std::size_t index = 0;
    const bool found = ((name == declare::command_name<Records> || (++index, false)) || ...);
    return found ? index : sizeof...(Records);
  }
};

// Converts a command set: the matched subcommand's name chooses the
// alternative, the first in declaration order that carries it.
template <class Set>
ParseResult<Set> set_from_matches(ArgMatches& matches) {
  auto removed = matches.remove_subcommand();
  if (!removed)
    return ParseError::raw(ParseErrorKind::CommandMissing, "a subcommand is required but one was not provided");
  const std::string_view name = removed->first;
  const std::size_t index = Builders<Set>::named(name);
  // Words of an undeclared, externally handled subcommand would be filed
  // under the empty identifier; this grammar declares none.
  if (index < Builders<Set>::table.size() && !removed->second.contains(""))
    return Builders<Set>::table[index](removed->second);
  std::string message = "the subcommand '";
  message += name;
  message += "' wasn't recognized";
  return ParseError::raw(ParseErrorKind::UnrecognizedCommand, std::move(message));
}

ParseResult<Cli> match_and_convert(std::span<const std::string_view> args) {
  const argparse::Command root = build_command_tree();
  ParseResult<ArgMatches> matched = argparse::parse(root, args);
  if (!matched) return std::move(matched).error();
  ParseResult<Cli> cli = from_matches<Cli>(matched.value());
  if (!cli) {
    ParseError error = std::move(cli).error();
    error.format(root, argparse::program_name(root, args));
    return error;
  }
  return cli;
}

// Runs `parse`, handing allocation failure (the one thing that can throw in
// there) back as an error like any other. Built without exceptions, as the
// front end is, running out of memory ends the process instead.
template <class Parse>
ParseResult<Cli> guarded(Parse parse) {
#if __cpp_exceptions
  try {
    return parse();
  } catch (const std::bad_alloc&) {
    return ParseError::raw(ParseErrorKind::FormattingFailure, "out of memory while parsing the command line");
  } catch (const std::exception& failure) {
    return ParseError::raw(ParseErrorKind::FormattingFailure, failure.what());
  }
#else
  return parse();
#endif
}

ParseResult<Cli> parse_words(std::span<const std::string_view> args) {
  return guarded([&] { return match_and_convert(args); });
}

// Parses views of `count` words, on the stack when few.
template <class WordAt>
ParseResult<Cli> parse_viewed(std::size_t count, WordAt word_at) {
  constexpr std::size_t on_stack = 32;
  if (count <= on_stack) {
    std::array<std::string_view, on_stack> views;
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return parse_words(std::span(views.data(), count));
  }
  return guarded([&] {
    std::vector<std::string_view> views(count);
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return match_and_convert(views);
  });
}

}  // namespace

template <>
ParseResult<LiveCommands> from_matches<LiveCommands>(ArgMatches& matches) {
  return set_from_matches<LiveCommands>(matches);
}

template <>
ParseResult<Commands> from_matches<Commands>(ArgMatches& matches) {
  return set_from_matches<Commands>(matches);
}

template <>
ParseResult<Cli> from_matches<Cli>(ArgMatches& matches) {
  Cli cli;
  const std::optional<std::string_view> name = matches.subcommand_name();
  if (name && is_command_name(*name)) {
    ParseResult<Commands> command = from_matches<Commands>(matches);
    if (!command) return std::move(command).error();
    cli.command = std::move(command).value();
  }
  return cli;
}

bool is_command_name(std::string_view name) { return Builders<Commands>::named(name) < std::variant_size_v<Commands>; }

ParseResult<Cli> parse_command_line(std::span<const std::string_view> args) { return parse_words(args); }

ParseResult<Cli> parse_command_line(std::span<const std::string> args) {
  return parse_viewed(args.size(), [&](std::size_t i) { return std::string_view(args[i]); });
}

ParseResult<Cli> parse_command_line(std::initializer_list<std::string_view> args) {
  return parse_words(std::span(args.begin(), args.size()));
}

ParseResult<Cli> parse_command_line(int argc, const char* const* argv) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  return parse_viewed(count, [&](std::size_t i) { return std::string_view(argv[i] != nullptr ? argv[i] : ""); });
}

}  // namespace vesk::cli
