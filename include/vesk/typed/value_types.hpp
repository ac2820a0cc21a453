/// @file
/// The C++ types a record's fields may have. A field is a flag (`bool`), a
/// value, an optional value (`std::optional<T>`) or a list of values
/// (`std::vector<T>`), and each value type is described once, by a
/// description that says how a word becomes the value or is refused, whether
/// a word that begins with `-` may be one, what completion offers, and how the
/// value is rendered:
///
///   struct Percent { std::uint8_t value = 0; };
///   struct PercentValue {
///     static constexpr vesk::typed::Refusal read(std::string_view word, Percent& out) {
///       if (!word.ends_with('%')) return vesk::typed::Refusal::rejected("expected a percentage, such as 40%");
///       return vesk::typed::read_integer(word.substr(0, word.size() - 1), out.value);
///     }
///     static constexpr bool dash_value(std::string_view) { return false; }
///     static constexpr vesk::typed::ValueHint completion = vesk::typed::ValueHint::Free;
///     static void render(std::string& out, const Percent& p) { ... }
///   };
///   PercentValue vesk_value_type(vesk::typed::ValueTag<Percent>);  // beside Percent
///
/// The description is found by argument-dependent lookup, so a program
/// declares it in its own namespace. Described here: every standard integer
/// type, `float` and `double`, `std::string`, `Path`, `std::filesystem::path`,
/// and enumerations given their names (`FixedSet`).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/argparse/values.hpp>

namespace vesk::typed {

using argparse::Number;
using argparse::PossibleValue;
using argparse::read_integer;
using argparse::Refusal;
using argparse::ValueHint;

/// A file-system path exactly as given on the command line, in the platform's
/// native form: on POSIX any bytes, not necessarily valid text. Kept apart from
/// std::filesystem::path so that parsing does not link the filesystem library.
struct Path {
  std::string native{};  ///< the bytes as given
  /// The same path for the filesystem library: the bytes as they are on
  /// POSIX, read as UTF-8 on Windows (as words are handed on there), not in
  /// the code page.
  [[nodiscard]] std::filesystem::path to_filesystem_path() const;
  /// The same bytes.
  bool operator==(const Path&) const = default;
};

/// Renderings of values: text between double quotes, escaped so that it stays
/// on one line and shows every character a reader could not otherwise see
/// (bytes that are not UTF-8 as `\\xNN`).
void append_quoted(std::string& out, std::string_view text);
/// @{
/// Numbers in decimal; floating-point numbers in their shortest form that
/// reads back the same, with a `.0` where that form is whole (`2.0`).
void append_decimal(std::string& out, std::uint64_t number);
void append_decimal(std::string& out, std::int64_t number);
void append_decimal(std::string& out, double number);
void append_decimal(std::string& out, float number);
/// @}

/// @{
/// Reading floating-point numbers: the whole word, finite.
Refusal read_floating(std::string_view word, double& out);
Refusal read_floating(std::string_view word, float& out);
/// @}

/// What argument-dependent lookup finds the description of `T` by:
/// `vesk_value_type(ValueTag<T>)`, declared (not defined) beside `T`.
template <class T>
struct ValueTag {};

/// Integers of type `Int`: decimal digits, in range, with a minus where the
/// type is signed.
template <class Int>
struct IntegerValue {
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
  static constexpr Refusal read(std::string_view word, Int& out) { return read_integer(word, out); }
  /// A negative number, where the type has them.
  static constexpr bool dash_value(std::string_view word) {
    return std::is_signed_v<Int> && argparse::reading::negative_number(word);
  }
  static constexpr ValueHint completion = ValueHint::Free;
  static void render(std::string& out, Int value) {
    if constexpr (std::is_signed_v<Int>) {
      append_decimal(out, static_cast<std::int64_t>(value));
    } else {
      append_decimal(out, static_cast<std::uint64_t>(value));
    }
  }
  /// @}
};

template <class T>
concept StandardInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

/// Every standard integer type is read by `IntegerValue`.
template <StandardInteger Int>
IntegerValue<Int> vesk_value_type(ValueTag<Int>);

/// A decimal number, `-1.5`, `2`, `6.02e23`; no `+`, hexadecimal, infinity or
/// NaN.
template <std::floating_point Float>
struct FloatingValue {
  /// The form alone, which a constant expression can check; whether the
  /// number fits is told when it is read.
  static constexpr Refusal check(std::string_view word) {
    std::size_t at = word.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; at < word.size() && word[at] != 'e' && word[at] != 'E'; ++at) {
      if (word[at] == '.' && !point) {
        point = true;
      } else if (word[at] >= '0' && word[at] <= '9') {
        ++digits;
      } else {
        return Refusal::rejected(form);
      }
    }
    if (digits == 0) return Refusal::rejected(form);
    if (at == word.size()) return {};
    ++at;  // the exponent: an optional sign and digits
    if (at < word.size() && (word[at] == '-' || word[at] == '+')) ++at;
    if (at == word.size()) return Refusal::rejected(form);
    for (; at < word.size(); ++at)
      if (word[at] < '0' || word[at] > '9') return Refusal::rejected(form);
    return {};
  }
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
  static Refusal read(std::string_view word, Float& out) {
    const Refusal form_refusal = check(word);
    return form_refusal.refused() ? form_refusal : read_floating(word, out);
  }
  static constexpr bool dash_value(std::string_view word) { return !check(word).refused(); }
  static constexpr ValueHint completion = ValueHint::Free;
  static void render(std::string& out, Float value) { append_decimal(out, value); }
  /// @}

