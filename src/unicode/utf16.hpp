// A Windows command line and environment arrive in UTF-16; the parser reads
// UTF-8. One conversion serves the words, the variables and, back the other
// way, the paths handed to the system, so that all three agree on every unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <vesk/unicode/utf8.hpp>

namespace vesk::unicode {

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

// Appends the UTF-16 of `bytes` written as append_utf8_from_utf16 writes
// them: WTF-8 (decode_wtf8), UTF-8 with a lone surrogate in its
// three-byte form, so that a word goes back to the system as it came. At a
// byte that begins no such form, `bad` is appended in its place, or, where
// `bad` is 0, the conversion stops there. Whether it went to the end.
template <class Unit>
bool append_utf16_from_utf8(std::basic_string<Unit>& out, std::string_view bytes, Unit bad = 0) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  bool high_before = false;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode_wtf8(bytes, i, high_before, code_point);
    if (length == 0) {
      if (bad == 0) return false;
      out += bad;
      ++i;
      continue;
    }
    if (code_point < 0x10000) {
      out += static_cast<Unit>(code_point);
    } else {
      out += static_cast<Unit>(0xD800 + ((code_point - 0x10000) >> 10U));
      out += static_cast<Unit>(0xDC00 + ((code_point - 0x10000) & 0x3FFU));
    }
    i += length;
  }
  return true;
}

}  // namespace vesk::unicode
