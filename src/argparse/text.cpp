#include "argparse/text.hpp"

#include <array>
#include <cstdint>

namespace argparse {
namespace {

// Length of the UTF-8 sequence starting at `pos`, or 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  if (byte(pos + 1) < lo || byte(pos + 1) > hi) return 0;
  for (std::size_t i = 2; i < len; ++i)
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  return len;
}

constexpr std::size_t display_limit = 200;

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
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
    const std::size_t len = utf8_sequence_length(bytes, pos);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

void append_for_display(std::string& out, std::string_view word) {
  static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  const bool shortened = word.size() > display_limit;
  const std::string_view shown = shortened ? word.substr(0, display_limit) : word;
  std::size_t pos = 0;
  while (pos < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[pos]);
    const std::size_t len = utf8_sequence_length(shown, pos);
    if (len == 0 || c < 0x20 || c == 0x7F) {
      out += (len == 0) ? "\\x" : "\\u{";
      if (c >= 0x10 || len == 0) out += hex[c >> 4];
      out += hex[c & 0xF];
      if (len != 0) out += '}';
      ++pos;
      continue;
    }
    out.append(shown.substr(pos, len));
    pos += len;
  }
  if (shortened) out += "...";
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

void append_wrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width,
                    bool indent_first) {
  const std::size_t available = width > indent ? width - indent : 1;
  std::size_t column = 0;
  bool line_empty = true;
  if (indent_first) out.append(indent, ' ');
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\n') {
      out += '\n';
      out.append(indent, ' ');
      column = 0;
      line_empty = true;
      ++pos;
      continue;
    }
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(pos, end - pos);
    const std::size_t word_width = display_width(word);
    if (!line_empty && column + 1 + word_width > available) {
      out += '\n';
      out.append(indent, ' ');
      column = 0;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += word_width;
    line_empty = false;
    pos = end;
  }
}

}  // namespace argparse