  /// What a refused word is told.
  static constexpr std::string_view form = "expected a decimal number";
};

template <class T>
concept StandardFloating = std::is_same_v<T, double> || std::is_same_v<T, float>;

/// `double` and `float` are read by `FloatingValue`.
template <StandardFloating Float>
FloatingValue<Float> vesk_value_type(ValueTag<Float>);

/// Valid UTF-8.
struct TextValue {
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
  static constexpr Refusal check(std::string_view word) { return argparse::check_text(word); }
  static Refusal read(std::string_view word, std::string& out) {
    const Refusal refusal = check(word);
    if (!refusal.refused()) out.assign(word);
    return refusal;
  }
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }
  static constexpr ValueHint completion = ValueHint::Free;
  static void render(std::string& out, const std::string& text) { append_quoted(out, text); }
  /// @}
};
/// `std::string` is read by `TextValue`.
TextValue vesk_value_type(ValueTag<std::string>);

/// Any bytes; completed as a file name.
struct PathValue {
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
  static constexpr Refusal check(std::string_view /*word*/) { return {}; }
  static Refusal read(std::string_view word, Path& out) {
    out.native.assign(word);
    return {};
  }
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }
  static constexpr ValueHint completion = ValueHint::Path;
  static void render(std::string& out, const Path& path) { append_quoted(out, path.native); }
  /// @}
};
/// `Path` is read by `PathValue`.
PathValue vesk_value_type(ValueTag<Path>);

/// A std::filesystem::path from the word: its bytes on POSIX, its UTF-8 on
/// Windows (where the front end hands words on in UTF-8), a lone surrogate
/// kept as the command line held it.
struct FilesystemPathValue {
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
#ifdef _WIN32
  // A Windows name is UTF-16: bytes that name none are not text, whether
  // only checked (for a tip) or read.
  static constexpr Refusal check(std::string_view word) {
    return argparse::is_wtf8(word) ? Refusal{} : Refusal::not_text();
  }
#else
  static constexpr Refusal check(std::string_view /*word*/) { return {}; }
#endif
  static Refusal read(std::string_view word, std::filesystem::path& out);
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }
  static constexpr ValueHint completion = ValueHint::Path;
  static void render(std::string& out, const std::filesystem::path& path);
  /// @}
};
/// `std::filesystem::path` is read by `FilesystemPathValue`.
FilesystemPathValue vesk_value_type(ValueTag<std::filesystem::path>);

/// One value of a fixed set: its name on the command line, its value, and
/// what it means (shown by help and completion).
template <class Enum>
struct Named {
  std::string_view name{};  ///< as typed on the command line
  Enum value{};             ///< what it reads as
  std::string_view help{};  ///< what it means
};

