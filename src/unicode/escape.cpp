#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vesk/unicode/escape.hpp>

namespace vesk::unicode {
namespace {

#include "escape_table.inc"

constexpr unsigned escaped_bit = 1;
constexpr unsigned unsafe_bit = 2;

// The properties of the run that holds `code_point`; past U+10FFFF, those
// of an unassigned code point.
unsigned properties(char32_t code_point) {
  const std::size_t plane = code_point >> 16U;
  if (plane + 1 >= plane_first_run.size()) return escaped_bit | unsafe_bit;
  const auto low = static_cast<std::uint16_t>(code_point & 0xFFFFU);
  // Each plane's first run starts at its first code point, so the run found
  // is never in the plane before.
  const auto* first = run_starts.begin() + plane_first_run[plane];
  const auto* last = run_starts.begin() + plane_first_run[plane + 1];
  const auto run = static_cast<std::size_t>(std::upper_bound(first, last, low) - run_starts.begin()) - 1;
  return (static_cast<unsigned>(run_properties[run / 4]) >> (2 * (run % 4))) & (escaped_bit | unsafe_bit);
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
