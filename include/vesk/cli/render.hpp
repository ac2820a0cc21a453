/// @file
/// The one-line diagnostic form of records: `Ring { target: "t", from: None }`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/records.hpp>

namespace vesk::cli {

/// @{
/// Appends the one-line text form of a command to `out`.
void render(std::string& out, const Commands& command);
void render(std::string& out, const LiveCommands& command);
/// @}

/// @{
/// The one-line text form of a command: `Ring { target: "t", from: None }`.
[[nodiscard]] std::string to_string(const Commands& command);
[[nodiscard]] std::string to_string(const LiveCommands& command);
/// @}

/// @{
/// Appends a field's value as the text form writes it; also used on their own
/// by equality-check messages.
void render_value(std::string& out, std::string_view text);
void render_value(std::string& out, const std::string& text);
void render_value(std::string& out, const std::optional<std::string>& text);
void render_value(std::string& out, bool flag);
void render_value(std::string& out, std::uint64_t number);
void render_value(std::string& out, std::uint32_t number);
void render_value(std::string& out, const std::optional<std::uint64_t>& number);
void render_value(std::string& out, const Path& path);
void render_value(std::string& out, const std::optional<Path>& path);
void render_value(std::string& out, const std::vector<std::string>& texts);
void render_value(std::string& out, const LiveCommands& command);
/// @}

/// A field's value as the text form writes it.
template <class T>
[[nodiscard]] std::string render_value_to_string(const T& value) {
  std::string out;
  render_value(out, value);
  return out;
}

}  // namespace vesk::cli
