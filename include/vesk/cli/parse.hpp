/// @file
/// The parse entry: an argument vector in, a `Cli` record or a `ParseError`
/// out. Nothing is thrown across it and nothing is shared between calls.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/cli/records.hpp>

namespace vesk::cli {

/// A refused command line, or help or the version asked for.
using ParseError = argparse::Error;
/// What kind of error a `ParseError` is.
using ParseErrorKind = argparse::ErrorKind;
/// A record, or the error that took its place.
template <class T>
using ParseResult = argparse::Result<T>;

/// @{
/// The record a vesk command line parses into, or the error; never throws.
/// `args[0]` is the name the program was called by.
[[nodiscard]] ParseResult<Cli> parse_command_line(std::span<const std::string_view> args);
[[nodiscard]] ParseResult<Cli> parse_command_line(std::span<const std::string> args);
[[nodiscard]] ParseResult<Cli> parse_command_line(std::initializer_list<std::string_view> args);
[[nodiscard]] ParseResult<Cli> parse_command_line(int argc, const char* const* argv);
/// @}

/// Converts a match result of the vesk tree into a record; defined for `Cli`,
/// `Commands` and `LiveCommands`. Values are taken out of `matches`.
template <class Record>
[[nodiscard]] ParseResult<Record> from_matches(argparse::ArgMatches& matches);
/// @cond INTERNAL
template <>
[[nodiscard]] ParseResult<Cli> from_matches<Cli>(argparse::ArgMatches& matches);
template <>
[[nodiscard]] ParseResult<Commands> from_matches<Commands>(argparse::ArgMatches& matches);
template <>
[[nodiscard]] ParseResult<LiveCommands> from_matches<LiveCommands>(argparse::ArgMatches& matches);
/// @endcond

/// Whether `name` is one of the top-level command names (aliases are not).
[[nodiscard]] bool is_command_name(std::string_view name);

}  // namespace vesk::cli