/// A fixed set of named values, from an array of `Named` with static storage:
///
///   enum class Color { Auto, Always, Never };
///   inline constexpr vesk::typed::Named<Color> color_names[] = {
///       {"auto", Color::Auto, "Colour on a terminal"}, {"always", Color::Always}, {"never", Color::Never}};
///   vesk::typed::FixedSet<color_names> vesk_value_type(vesk::typed::ValueTag<Color>);
///
/// A word outside the set is refused as not allowed, with the possible values
/// and the nearest name; help lists them and completion offers them.
template <const auto& Names>
struct FixedSet {
  using Enum = std::remove_cvref_t<decltype(Names[0].value)>;  ///< the type of the values

  /// @cond INTERNAL
  static constexpr std::array<PossibleValue, std::size(Names)> possible = [] {
    std::array<PossibleValue, std::size(Names)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {Names[i].name, Names[i].help};
    return out;
  }();
  /// @endcond
  /// @{
  /// A part of the description: see `ValueTypeOf` for what each part does.
  static constexpr std::span<const PossibleValue> possible_values = possible;
  static constexpr Refusal read(std::string_view word, Enum& out) {
    for (const auto& named : Names) {
      if (named.name == word) {
        out = named.value;
        return {};
      }
    }
    return Refusal::not_allowed();
  }
  static constexpr bool dash_value(std::string_view word) {
    // A name that begins with `-` is a value, not an option.
    for (const auto& named : Names)
      if (named.name == word) return true;
    return false;
  }
  static constexpr ValueHint completion = ValueHint::Names;
  static void render(std::string& out, Enum value) {
    for (const auto& named : Names) {
      if (named.value == value) {
        out += named.name;
        return;
      }
    }
    out += "?";  // a value the set does not name: no word reads as it
  }
  /// @}
};

template <class T>
concept HasValueType = requires {
  vesk_value_type(ValueTag<T>{});
};

/// The description of `T`.
template <HasValueType T>
using ValueTypeOf = decltype(vesk_value_type(ValueTag<T>{}));

/// The parts of a description `D` of `T`.
namespace parts {
template <class D, class T>
concept Reads = requires(std::string_view word, T& value) {
  { D::read(word, value) } -> std::same_as<Refusal>;
};
template <class D>
concept TellsDashValues = requires(std::string_view word) {
  { D::dash_value(word) } -> std::same_as<bool>;
};
template <class D>
concept TellsCompletion = requires {
  { D::completion } -> std::convertible_to<ValueHint>;
};
template <class D, class T>
concept Renders = requires(std::string& out, const T& value) {
  D::render(out, value);
};
}  // namespace parts

/// Whether the description of `T` has every part; `value_type_is_complete`
/// says which one is missing.
template <class T>
concept CompleteValueType = HasValueType<T> && std::default_initializable<T> && parts::Reads<ValueTypeOf<T>, T> &&
    parts::TellsDashValues<ValueTypeOf<T>> && parts::TellsCompletion<ValueTypeOf<T>> &&
    parts::Renders<ValueTypeOf<T>, T>;

/// Stops the build with one message naming what the description of `T`
/// lacks; the compiler names `T` with it.
template <class T>
constexpr bool value_type_is_complete() {
  if constexpr (!HasValueType<T>) {
    static_assert(HasValueType<T>,
                  "no value type describes this type: declare `vesk_value_type(vesk::typed::ValueTag<T>)` beside it");
  } else {
    using D = ValueTypeOf<T>;
    static_assert(std::default_initializable<T>, "a value type must be default-constructible");
    static_assert(parts::Reads<D, T>,
                  "a value type's description needs `static Refusal read(std::string_view word, T& out)`");
    static_assert(parts::TellsDashValues<D>,
                  "a value type's description needs `static constexpr bool dash_value(std::string_view word)`");
    static_assert(parts::TellsCompletion<D>,
                  "a value type's description needs `static constexpr ValueHint completion`");
    static_assert(parts::Renders<D, T>,
                  "a value type's description needs `static void render(std::string& out, const T& value)`");
  }
  return true;  // a part missing has stopped the build above, with its own message
}

