// A Windows command line arrives in UTF-16; the parser reads UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::terminal {

// Appends a UTF-16 word (a Windows command line's) as UTF-8. A lone
// surrogate, which UTF-8 cannot hold, is written in the three-byte form that
// UTF-8 forbids (as WTF-8 writes it), so no unit of the word is lost: the
// word is refused where text is expected, as bytes that are not UTF-8 are,
// and kept whole where a path is, a path being the platform's own form.
template <class Unit>
void append_utf8_from_utf16(std::string& out, std::basic_string_view<Unit> word) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  const auto put = [&](std::uint32_t bits) { out += static_cast<char>(bits); };
  for (std::size_t i = 0; i < word.size(); ++i) {
    std::uint32_t code_point = static_cast<std::uint16_t>(word[i]);
    if (code_point >= 0xD800 && code_point <= 0xDBFF && i + 1 < word.size()) {
      const std::uint32_t low = static_cast<std::uint16_t>(word[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code_point = 0x10000 + ((code_point - 0xD800) << 10U) + (low - 0xDC00);
        ++i;
      }
    }
    if (code_point < 0x80) {
      put(code_point);
    } else if (code_point < 0x800) {
      put(0xC0 | (code_point >> 6U));
      put(0x80 | (code_point & 0x3FU));
    } else if (code_point < 0x10000) {
      put(0xE0 | (code_point >> 12U));
      put(0x80 | ((code_point >> 6U) & 0x3FU));
      put(0x80 | (code_point & 0x3FU));
    } else {
      put(0xF0 | (code_point >> 18U));
      put(0x80 | ((code_point >> 12U) & 0x3FU));
      put(0x80 | ((code_point >> 6U) & 0x3FU));
      put(0x80 | (code_point & 0x3FU));
    }
  }
}

}  // namespace vesk::terminal
