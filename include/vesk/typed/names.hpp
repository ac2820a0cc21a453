/// @file
/// Names computed at compile time from identifiers: `session_resume` and
/// `SessionResume` give the long option or command name `session-resume`,
/// and `session_id` the value name `SESSION_ID`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vesk::typed {

/// A string usable as a template argument, so derived names get static storage.
template <std::size_t N>
struct FixedString {
  std::array<char, N> chars{};  ///< the text and its terminating NUL
  /// An empty text.
  constexpr FixedString() = default;
  /// A copy of the literal `text`.
  constexpr FixedString(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    std::copy_n(text, N, chars.begin());
  }
  /// The text.
  [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), N - 1}; }
};

namespace naming {

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr std::size_t kebab_length(std::string_view name) {
  std::size_t length = name.size();
  for (std::size_t i = 1; i < name.size(); ++i)
    if (is_upper(name[i])) ++length;
  return length;
}

template <FixedString Name>
constexpr auto make_kebab() {
  constexpr std::string_view name = Name.view();
  FixedString<kebab_length(name) + 1> out;
  std::size_t at = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && is_upper(name[i])) out.chars[at++] = '-';
    out.chars[at++] = name[i] == '_' ? '-' : lower(name[i]);
  }
  return out;
}

template <FixedString Name>
constexpr auto make_upper() {
  FixedString<Name.view().size() + 1> out;
  std::transform(Name.view().begin(), Name.view().end(), out.chars.begin(), upper);
  return out;
}

/// `commands::SessionResume` gives `SessionResume`.
template <FixedString Qualified>
constexpr auto make_unqualified() {
  constexpr std::string_view name = Qualified.view();
  constexpr std::size_t colon = name.rfind(':');
  constexpr std::string_view tail = colon == std::string_view::npos ? name : name.substr(colon + 1);
  FixedString<tail.size() + 1> out;
  std::copy(tail.begin(), tail.end(), out.chars.begin());
  return out;
}

}  // namespace naming

/// `reply-to` for `reply_to`, `session-resume` for `SessionResume`.
template <FixedString Name>
inline constexpr auto kebab_case = naming::make_kebab<Name>();
/// `REPLY_TO` for `reply_to`.
template <FixedString Name>
inline constexpr auto upper_case = naming::make_upper<Name>();
/// `Start` for `live_commands::Start`.
template <FixedString Qualified>
inline constexpr auto unqualified = naming::make_unqualified<Qualified>();

/// A view of all of `items`. Made from its first element and its size, the
/// view's constructor is compiled once per element type, not once per size
/// with the checks of a range.
template <class T, std::size_t N>
constexpr std::span<const T> whole(const std::array<T, N>& items) {
  return std::span<const T>(items.data(), N);
}
/// A view of all of a constant array.
template <class T, std::size_t N>
constexpr std::span<const T> whole(const T (&items)[N]) {
  return std::span<const T>(static_cast<const T*>(items), N);
}

/// @cond INTERNAL
template <FixedString... Names>
inline constexpr std::array<std::string_view, sizeof...(Names)> names_of{Names.view()...};
/// @endcond

/// A constant list of names, for aliases and conflicts.
template <FixedString... Names>
inline constexpr std::span<const std::string_view> name_list = whole(names_of<Names...>);

}  // namespace vesk::typed
