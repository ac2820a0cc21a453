// The C++ types a record's fields may have, each described once: the kind of
// value the engine reads for it (value_kinds.hpp says how), how often it may
// be given, whether it is required, how a matched value becomes the field,
// and how the field is rendered. A field of a type not described here does
// not compile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/model.hpp>

namespace vesk::typed {

// A file-system path exactly as given on the command line, in the platform's
// native form: on POSIX any bytes, not necessarily valid text. Kept apart from
// std::filesystem::path so that parsing does not link the filesystem library.
struct Path {
  std::string native{};
  [[nodiscard]] std::filesystem::path to_filesystem_path() const { return native; }
  bool operator==(const Path&) const = default;
};

// Renderings of values: text between double quotes, escaped so that it stays
// on one line and shows every character a reader could not otherwise see
// (bytes that are not UTF-8 as \xNN); numbers in decimal.
void append_quoted(std::string& out, std::string_view text);
void append_decimal(std::string& out, std::uint64_t number);
void append_decimal(std::string& out, std::int64_t number);

template <class T>
struct ValueType;

template <>
struct ValueType<std::string> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::Text;
  static constexpr argparse::Action action = argparse::Action::StoreOnce;
  static constexpr bool required = true;
  static std::string from(const argparse::Value& value) { return std::string(value.text); }
  static void render(std::string& out, const std::string& text) { append_quoted(out, text); }
};

template <>
struct ValueType<std::uint64_t> : ValueType<std::string> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::U64;
  static std::uint64_t from(const argparse::Value& value) { return value.number; }
  static void render(std::string& out, std::uint64_t number) { append_decimal(out, number); }
};

template <>
struct ValueType<std::uint32_t> : ValueType<std::string> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::U32;
  static std::uint32_t from(const argparse::Value& value) { return static_cast<std::uint32_t>(value.number); }
  static void render(std::string& out, std::uint32_t number) { append_decimal(out, std::uint64_t{number}); }
};

template <>
struct ValueType<std::int64_t> : ValueType<std::string> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::I64;
  static std::int64_t from(const argparse::Value& value) { return value.integer; }
  static void render(std::string& out, std::int64_t number) { append_decimal(out, number); }
};

template <>
struct ValueType<Path> : ValueType<std::string> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::Path;
  static Path from(const argparse::Value& value) { return Path{std::string(value.text)}; }
  static void render(std::string& out, const Path& path) { append_quoted(out, path.native); }
};

// A flag: present gives true.
template <>
struct ValueType<bool> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::Flag;
  static constexpr argparse::Action action = argparse::Action::SetTrue;
  static constexpr bool required = false;
  static bool from(const argparse::Value& value) { return value.flag; }
  static void render(std::string& out, bool flag) { out += flag ? "true" : "false"; }
};

// Optional: absent gives none, rendered `None`, else `Some(value)`.
template <class T>
struct ValueType<std::optional<T>> {
  static constexpr argparse::ValueKind kind = ValueType<T>::kind;
  static constexpr argparse::Action action = ValueType<T>::action;
  static constexpr bool required = false;
  static std::optional<T> from(const argparse::Value& value) { return ValueType<T>::from(value); }
  static void render(std::string& out, const std::optional<T>& value) {
    if (!value) {
      out += "None";
      return;
    }
    out += "Some(";
    ValueType<T>::render(out, *value);
    out += ')';
  }
};

// A list of texts: every occurrence adds its values, rendered `["a", "b"]`.
template <>
struct ValueType<std::vector<std::string>> {
  static constexpr argparse::ValueKind kind = argparse::ValueKind::Text;
  static constexpr argparse::Action action = argparse::Action::Append;
  static constexpr bool required = false;
  static void render(std::string& out, const std::vector<std::string>& texts) {
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out += ", ";
      append_quoted(out, texts[i]);
    }
    out += ']';
  }
};

// Whether `T` is a type a field may have.
template <class T>
concept FieldType = requires {
  ValueType<T>::kind;
};

}  // namespace vesk::typed