namespace describing {

/// Why `word` is not a `T`, without keeping the value: the description's own
/// `check` where it has one (it is a constant expression, for defaults
/// checked while the tree compiles), else reading into a scratch value.
template <CompleteValueType T>
constexpr Refusal check(std::string_view word) {
  using D = ValueTypeOf<T>;
  if constexpr (requires {
                  { D::check(word) } -> std::same_as<Refusal>;
                }) {
    return D::check(word);
  } else {
    T scratch{};
    return D::read(word, scratch);
  }
}

/// The value name the type gives, shown where the field gives none; empty
/// for the name from the field's identifier.
template <CompleteValueType T>
constexpr std::string_view value_name() {
  if constexpr (requires { std::string_view(ValueTypeOf<T>::value_name); }) {
    return ValueTypeOf<T>::value_name;
  } else {
    return {};
  }
}

template <CompleteValueType T>
constexpr std::span<const PossibleValue> possible_values() {
  if constexpr (requires { std::span<const PossibleValue>(ValueTypeOf<T>::possible_values); }) {
    return ValueTypeOf<T>::possible_values;
  } else {
    return {};
  }
}

/// `word`, whose form is checked, read as a constant expression can: exact
/// where its digits fit 53 bits and its power of ten is at most 22 either
/// way (a default, say `0.25`), else within a few units of the last place.
constexpr double constant_floating(std::string_view word) {
  const bool negative = word.starts_with('-');
  std::uint64_t mantissa = 0;
  int exponent = 0;
  std::size_t at = negative ? 1 : 0;
  bool point = false;
  for (; at < word.size() && word[at] != 'e' && word[at] != 'E'; ++at) {
    if (word[at] == '.') {
      point = true;
    } else if (mantissa < UINT64_MAX / 10) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(word[at] - '0');
      exponent -= point ? 1 : 0;
    } else {
      exponent += point ? 0 : 1;  // a digit beyond what the mantissa holds
    }
  }
  if (at < word.size()) {
    const bool below = word[++at] == '-';
    at += word[at] == '-' || word[at] == '+' ? 1U : 0U;
    int given = 0;
    for (; at < word.size(); ++at) given = given < 10000 ? given * 10 + (word[at] - '0') : given;
    exponent += below ? -given : given;
  }
  double power = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent) && power <= std::numeric_limits<double>::max(); ++i)
    power *= 10;
  const double magnitude = exponent < 0 ? static_cast<double>(mantissa) / power : static_cast<double>(mantissa) * power;
  return negative ? -magnitude : magnitude;
}

/// Reads `word` as a `T`, a number, by its description, for its bounds.
template <class T>
constexpr bool read_number(std::string_view word, argparse::Number& out) {
  T value{};
  if constexpr (StandardFloating<T>) {
    if (std::is_constant_evaluated()) {
      if (FloatingValue<T>::check(word).refused()) return false;
      out = argparse::Number::of(static_cast<T>(constant_floating(word)));
      return true;
    }
  }
  if (ValueTypeOf<T>::read(word, value).refused()) return false;
  out = argparse::Number::of(value);
  return true;
}

/// Appends `number`, a `T`'s, as the type shows it: in `T`'s own unit, so
/// that a `float` shows as the `float` it is (`0.1`, not its double).
template <StandardFloating T>
void append_floating(std::string& out, double number) {
  append_decimal(out, static_cast<T>(number));
}

/// How a `T`'s bounds are shown: floating-point ones by the type, whole ones
/// by the engine.
template <class T>
constexpr auto floating_shown_by() -> void (*)(std::string&, double) {
  if constexpr (StandardFloating<T>) {
    return append_floating<T>;
  } else {
    return nullptr;
  }
}

template <class T>
inline constexpr argparse::NumberReading number_reading{
    .read = read_number<T>,
    .lowest = argparse::Number::of(std::numeric_limits<T>::lowest()),
    .highest = argparse::Number::of(std::numeric_limits<T>::max()),
    .append_floating = floating_shown_by<T>(),
};

