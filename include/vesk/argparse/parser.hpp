// Matching an argument vector against a command tree.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// A value or the error that stands in its place.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const Error& error() const& { return std::get<1>(state_); }
  [[nodiscard]] Error&& error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, Error> state_;
};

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
