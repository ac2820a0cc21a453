/// @file
/// The outcome of an operation that can fail with a parse error.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/argparse/error.hpp>

namespace vesk::argparse {

/// A value or the error that stands in its place.
template <class T>
class [[nodiscard]] Result {
 public:
  /// A success.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  /// A failure.
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)
  /// A value made in place, to be filled where it lies.
  explicit Result(std::in_place_t /*unused*/) : state_(std::in_place_index<0>) {}
  /// A value made in place and filled there by `fill`, which returns an
  /// `std::optional<Error>`: the failure it returns takes the value's place.
  /// Returned as it is made, such a result moves nothing: no move of `T`
  /// (for a record, of every record under it) is compiled.
  template <class Fill>
  Result(std::in_place_t /*unused*/, Fill&& fill) : state_(std::in_place_index<0>) {
    if (auto failure = std::forward<Fill>(fill)(std::get<0>(state_))) fail(std::move(*failure));
  }

  /// Whether it holds a value.
  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  /// Whether it holds a value.
  explicit operator bool() const { return ok(); }
  /// The value; only when `ok()`.
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  /// The value; only when `ok()`.
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  /// The value, moved out; only when `ok()`.
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  /// The error; only when not `ok()`.
  [[nodiscard]] Error& error() & { return std::get<1>(state_); }
  /// The error; only when not `ok()`.
  [[nodiscard]] const Error& error() const& { return std::get<1>(state_); }
  /// The error, moved out; only when not `ok()`.
  [[nodiscard]] Error&& error() && { return std::get<1>(std::move(state_)); }

  /// Makes it the failure `error` in place. The value it held is destroyed,
  /// never assigned, so no assignment of `T` (for a record, of every record
  /// under it) is compiled.
  void fail(Error error) {
    static_assert(std::is_nothrow_move_constructible_v<Error>, "an error moves in place, without a copy of the value");
    state_.template emplace<1>(std::move(error));
  }

 private:
  std::variant<T, Error> state_;
};

}  // namespace vesk::argparse
