#include <algorithm>
#include <iterator>

#include <vesk/unicode/escape.hpp>

namespace vesk::unicode {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "escape_table.inc"

}  // namespace

bool needs_escape(char32_t code_point) {
  if (code_point < 0x80) return code_point < 0x20 || code_point == 0x7F;
  const auto* end = std::end(escaped_ranges);
  const auto* after = std::upper_bound(std::begin(escaped_ranges), end, code_point,
                                       [](char32_t cp, const CodePointRange& range) { return cp < range.first; });
  return after != std::begin(escaped_ranges) && code_point <= std::prev(after)->last;
}

std::string_view tables_version() { return unicode_version; }

}  // namespace vesk::unicode
