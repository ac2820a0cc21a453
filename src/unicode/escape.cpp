#include <algorithm>
#include <iterator>
#include <span>

#include <vesk/unicode/escape.hpp>

namespace vesk::unicode {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "escape_table.inc"

bool in_ranges(std::span<const CodePointRange> ranges, char32_t code_point) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), code_point,
                                      [](char32_t cp, const CodePointRange& range) { return cp < range.first; });
  return after != ranges.begin() && code_point <= std::prev(after)->last;
}

}  // namespace

bool needs_escape(char32_t code_point) {
  if (code_point < 0x80) return code_point < 0x20 || code_point == 0x7F;
  return in_ranges(escaped_ranges, code_point);
}

bool unsafe_in_terminal(char32_t code_point) {
  if (code_point < 0x80) return code_point < 0x20 || code_point == 0x7F;
  return in_ranges(terminal_unsafe_ranges, code_point);
}

std::string_view tables_version() { return unicode_version; }

}  // namespace vesk::unicode