/// How a `T` reads as a number: for the standard numbers; `no_number` for others.
template <class T>
constexpr const argparse::NumberReading* number_reading_of() {
  if constexpr (StandardInteger<T> || StandardFloating<T>) {
    return &number_reading<T>;
  } else {
    return &argparse::no_number;
  }
}

}  // namespace describing

/// The engine's view of `T`'s description.
template <CompleteValueType T>
inline constexpr argparse::ValueDescription description_of{
    .check = [](std::string_view word) { return describing::check<T>(word); },
    .dash_value = [](std::string_view word) { return ValueTypeOf<T>::dash_value(word); },
    .possible_values = describing::possible_values<T>(),
    .hint = ValueTypeOf<T>::completion,
    .number = describing::number_reading_of<T>(),
};

/// A value of a fixed number of words, one per element, each read by its own
/// type's description: `std::pair<A, B>`, `std::array<T, N>` and
/// `std::tuple<Ts...>`, rendered as `(a, b)`, `[a, b]` and `(a, b, c)`.
template <class T>
struct FixedSize {
  static constexpr bool is_fixed_size = false;  ///< not a value of several words
  static constexpr std::size_t words = 1;       ///< one word a value
};

/// @cond INTERNAL
template <class... Elements>
struct FixedSizeOf {
  static constexpr bool is_fixed_size = true;
  static constexpr std::size_t words = sizeof...(Elements);
  static constexpr char open = '(';
  static constexpr char close = ')';
  /// Whether every element's type has a whole description; stops the build
  /// with the message of the first that lacks a part.
  static constexpr bool sound() { return (value_type_is_complete<Elements>() && ...); }
};
template <class A, class B>
struct FixedSize<std::pair<A, B>> : FixedSizeOf<A, B> {};
template <class... Ts>
struct FixedSize<std::tuple<Ts...>> : FixedSizeOf<Ts...> {};
template <class T, std::size_t N>
struct FixedSize<std::array<T, N>> : FixedSizeOf<T> {
  static constexpr std::size_t words = N;
  static constexpr char open = '[';
  static constexpr char close = ']';
};
/// @endcond

template <class T>
concept FixedSizeValue = FixedSize<T>::is_fixed_size;

namespace describing {

template <FixedSizeValue T, std::size_t... I>
constexpr bool elements_complete(std::index_sequence<I...> /*each*/) {
  return (CompleteValueType<std::tuple_element_t<I, T>> && ...);
}

/// Whether every element of `T` has a whole description.
template <FixedSizeValue T>
inline constexpr bool complete_elements = elements_complete<T>(std::make_index_sequence<FixedSize<T>::words>{});

/// The engine's view of each element of `T`, in order.
template <FixedSizeValue T>
inline constexpr auto element_descriptions = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<const argparse::ValueDescription*, sizeof...(I)>{&description_of<std::tuple_element_t<I, T>>...};
}
(std::make_index_sequence<FixedSize<T>::words>{});

/// Reads `word` into element `nth` of `value`.
template <FixedSizeValue T>
Refusal read_element(std::string_view word, std::size_t nth, T& value) {
  using Read = Refusal (*)(std::string_view, T&);
  static constexpr auto reads = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Read, sizeof...(I)>{[](std::string_view w, T& out) {
      return ValueTypeOf<std::tuple_element_t<I, T>>::read(w, std::get<I>(out));
    }...};
  }
  (std::make_index_sequence<FixedSize<T>::words>{});
  return nth < reads.size() ? reads[nth](word, value) : Refusal::rejected("expected no more values");
}

}  // namespace describing

/// Renders a value of type `T`: as its description renders it, or a value
/// of several words element by element.
template <class T>
void render_typed(std::string& out, const T& value) {
  if constexpr (FixedSizeValue<T>) {
    out += FixedSize<T>::open;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((out += I == 0 ? "" : ", ", render_typed(out, std::get<I>(value))), ...);
    }
    (std::make_index_sequence<FixedSize<T>::words>{});
    out += FixedSize<T>::close;
  } else {
    ValueTypeOf<T>::render(out, value);
  }
}

