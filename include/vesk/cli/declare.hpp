// The declaration vocabulary of the grammar: a command is declared once, as a
// record type plus a `Declaration<Record>` naming its texts and describing
// each field. The command tree (constant data), the conversion of matches
// into records and the rendering are all derived from these declarations.
//
// Names follow fixed rules and are computed at compile time: argument
// identifier = field name, long option = field name in kebab case, value
// name = field name in upper case, command name = variant name in kebab case.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/argparse/model.hpp>
#include <vesk/cli/records.hpp>

namespace vesk::cli::declare {

// A string usable as a template argument, so derived names get static storage.
template <std::size_t N>
struct FixedString {
  std::array<char, N> chars{};
  constexpr FixedString() = default;
  constexpr FixedString(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    std::copy_n(text, N, chars.begin());
  }
  [[nodiscard]] constexpr std::string_view view() const { return {chars.data(), N - 1}; }
};

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `SessionResume` and `session_resume` both become `session-resume`.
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

template <FixedString Name>
inline constexpr auto kebab_case = make_kebab<Name>();
template <FixedString Name>
inline constexpr auto upper_case = make_upper<Name>();

// A constant list of names, for aliases and conflicts.
template <FixedString... Names>
inline constexpr std::array<std::string_view, sizeof...(Names)> name_list{Names.view()...};

// How a record field's C++ type maps onto the parser's kinds.
template <class T>
struct FieldKind;
template <>
struct FieldKind<std::string> {
  static constexpr auto kind = argparse::ValueKind::Text;
  static constexpr auto action = argparse::Action::StoreOnce;
  static constexpr bool required = true;
};
template <>
struct FieldKind<std::uint64_t> : FieldKind<std::string> {
  static constexpr auto kind = argparse::ValueKind::U64;
};
template <>
struct FieldKind<std::uint32_t> : FieldKind<std::string> {
  static constexpr auto kind = argparse::ValueKind::U32;
};
template <>
struct FieldKind<Path> : FieldKind<std::string> {
  static constexpr auto kind = argparse::ValueKind::Path;
};
template <class T>
struct FieldKind<std::optional<T>> : FieldKind<T> {
  static constexpr bool required = false;
};
template <>
struct FieldKind<bool> {
  static constexpr auto kind = argparse::ValueKind::Flag;
  static constexpr auto action = argparse::Action::SetTrue;
  static constexpr bool required = false;
};
template <>
struct FieldKind<std::vector<std::string>> {
  static constexpr auto kind = argparse::ValueKind::Text;
  static constexpr auto action = argparse::Action::Append;
  static constexpr bool required = false;
};

template <class>
struct MemberTraits;
template <class Record, class Type>
struct MemberTraits<Type Record::*> {
  using type = Type;
};

// One field of a record that is an argument. Built with the chained setters
// below; the identifier, option name, value name and kind follow from the
// field itself.
template <FixedString Name, auto Member>
struct Arg {
  using Type = typename MemberTraits<decltype(Member)>::type;
  static constexpr std::string_view id = Name.view();
  static constexpr auto member = Member;
  static constexpr bool is_subcommands = false;

  bool is_option = false;
  char short_name = 0;
  std::string_view help_text{};
  std::string_view default_text{};
  bool has_default = false;
  bool is_trailing = false;
  std::span<const std::string_view> conflicts{};

  [[nodiscard]] constexpr Arg long_option() const {
    Arg copy = *this;
    copy.is_option = true;
    return copy;
  }
  [[nodiscard]] constexpr Arg short_option(char letter) const {
    Arg copy = long_option();
    copy.short_name = letter;
    return copy;
  }
  [[nodiscard]] constexpr Arg help(std::string_view text) const {
    Arg copy = *this;
    copy.help_text = text;
    return copy;
  }
  [[nodiscard]] constexpr Arg default_value(std::string_view text) const {
    Arg copy = *this;
    copy.default_text = text;
    copy.has_default = true;
    return copy;
  }
  // A positional list that, once it holds a word, takes every later word.
  [[nodiscard]] constexpr Arg trailing() const {
    Arg copy = *this;
    copy.is_trailing = true;
    return copy;
  }
  [[nodiscard]] constexpr Arg conflicts_with(std::span<const std::string_view> ids) const {
    Arg copy = *this;
    copy.conflicts = ids;
    return copy;
  }

  [[nodiscard]] constexpr argparse::ArgSpec arg_spec() const {
    using Kind = FieldKind<Type>;
    return argparse::ArgSpec{
        .id = id,
        .value_name = upper_case<Name>.view(),
        .long_name = is_option ? kebab_case<Name>.view() : std::string_view{},
        .short_name = short_name,
        .help = help_text,
        .default_value = default_text,
        .has_default = has_default,
        .kind = Kind::kind,
        .action = Kind::action,
        .required = Kind::required && !has_default,
        .trailing = is_trailing,
        .conflicts_with = conflicts,
    };
  }
};

// The field of a record that holds a nested command set: its alternatives
// become the command's subcommands.
template <FixedString Name, auto Member>
struct Subcommands {
  using Type = typename MemberTraits<decltype(Member)>::type;
  static constexpr std::string_view id = Name.view();
  static constexpr auto member = Member;
  static constexpr bool is_subcommands = true;
};

// Texts and settings of one command. `name` overrides the computed name.
struct CommandText {
  std::string_view about{};
  bool hidden = false;
  std::span<const std::string_view> aliases{};
  std::string_view name{};
};

// Specialised once per record, in grammar.hpp.
template <class Record>
struct Declaration;

// `commands::SessionResume` gives `SessionResume`.
template <FixedString Qualified>
constexpr auto make_unqualified() {
  constexpr std::string_view name = Qualified.view();
  constexpr std::size_t colon = name.rfind(':');
  constexpr std::string_view tail = colon == std::string_view::npos ? name : name.substr(colon + 1);
  FixedString<tail.size() + 1> out;
  std::copy(tail.begin(), tail.end(), out.chars.begin());
  return out;
}

// Base of every declaration: the record's own name is the variant's name,
// from which the command's name is computed.
template <FixedString Qualified>
struct Variant {
  static constexpr auto unqualified = make_unqualified<Qualified>();
  static constexpr std::string_view variant_name = unqualified.view();
  static constexpr std::string_view kebab_name = kebab_case<unqualified>.view();
};

}  // namespace vesk::cli::declare

// `VESK_ARG(Send, reply_to)` declares field `reply_to` of `Send`; the name is
// written once and used both as the member and as the identifier.
#define VESK_ARG(Record, field) \
  ::vesk::cli::declare::Arg<#field, &Record::field> {}
#define VESK_SUBCOMMANDS(Record, field) \
  ::vesk::cli::declare::Subcommands<#field, &Record::field> {}
#define VESK_DECLARE(Record) \
  template <>                \
  struct Declaration<Record> : Variant<#Record>
