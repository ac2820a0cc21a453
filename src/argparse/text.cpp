#include <array>
#include <cstdint>

#include <vesk/argparse/text.hpp>
#include <vesk/argparse/utf8.hpp>

namespace vesk::argparse {
namespace {

constexpr std::size_t display_limit = 200;

}  // namespace

void append_for_display(std::string& out, std::string_view word) {
  static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  const bool shortened = word.size() > display_limit;
  const std::string_view shown = shortened ? word.substr(0, display_limit) : word;
  std::size_t pos = 0;
  while (pos < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[pos]);
    char32_t code_point = 0;
    const std::size_t len = decode_utf8(shown, pos, code_point);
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

void append_wrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width, bool indent_first) {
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

}  // namespace vesk::argparse
