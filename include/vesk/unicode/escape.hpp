// Which characters diagnostic output shows as escapes rather than as they are.
#pragma once

#include <string_view>

namespace vesk::unicode {

// True for characters with the property Grapheme_Extend and for those of the
// general categories Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs, the space U+0020
// excepted: characters a reader could not see, or that would join the
// character before them.
[[nodiscard]] bool needs_escape(char32_t code_point);

// The Unicode version the tables were generated from.
[[nodiscard]] std::string_view tables_version();

}  // namespace vesk::unicode
