// What each kind of value is, in one place: how a word is read as one (the
// same reading checks declared defaults while a tree compiles and types
// given words while matching), whether it may begin with `-`, how its
// refusals are worded, and what completion offers for it. A new kind is a new
// entry here; the matcher, the checks, the messages and completion read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/utf8.hpp>

namespace vesk::argparse {

// What completion offers in the place of a value.
enum class ValueHint : std::uint8_t {
  Free,  // nothing: any text, or a number
  Path,  // file names, by the shell's own completion
};

struct KindTraits {
  ValueKind kind;
  bool text_required = false;       // valid UTF-8, else InvalidText
  bool number = false;              // decimal digits
  bool is_signed = false;           // a leading `-` is part of the value
  std::uint64_t largest = 0;        // numbers: the largest value
  std::uint64_t most_negative = 0;  // signed numbers: the magnitude of the smallest
  std::string_view number_form{};   // `expected ...` when a number is malformed
  std::string_view range{};         // `not in ...` when it is out of range
  ValueHint hint = ValueHint::Free;
};

inline constexpr KindTraits value_kinds[] = {
    {.kind = ValueKind::Text, .text_required = true},
    {.kind = ValueKind::U64,
     .number = true,
     .largest = UINT64_MAX,
     .number_form = "a whole number of decimal digits, without sign",
     .range = "0..=18446744073709551615"},
    {.kind = ValueKind::U32,
     .number = true,
     .largest = UINT32_MAX,
     .number_form = "a whole number of decimal digits, without sign",
     .range = "0..=4294967295"},
    {.kind = ValueKind::Path, .hint = ValueHint::Path},
    {.kind = ValueKind::Flag},
    {.kind = ValueKind::I64,
     .number = true,
     .is_signed = true,
     .largest = INT64_MAX,
     .most_negative = std::uint64_t{INT64_MAX} + 1,
     .number_form = "a whole number of decimal digits, with an optional minus sign",
     .range = "-9223372036854775808..=9223372036854775807"},
};

// Every kind has its entry, in the order of the enum.
static_assert([] {
  for (std::size_t i = 0; i < std::size(value_kinds); ++i)
    if (static_cast<std::size_t>(value_kinds[i].kind) != i) return false;
  return std::size(value_kinds) == value_kind_count;
}());

[[nodiscard]] constexpr const KindTraits& traits_of(ValueKind kind) {
  return value_kinds[static_cast<std::size_t>(kind)];
}

// Why a word is not a value of its kind.
enum class ValueFault : std::uint8_t { None, NotText, NotANumber, OutOfRange };

struct ReadValue {
  ValueFault fault = ValueFault::None;
  std::uint64_t number = 0;  // unsigned numbers
  std::int64_t integer = 0;  // signed numbers
};

// Reads `word` as a value of `kind`. Decimal digits only for numbers (and a
// leading `-` for signed ones): no `+`, space or prefix.
[[nodiscard]] constexpr ReadValue read_value(ValueKind kind, std::string_view word) {
  const KindTraits& traits = traits_of(kind);
  ReadValue out;
  if (traits.text_required && !is_valid_utf8(word)) out.fault = ValueFault::NotText;
  if (!traits.number) return out;
  const bool negative = traits.is_signed && word.starts_with('-');
  const std::string_view digits = negative ? word.substr(1) : word;
  if (digits.empty()) {
    out.fault = ValueFault::NotANumber;
    return out;
  }
  const std::uint64_t limit = negative ? traits.most_negative : traits.largest;
  std::uint64_t value = 0;
  bool too_large = false;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      out.fault = ValueFault::NotANumber;
      return out;
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10) too_large = true;
    if (!too_large) value = value * 10 + digit;
  }
  if (too_large) {
    out.fault = ValueFault::OutOfRange;
    return out;
  }
  out.number = value;
  // -2^63 has no positive counterpart: negate in unsigned arithmetic.
  out.integer = negative ? static_cast<std::int64_t>(~value + 1) : static_cast<std::int64_t>(value);
  return out;
}

// Whether `word` is a value of `kind` rather than an option although it
// begins with `-`: a negative number (in range or not, which reading it
// tells) where numbers may be negative.
[[nodiscard]] constexpr bool is_dash_value(ValueKind kind, std::string_view word) {
  if (!traits_of(kind).is_signed || word.size() < 2 || word[0] != '-') return false;
  for (char c : word.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace vesk::argparse
