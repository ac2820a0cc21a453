#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <vesk/unicode/escape.hpp>

namespace vesk::unicode {
namespace {

#include "escape_table.inc"

constexpr std::uint32_t escaped_bit = 1;
constexpr std::uint32_t unsafe_bit = 2;

// The properties of the run that holds `code_point`; past U+10FFFF, those
// of an unassigned code point.
std::uint32_t properties(char32_t code_point) {
  if (code_point > 0x10FFFF) return escaped_bit | unsafe_bit;
  const auto after = std::upper_bound(std::begin(classes), std::end(classes), code_point,
                                      [](char32_t cp, std::uint32_t run) { return cp < (run >> 2U); });
  return *std::prev(after) & (escaped_bit | unsafe_bit);
}

bool ascii_control(char32_t code_point) { return code_point < 0x20 || code_point == 0x7F; }

}  // namespace

bool needs_escape(char32_t code_point) {
  if (code_point < 0x80) return ascii_control(code_point);
  return (properties(code_point) & escaped_bit) != 0;
}

bool unsafe_in_terminal(char32_t code_point) {
  if (code_point < 0x80) return ascii_control(code_point);
  return (properties(code_point) & unsafe_bit) != 0;
}

std::string_view tables_version() { return unicode_version; }

}  // namespace vesk::unicode
