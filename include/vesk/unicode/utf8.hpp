/// @file
/// UTF-8 decoding and validation, on the path of every word the parser takes
/// as text. Constant expressions too, so declarations are checked with them
/// while the command tree compiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::unicode {

/// Decodes the sequence starting at `pos` into `code_point` and returns its
/// length, or 0 when it is not valid UTF-8 (overlong forms, surrogates and
/// values above U+10FFFF included).
constexpr std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char lowest = 0x80;   // bounds of the second byte, which rule out
  unsigned char highest = 0xBF;  // overlong forms, surrogates and > U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0FU;
    if (lead == 0xE0) lowest = 0xA0;
    if (lead == 0xED) highest = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07U;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    return 0;
  }
  if (pos + length > text.size() || byte(pos + 1) < lowest || byte(pos + 1) > highest) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0U) != 0x80U) return 0;
    code_point = (code_point << 6U) | (byte(pos + i) & 0x3FU);
  }
  return length;
}

/// Decodes the character at `pos` of WTF-8: UTF-8 but for surrogates that
/// pair with no neighbour, written in their three-byte form (ED A0..BF
/// 80..BF), the form a Windows word takes and from which its UTF-16 is had
/// again. Returns its length, or 0 where the bytes there are not WTF-8;
/// `code_point` is a lone surrogate or a character. `high_before` says
/// whether a high surrogate came just before, and is updated: a low one after
/// it is not WTF-8, a pair being one four-byte character.
constexpr std::size_t decode_wtf8(std::string_view bytes, std::size_t pos, bool& high_before, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const bool after_high = high_before;
  high_before = false;
  if (byte(pos) != 0xED || pos + 2 >= bytes.size() || byte(pos + 1) < 0xA0 || byte(pos + 1) > 0xBF ||
      (byte(pos + 2) & 0xC0U) != 0x80U)
    return decode_utf8(bytes, pos, code_point);
  code_point = 0xD000U | ((byte(pos + 1) & 0x3FU) << 6U) | (byte(pos + 2) & 0x3FU);
  const bool high = code_point < 0xDC00;
  if (after_high && !high) return 0;
  high_before = high;
  return 3;
}

/// Whether `bytes` is WTF-8 throughout (see `decode_wtf8`).
[[nodiscard]] constexpr bool is_wtf8(std::string_view bytes) {
  bool high_before = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode_wtf8(bytes, pos, high_before, code_point);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

/// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
/// nothing past U+10FFFF).
[[nodiscard]] constexpr bool is_valid_utf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // ASCII runs are the common case; skip them eight bytes at a time.
    while (pos + 8 <= bytes.size()) {
      std::uint64_t chunk = 0;
      for (std::size_t i = 0; i < 8; ++i)
        chunk |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
      if ((chunk & 0x8080808080808080ULL) != 0) break;
      pos += 8;
    }
    if (pos >= bytes.size()) break;
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(bytes, pos, code_point);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace vesk::unicode
