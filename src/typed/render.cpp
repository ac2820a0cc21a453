#include <array>
#include <charconv>

#include <vesk/argparse/utf8.hpp>
#include <vesk/typed/value_types.hpp>
#include <vesk/unicode/escape.hpp>

namespace vesk::typed {
namespace {

constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void append_hex(std::string& out, std::uint32_t value) {
  std::array<char, 8> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = hex_digits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

// A text between double quotes, escaped so it stays on one line and shows
// every character a reader could not otherwise see. Bytes that are not UTF-8
// (possible only in paths) show as \xNN.
}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t code_point = 0;
    const std::size_t length = argparse::decode_utf8(text, pos, code_point);
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(text[pos]);
      out += "\\x";
      out += hex_digits[byte >> 4];
      out += hex_digits[byte & 0xF];
      ++pos;
      continue;
    }
    switch (code_point) {
      case U'\0':
        out += "\\0";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'"':
        out += "\\\"";
        break;
      default:
        if (unicode::needs_escape(code_point)) {
          out += "\\u{";
          append_hex(out, static_cast<std::uint32_t>(code_point));
          out += '}';
        } else {
          out.append(text.substr(pos, length));
        }
    }
    pos += length;
  }
  out += '"';
}

void append_decimal(std::string& out, std::uint64_t number) {
  std::array<char, 20> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  (void)error;  // 20 digits hold every 64-bit value
  out.append(digits.data(), end);
}

void append_decimal(std::string& out, std::int64_t number) {
  std::array<char, 20> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  (void)error;  // a sign and 19 digits hold every signed 64-bit value
  out.append(digits.data(), end);
}

}  // namespace vesk::typed
