// The parse entry of a declared program: an argument vector in, the root
// record or an error out. Nothing is thrown across it, a record is built
// whole or not at all, and nothing is shared between calls.
//
//   vesk::argparse::Result<Cli> parsed = vesk::typed::parse<Cli>(argc, argv);
//
// Matching (the engine) and conversion (here) are separate steps: the match
// result holds typed values per argument, and the conversion takes each
// field's values by the argument's position, known when it compiles.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/result.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

template <class T>
using Result = argparse::Result<T>;
using Error = argparse::Error;

template <class Record>
[[nodiscard]] Result<Record> from_matches(argparse::ArgMatches& matches);

template <class Set>
[[nodiscard]] Result<Set> set_from_matches(argparse::ArgMatches& matches);

namespace converting {

inline Error missing_argument(std::string_view id) {
  std::string message = "the following required argument was not provided: ";
  message += id;
  return Error::raw(argparse::ErrorKind::RequiredArgumentMissing, std::move(message));
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Record>
std::optional<Error> fill_record(argparse::ArgMatches& matches, Record& record);

// Builds the alternative `Record` of `Set` in place.
template <class Set, class Record>
Result<Set> build_alternative(argparse::ArgMatches& matches) {
  Set set(std::in_place_type<Record>);
  if (auto failure = fill_record(matches, std::get<Record>(set))) return *std::move(failure);
  return set;
}

template <class Set>
struct Alternatives;
template <class... Records>
struct Alternatives<std::variant<Records...>> {
  using Set = std::variant<Records...>;
  static constexpr std::array<Result<Set> (*)(argparse::ArgMatches&), sizeof...(Records)> build{
      &build_alternative<Set, Records>...};

  // The position of the first alternative, in the variant's order, whose
  // command is called `name`; the number of alternatives when none is.
  static std::size_t named(std::string_view name) {
    std::size_t index = 0;
    const bool found = ((name == command_name<Records> || (++index, false)) || ...);
    return found ? index : sizeof...(Records);
  }
  static bool has(std::string_view name) { return named(name) < sizeof...(Records); }
};

// Takes field `I` of `Record` out of `matches` into `record`.
template <class Record, std::size_t I>
std::optional<Error> take_field(argparse::ArgMatches& matches, Record& record) {
  using Field = FieldAt<Record, I>;
  using Type = typename Field::Type;
  auto& slot = record.*Field::member;
  if constexpr (Field::is_subcommands) {
    // An optional set is left empty unless one of its commands was matched.
    if constexpr (Field::optional) {
      const std::optional<std::string_view> name = matches.subcommand_name();
      if (!name || !Alternatives<typename Field::Set>::has(*name)) return std::nullopt;
    }
    Result<typename Field::Set> nested = set_from_matches<typename Field::Set>(matches);
    if (!nested) return std::move(nested).error();
    slot = std::move(nested).value();
  } else {
    constexpr std::size_t position = deriving::arg_position<Record, I>;
    if constexpr (std::is_same_v<Type, std::vector<std::string>>) {
      slot.reserve(matches.count(position));
      matches.take_each(position, [&](const argparse::Value& value) { slot.emplace_back(value.text); });
    } else if constexpr (IsOptional<Type>::value) {
      if (auto value = matches.take_one(position)) slot = ValueType<Type>::from(*value);
    } else {
      auto value = matches.take_one(position);
      if (!value) return missing_argument(Field::id);
      slot = ValueType<Type>::from(*value);
    }
  }
  return std::nullopt;
}

// Fills a record field by field in declaration order; the first field that
// fails ends the conversion with its error.
template <class Record>
std::optional<Error> fill_record(argparse::ArgMatches& matches, Record& record) {
  std::optional<Error> failure;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((failure ? void() : void(failure = take_field<Record, I>(matches, record))), ...);
  }
  (std::make_index_sequence<field_count<Record>>{});
  return failure;
}

// Runs `parse`, handing allocation failure (the one thing that can throw in
// there) back as an error like any other. None of the seventeen kinds is
// about memory; FormattingFailure, composing the result failed, is the
// nearest, and the message says what happened. Built without exceptions,
// running out of memory ends the process instead.
template <class Root, class Parse>
Result<Root> guarded(Parse parse) {
#if __cpp_exceptions
  try {
    return parse();
  } catch (const std::bad_alloc&) {
    return Error::raw(argparse::ErrorKind::FormattingFailure, "out of memory while parsing the command line");
  } catch (const std::exception& failure) {
    return Error::raw(argparse::ErrorKind::FormattingFailure, failure.what());
  }
#else
  return parse();
#endif
}

template <class Root>
Result<Root> match_and_convert(std::span<const std::string_view> args) {
  const argparse::Command root = command_tree<Root>();
  Result<argparse::ArgMatches> matched = argparse::parse(root, args);
  if (!matched) return std::move(matched).error();
  Result<Root> record = from_matches<Root>(matched.value());
  if (!record) {
    Error error = std::move(record).error();
    error.format(root, argparse::program_name(root, args));
    return error;
  }
  return record;
}

// Parses views of `count` words, on the stack when few.
template <class Root, class WordAt>
Result<Root> parse_viewed(std::size_t count, WordAt word_at) {
  constexpr std::size_t on_stack = 32;
  if (count <= on_stack) {
    std::array<std::string_view, on_stack> views;
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return guarded<Root>([&] { return match_and_convert<Root>(std::span(views.data(), count)); });
  }
  return guarded<Root>([&] {
    std::vector<std::string_view> views(count);
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return match_and_convert<Root>(views);
  });
}

}  // namespace converting

// Converts a match result of `Record`'s command into the record. Values are
// taken out of `matches`.
template <class Record>
Result<Record> from_matches(argparse::ArgMatches& matches) {
  Record record{};
  if (auto failure = converting::fill_record(matches, record)) return *std::move(failure);
  return record;
}

// Converts a command set: the matched subcommand's name chooses the
// alternative, the first in the variant's order that carries it.
template <class Set>
Result<Set> set_from_matches(argparse::ArgMatches& matches) {
  using Alternatives = converting::Alternatives<Set>;
  auto removed = matches.remove_subcommand();
  if (!removed)
    return Error::raw(argparse::ErrorKind::CommandMissing, "a subcommand is required but one was not provided");
  const std::string_view name = removed->first;
  const std::size_t index = Alternatives::named(name);
  // Words of an undeclared, externally handled subcommand would be filed
  // under the empty identifier; no declared grammar has one.
  if (index < Alternatives::build.size() && !removed->second.contains(""))
    return Alternatives::build[index](removed->second);
  std::string message = "the subcommand '";
  message += name;
  message += "' wasn't recognized";
  return Error::raw(argparse::ErrorKind::UnrecognizedCommand, std::move(message));
}

// `args[0]` is the name the program was called by.
template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string_view> args) {
  return converting::guarded<Root>([&] { return converting::match_and_convert<Root>(args); });
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string> args) {
  return converting::parse_viewed<Root>(args.size(), [&](std::size_t i) { return std::string_view(args[i]); });
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::initializer_list<std::string_view> args) {
  return parse<Root>(std::span(args.begin(), args.size()));
}

template <class Root>
[[nodiscard]] Result<Root> parse(int argc, const char* const* argv) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  return converting::parse_viewed<Root>(
      count, [&](std::size_t i) { return std::string_view(argv[i] != nullptr ? argv[i] : ""); });
}

}  // namespace vesk::typed
