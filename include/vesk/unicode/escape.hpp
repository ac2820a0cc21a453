/// @file
/// Which characters diagnostic output shows as escapes rather than as they are.
#pragma once

#include <string_view>

namespace vesk::unicode {

/// True for characters with the property Grapheme_Extend and for those of the
/// general categories Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs, the space U+0020
/// excepted: characters a reader could not see, or that would join the
/// character before them. The rendering of records escapes these.
[[nodiscard]] bool needs_escape(char32_t code_point);

/// True for the characters that can drive a terminal, hide text or reorder
/// the text around them, or stand for nothing yet: controls (C0, DEL, C1),
/// format characters (general category Cf, among them the bidirectional
/// overrides and zero-width characters), the line and paragraph separators,
/// the default-ignorable code points (variation selectors, Hangul fillers,
/// tags), unassigned code points and noncharacters. Messages that quote
/// command-line words escape these; letters, marks and symbols pass.
[[nodiscard]] bool unsafe_in_terminal(char32_t code_point);

/// The Unicode version the tables were generated from.
[[nodiscard]] std::string_view tables_version();

}  // namespace vesk::unicode
