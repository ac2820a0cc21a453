/// @file
/// What a value is, one description per kind: how a word is checked (the same
/// check refuses given words while matching and declared defaults while a tree
/// compiles), how a refusal is worded, whether a word that begins with `-` may
/// be a value, which values are possible, and what completion offers. The
/// engine reads only these descriptions; the typed layer makes one from each
/// C++ type a program declares (typed/value_types.hpp), and the descriptions
/// below serve grammars declared without it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <vesk/argparse/utf8.hpp>

namespace vesk::argparse {

/// Why a word is not a value: nothing (accepted), not valid text
/// (InvalidText), refused by its kind (ValueRejected, with `detail` saying
/// what was expected), or outside a fixed set (ValueNotAllowed).
struct Refusal {
  /// Why a word was refused.
  enum class Reason : std::uint8_t { None, NotText, Rejected, NotAllowed };
  Reason reason = Reason::None;  ///< why; `None` for a word accepted
  std::string_view detail{};     ///< Rejected: "expected ..." or "not in ...", text with static storage

  /// Accepted.
  [[nodiscard]] static constexpr Refusal accepted() { return {}; }
  /// Not valid UTF-8 (InvalidText).
  [[nodiscard]] static constexpr Refusal not_text() { return {Reason::NotText}; }
  /// Refused by its kind, `detail` saying what was expected (ValueRejected).
  [[nodiscard]] static constexpr Refusal rejected(std::string_view detail) { return {Reason::Rejected, detail}; }
  /// Outside a fixed set (ValueNotAllowed).
  [[nodiscard]] static constexpr Refusal not_allowed() { return {Reason::NotAllowed}; }
  /// Whether the word was refused.
  [[nodiscard]] constexpr bool refused() const { return reason != Reason::None; }
};

/// What a flag's sink is handed for a word: nothing for the flag given, and
/// this for it negated (`--no-color`).
inline constexpr std::string_view negated_flag = "no";

/// What comes before a negatable flag's long name in its second name:
/// `--no-color`.
inline constexpr std::string_view negated_dashes = "--no-";
/// The same without the dashes, as the name is matched.
inline constexpr std::string_view negation_prefix = negated_dashes.substr(2);

/// What completion offers in the place of a value.
enum class ValueHint : std::uint8_t {
  Free,   ///< nothing: any text, or a number
  Path,   ///< file names, by the shell's own completion
  Names,  ///< the possible values, with their descriptions
};

/// One value of a fixed set: its name on the command line, and what it means.
struct PossibleValue {
  std::string_view name{};  ///< as typed on the command line
  std::string_view help{};  ///< what it means, for help and completion
};

namespace reading {

constexpr Refusal any(std::string_view /*word*/) { return {}; }
constexpr bool never(std::string_view /*word*/) { return false; }

/// `-` followed by digits only: a negative number, in range or not (reading
/// it tells).
constexpr bool negative_number(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  for (char c : word.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

/// Decimal digits, after an optional `-`: a whole number, whether or not a
/// type holds it.
constexpr bool whole_number(std::string_view word) {
  const std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
  if (digits.empty()) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

/// Decimal digits of `value` into `out` from its end; returns where they start.
template <std::size_t N>
constexpr std::size_t write_decimal(std::array<char, N>& out, std::size_t end, std::uint64_t value) {
  do {
    out[--end] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

/// `not in MIN..=MAX` for an integer type, as static text.
template <class Int>
struct RangeText {
  static constexpr auto text = [] {
    using Limits = std::numeric_limits<Int>;
    std::array<char, 64> digits{};
    std::array<char, 64> out{};
    std::size_t size = 0;
    for (char c : std::string_view("not in ")) out[size++] = c;
    const auto append_number = [&](bool negative, std::uint64_t magnitude) {
      if (negative) out[size++] = '-';
      const std::size_t start = write_decimal(digits, digits.size(), magnitude);
      for (std::size_t i = start; i < digits.size(); ++i) out[size++] = digits[i];
    };
    if constexpr (Limits::is_signed) {
      append_number(true, std::uint64_t{0} - static_cast<std::uint64_t>(Limits::min()));
    } else {
      append_number(false, 0);
    }
    out[size++] = '.';
    out[size++] = '.';
    out[size++] = '=';
    append_number(false, static_cast<std::uint64_t>(Limits::max()));
    return std::pair{out, size};
  }();
  static constexpr std::string_view view{text.first.data(), text.second};
};

}  // namespace reading

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// A number as a bound holds it, and a value compared with one: a whole
/// number by its sign and magnitude, so that the least `int64_t` and the most
/// `uint64_t` are both exact, or a floating-point one. `None` is no bound.
struct Number {
  /// What it holds.
  enum class Kind : std::uint8_t { None, Whole, Floating };
  Kind kind = Kind::None;       ///< `None` for no number
  bool negative = false;        ///< Whole: below zero
  std::uint64_t magnitude = 0;  ///< Whole: its distance from zero
  double floating = 0;          ///< Floating: the number, held as a `double` whatever its type

  /// A whole number.
  template <Integer Int>
  [[nodiscard]] static constexpr Number of(Int value) {
    if constexpr (std::is_signed_v<Int>) {
      if (value < 0)
        return {Kind::Whole, true, std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
    }
    return {Kind::Whole, false, static_cast<std::uint64_t>(value)};
  }
  /// A floating-point number.
  template <std::floating_point Float>
  [[nodiscard]] static constexpr Number of(Float value) {
    return {.kind = Kind::Floating, .floating = static_cast<double>(value)};
  }
  /// Whether it is a number (a bound declared).
  [[nodiscard]] constexpr bool declared() const { return kind != Kind::None; }
  /// The same kind and value.
  friend constexpr bool operator==(const Number&, const Number&) = default;
};

/// Whether `a` is below `b`, both of one kind.
[[nodiscard]] constexpr bool below(const Number& a, const Number& b) {
  if (a.kind == Number::Kind::Floating) return a.floating < b.floating;
  if (a.negative != b.negative) return a.negative;
  return a.negative ? a.magnitude > b.magnitude : a.magnitude < b.magnitude;
}

/// Whether `number` lies from `least` to `most`, each unset for no bound.
[[nodiscard]] constexpr bool within(const Number& number, const Number& least, const Number& most) {
  return !(least.declared() && below(number, least)) && !(most.declared() && below(most, number));
}

/// How a value that is a number reads as one, for its bounds, and which
/// numbers its type holds, which bounds must lie within.
struct NumberReading {
  /// Reads `word` into `out`; false where it is no number of the type (its
  /// check refuses it). Constexpr, so that defaults are compared with the
  /// bounds while the tree compiles.
  bool (*read)(std::string_view word, Number& out) = nullptr;
  Number lowest{};   ///< the least number of the type
  Number highest{};  ///< and the most
  /// A floating-point type's: appends a number of the type in the fewest
  /// digits that read back as it in that type. The engine shows whole
  /// numbers itself; only a type that reads floating-point numbers sets
  /// this, so only a program with one links the conversion's tables.
  void (*append_floating)(std::string& out, double number) = nullptr;
};

/// What a value that is no number reads as: nothing (its bounds are unset).
/// A description points here rather than at nothing, so that whether it is a
/// number is read, not a pointer compared, where a tree is checked as it
/// compiles (GCC's sanitizers cannot compare an address with null there).
inline constexpr NumberReading no_number{};

/// What a value is: how a word is checked, whether a dash-led word may be one,
/// its possible values and what completion offers. The engine reads only these.
struct ValueDescription {
  bool flag = false;  ///< no value word: presence is the value, and `check` is not called
  /// Why `word` is not a value; constexpr, so that declared defaults are
  /// checked while the tree compiles.
  Refusal (*check)(std::string_view word) = reading::any;
  /// Whether `word`, which begins with `-`, is a value rather than an option
  /// (a negative number, where numbers may be negative).
  bool (*dash_value)(std::string_view word) = reading::never;
  std::span<const PossibleValue> possible_values{};  ///< a fixed set's values, for help, errors and completion
  ValueHint hint = ValueHint::Free;                  ///< what completion offers in its place
  const NumberReading* number = &no_number;          ///< numbers: how a word reads as one, for bounds

  /// Whether `word` is a number of the type outside `least` to `most` (each
  /// unset for no bound); false for a word of another form, which `check`
  /// refuses.
  [[nodiscard]] constexpr bool out_of_bounds(std::string_view word, const Number& least, const Number& most) const {
    if (!number->lowest.declared() || (!least.declared() && !most.declared())) return false;
    Number read{};
    if (number->read(word, read)) return !within(read, least, most);
    // A number of the type's form that the type cannot hold (a whole number
    // of too many digits, `1e400` for a double) lies outside bounds within
    // the type: the bounds tell the user more than the type's own range does.
    return number->lowest.kind == Number::Kind::Whole ? reading::whole_number(word) : !check(word).refused();
  }

  /// Whether `word`, which begins with `-`, is taken as a value here.
  [[nodiscard]] constexpr bool takes_dash_word(std::string_view word) const {
    return !flag && word.size() > 1 && word[0] == '-' && dash_value(word);
  }
};

/// Reads `word` as a decimal `Int` into `out`: digits only, and for a signed
/// type an optional leading `-`; no `+`, space or prefix.
template <Integer Int>
constexpr Refusal read_integer(std::string_view word, Int& out) {
  constexpr bool is_signed = std::numeric_limits<Int>::is_signed;
  constexpr std::string_view form = is_signed ? "expected a whole number of decimal digits, with an optional minus sign"
                                              : "expected a whole number of decimal digits, without sign";
  const bool negative = is_signed && word.starts_with('-');
  const std::string_view digits = negative ? word.substr(1) : word;
  if (digits.empty()) return Refusal::rejected(form);
  // The magnitude of the smallest value has no positive counterpart in Int:
  // count in unsigned arithmetic.
  const std::uint64_t limit = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(std::numeric_limits<Int>::min())
                                       : static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  std::uint64_t value = 0;
  bool too_large = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return Refusal::rejected(form);
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10) too_large = true;
    if (!too_large) value = value * 10 + digit;
  }
  if (too_large) return Refusal::rejected(reading::RangeText<Int>::view);
  out = negative ? static_cast<Int>(~value + 1) : static_cast<Int>(value);
  return Refusal::accepted();
}

/// Valid UTF-8, else InvalidText.
constexpr Refusal check_text(std::string_view word) {
  return is_valid_utf8(word) ? Refusal::accepted() : Refusal::not_text();
}

/// The descriptions of a grammar declared without the typed layer.
namespace values {

/// Valid UTF-8.
inline constexpr ValueDescription text{.check = check_text, .dash_value = reading::never};

/// Any bytes, the platform's native path form; completed as a file name.
inline constexpr ValueDescription path{
    .check = reading::any,
    .dash_value = reading::never,
    .hint = ValueHint::Path,
};

/// No value word: present gives true.
inline constexpr ValueDescription flag{.flag = true, .check = check_text, .dash_value = reading::never};

/// `Int` read as a number, for bounds.
template <class Int>
inline constexpr NumberReading integer_number{
    .read =
        [](std::string_view word, Number& out) {
          Int value{};
          if (read_integer(word, value).refused()) return false;
          out = Number::of(value);
          return true;
        },
    .lowest = Number::of(std::numeric_limits<Int>::min()),
    .highest = Number::of(std::numeric_limits<Int>::max()),
};

/// A decimal number of `Int`'s range; a signed one takes `-3` as a value.
template <class Int>
inline constexpr ValueDescription integer{
    .check =
        [](std::string_view word) {
          Int value{};
          return read_integer(word, value);
        },
    .dash_value = std::numeric_limits<Int>::is_signed ? reading::negative_number : reading::never,
    .number = &integer_number<Int>,
};

}  // namespace values

}  // namespace vesk::argparse