/// How a field holds its values: a flag, one value, an optional one or a
/// list; `Value` is the value type.
template <class Field>
struct FieldShape {
  using Value = Field;                                                     ///< the value type
  static constexpr argparse::Action action = argparse::Action::StoreOnce;  ///< what giving it does
  static constexpr bool required = true;                                   ///< whether a line needs it
};

/// @cond INTERNAL

template <>
struct FieldShape<bool> {
  using Value = bool;
  static constexpr argparse::Action action = argparse::Action::SetTrue;
  static constexpr bool required = false;
};

template <class T>
struct FieldShape<std::optional<T>> {
  using Value = T;
  static constexpr argparse::Action action = argparse::Action::StoreOnce;
  static constexpr bool required = false;
};

template <class T, class Allocator>
struct FieldShape<std::vector<T, Allocator>> {
  using Value = T;
  static constexpr argparse::Action action = argparse::Action::Append;
  static constexpr bool required = false;
};

/// @endcond

/// Whether a field of type `Field` is a flag.
template <class Field>
inline constexpr bool is_flag_field = std::is_same_v<Field, bool>;

/// Stops the build with one message where `Field`'s value type lacks its
/// description or a part of it.
template <class Field>
constexpr bool field_type_is_sound() {
  using Value = typename FieldShape<Field>::Value;
  if constexpr (is_flag_field<Field>) {
    return true;
  } else if constexpr (FixedSizeValue<Value>) {
    static_assert(FixedSize<Value>::words > 0 && FixedSize<Value>::words <= UINT8_MAX,
                  "a value of several words has from 1 to 255 of them");
    return FixedSize<Value>::sound();
  } else {
    return value_type_is_complete<Value>();
  }
}

/// The engine's view of a field's values.
template <class Field>
constexpr const argparse::ValueDescription* field_description() {
  using Value = typename FieldShape<Field>::Value;
  if constexpr (is_flag_field<Field>) {
    return &argparse::values::flag;
  } else if constexpr (FixedSizeValue<Value>) {
    if constexpr (describing::complete_elements<Value>) {
      return describing::element_descriptions<Value>[0];
    } else {
      return &argparse::values::text;  // not reached in a build: the field's checks stop it
    }
  } else if constexpr (CompleteValueType<Value>) {
    return &description_of<Value>;
  } else {
    return &argparse::values::text;  // not reached in a build: the field's checks stop it
  }
}

/// Whether a field's values are of several words each.
template <class Field>
inline constexpr bool is_fixed_size_field = !is_flag_field<Field> && FixedSizeValue<typename FieldShape<Field>::Value>;

/// The engine's view of each word of one of a field's values where they are
/// several; none otherwise.
template <class Field>
constexpr std::span<const argparse::ValueDescription* const> field_value_types() {
  if constexpr (is_fixed_size_field<Field>) {
    if constexpr (describing::complete_elements<typename FieldShape<Field>::Value>)
      return describing::element_descriptions<typename FieldShape<Field>::Value>;
  }
  return {};
}

/// The value name a field's type gives (see describing::value_name).
template <class Field>
constexpr std::string_view field_value_name() {
  if constexpr (is_flag_field<Field> || !CompleteValueType<typename FieldShape<Field>::Value>) {
    return {};
  } else {
    return describing::value_name<typename FieldShape<Field>::Value>();
  }
}

/// Renders a field: a flag as `true` or `false`, an optional value as `None`
/// or `Some(value)`, a list as `[a, b]`, a value as `render_typed` does.
template <class Field>
void render_field(std::string& out, const Field& field) {
  if constexpr (is_flag_field<Field>) {
    out += field ? "true" : "false";
  } else if constexpr (std::is_same_v<Field, std::optional<typename FieldShape<Field>::Value>>) {
    if (!field) {
      out += "None";
      return;
    }
    out += "Some(";
    render_typed(out, *field);
    out += ')';
  } else if constexpr (FieldShape<Field>::action == argparse::Action::Append) {
    out += '[';
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (i > 0) out += ", ";
      render_typed(out, field[i]);
    }
    out += ']';
  } else {
    render_typed(out, field);
  }
}

}  // namespace vesk::typed
