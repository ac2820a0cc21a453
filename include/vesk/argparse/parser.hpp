// Matching an argument vector against a command tree.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/result.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// Matches `args` (the first element being the program's name) against the
// tree under `root`. Never throws for any input; allocation failure aside.
[[nodiscard]] Result<ArgMatches> parse(Command root, std::span<const std::string_view> args);

// Types `word` as a value of `kind` into `value`; what is wrong with it when
// the kind refuses it (InvalidUtf8, InvalidNumber or NumberOutOfRange).
[[nodiscard]] std::optional<Problem> type_value(ValueKind kind, std::string_view word, Value& value);

// The name shown in usage and messages: the last path component of the
// vector's first element when it is valid text, else the root's name.
[[nodiscard]] std::string_view program_name(Command root, std::span<const std::string_view> args);

}  // namespace vesk::argparse
