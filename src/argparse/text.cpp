/*
 * Prepares text for a terminal: escapes and shortens untrusted words, measures and wraps text, and
 * writes numeric bounds. Wrapping relies on display_width, so styled words break lines by their
 * visible columns. The append functions add to the caller's string and leave what it holds.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include <vesk/argparse/text.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/unicode/escape.hpp>

namespace vesk::argparse {
namespace {

// Counted in bytes of the word as given, not as shown: a malformed byte counts once but is written
// as four characters, such as \xff.
constexpr std::size_t display_limit = 200;

}  // namespace

void append_for_display(std::string& out, std::string_view word) {
  static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::size_t pos = 0;
  while (pos < word.size()) {
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(word, pos, code_point);
    // Shortened at a character boundary: a character that would cross the
    // limit is left out whole.
    if (pos + std::max<std::size_t>(length, 1) > display_limit) break;
    // Length zero means nothing was decoded here, so the raw byte is shown and skipped alone,
    // which keeps the loop advancing.
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(word[pos]);
      out += "\\x";
      out += hex[byte >> 4U];
      out += hex[byte & 0xFU];
      ++pos;
      continue;
    }
    if (unicode::unsafe_in_terminal(code_point)) {
      out += "\\u{";
      bool leading = true;
      for (int shift = 20; shift >= 0; shift -= 4) {
        const auto digit = static_cast<std::size_t>((code_point >> static_cast<unsigned>(shift)) & 0xFU);
        // Drops leading zeros but keeps the last digit: 0x1b gives 1b, and zero still gives 0.
        if (leading && digit == 0 && shift > 0) continue;
        leading = false;
        out += hex[digit];
      }
      out += '}';
    } else {
      out.append(word.substr(pos, length));
    }
    pos += length;
  }
  if (pos < word.size()) out += "...";
}

// Counts the bytes that don't continue a UTF-8 character, so a two-byte é is one column; every
// code point counts as one.
std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\x1b') {
      // A styling sequence, `ESC [ ... m`: no column. Words from the command
      // line never hold a raw ESC, since they are escaped for display.
      const std::size_t end = text.find('m', pos);
      if (end == std::string_view::npos) break;
      pos = end;
      continue;
    }
    if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) ++width;
  }
  return width;
}

void append_wrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width, bool indent_first) {
  // At least one column, so the subtraction can't wrap around; with so little room each word gets
  // its own line.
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
    // The 1 is the joining space: with 10 columns available and 4 used, a word of 5 fits and one
    // of 6 wraps. A word wider than the line is written whole.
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

void append_number(std::string& out, const Number& number, const NumberReading& reading) {
  if (number.kind == Number::Kind::Floating) {
    // Shown by the type that reads it, so that a program without one links
    // no floating-point conversion; a tree that compiled has floating-point
    // bounds only on such a type.
    if (reading.append_floating != nullptr) reading.append_floating(out, number.floating);
    return;
  }
  // Enough for the 20 digits of the largest 64-bit magnitude; the sign is written separately.
  std::array<char, 24> digits{};
  if (number.negative) out += '-';
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number.magnitude);
  out.append(digits.data(), error == std::errc{} ? end : digits.data());
}

// Gives 1..=10, 1.. or ..=10, and a bare .. when neither bound is declared.
void append_bounds(std::string& out, const Number& least, const Number& most, const NumberReading& reading) {
  if (least.declared()) append_number(out, least, reading);
  out += "..";
  if (!most.declared()) return;
  out += '=';
  append_number(out, most, reading);
}

}  // namespace vesk::argparse
