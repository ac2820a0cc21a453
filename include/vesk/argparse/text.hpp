/// @file
/// Small text helpers shared by matching, help and error output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <vesk/argparse/values.hpp>

namespace vesk::argparse {

/// Help and messages are wrapped at this width unless the caller knows
/// better (a terminal's width, say).
inline constexpr std::size_t help_width = 80;

/// Appends `word` for display inside quotes in a message: control characters
/// and bytes that are not UTF-8 are escaped, so no word from the command line
/// can move the cursor or clear a terminal. Very long words are shortened.
void append_for_display(std::string& out, std::string_view word);

/// Appends `text` wrapped to `width` columns; lines after the first (and the
/// first too when `indent_first`) are indented by `indent` spaces.
void append_wrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width, bool indent_first);

/// Appends `number`, of the type `reading` reads, in decimal: a whole one
/// here, a floating-point one by the type's `append_floating` (the fewest
/// digits that read back as it in its type, `.0` where they are whole). A
/// tree that compiled has floating-point bounds only on a type that sets it.
void append_number(std::string& out, const Number& number, const NumberReading& reading);

/// Appends bounds as a range, `0..=9`, or of one end, `1..` or `..=9`.
void append_bounds(std::string& out, const Number& least, const Number& most, const NumberReading& reading);

/// Display width in columns, counting each UTF-8 code point as one column
/// and the escape sequences of styling (`ESC [ ... m`) as none.
[[nodiscard]] std::size_t display_width(std::string_view text);

}  // namespace vesk::argparse
