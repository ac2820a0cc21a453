/// @file
/// The one-line diagnostic form of records: `Ring { target: "t", from: None }`,
/// a nested command set shown as its record, each value as its type renders.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/typed/declare.hpp>
#include <vesk/typed/value_types.hpp>

namespace vesk::typed {

template <class Record>
void render(std::string& out, const Record& record);

/// Appends the text form of the record a command set holds.
template <class... Records>
void render(std::string& out, const std::variant<Records...>& set) {
  std::visit([&](const auto& record) { render(out, record); }, set);
}

/// A field's value: by its type, or a command set as its record.
template <class T>
void render_value(std::string& out, const T& value) {
  if constexpr (CommandSet<T>::value && CommandSet<T>::optional) {
    if (!value) {
      out += "None";
      return;
    }
    out += "Some(";
    render(out, *value);
    out += ')';
  } else if constexpr (CommandSet<T>::value) {
    render(out, value);
  } else {
    render_field(out, value);
  }
}

/// `Name { field: value, ... }`, fields in declaration order; `Name` alone
/// for a record without fields.
template <class Record>
void render(std::string& out, const Record& record) {
  out += DeclarationOf<Record>::variant_name;
  if constexpr (field_count < Record >> 0 && !declares_unknown_field<Record>) {
    out += " { ";
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      const auto field = [&]<class Field>(std::type_identity<Field>, bool first) {
        if (!first) out += ", ";
        out += Field::id;
        out += ": ";
        render_value(out, record.*Field::member);
      };
      (field(std::type_identity<FieldAt<Record, I>>{}, I == 0), ...);
    }
    (std::make_index_sequence<field_count<Record>>{});
    out += " }";
  }
}

/// The one-line text form of `record`: `Hello { name: "bob", times: None }`.
template <class Record>
[[nodiscard]] std::string to_string(const Record& record) {
  std::string out;
  render(out, record);
  return out;
}

}  // namespace vesk::typed
