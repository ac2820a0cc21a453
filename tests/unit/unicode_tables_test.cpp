// The generated Unicode tables against ICU, the reference.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <vesk/unicode/escape.hpp>

namespace {

// The generated tables against ICU, for every code point: what renderings
// escape and what messages escape.
TEST(UnicodeTables, AgreeWithIcuForEveryCodePoint) {
  int mismatches = 0;
  for (UChar32 cp = 0; cp <= 0x10FFFF; ++cp) {
    const int8_t category = u_charType(cp);
    const bool invisible = category == U_CONTROL_CHAR || category == U_FORMAT_CHAR || category == U_SURROGATE ||
                           category == U_PRIVATE_USE_CHAR || category == U_UNASSIGNED || category == U_LINE_SEPARATOR ||
                           category == U_PARAGRAPH_SEPARATOR || category == U_SPACE_SEPARATOR;
    const bool expected = cp != 0x20 && (invisible || u_hasBinaryProperty(cp, UCHAR_GRAPHEME_EXTEND));
    if (vesk::unicode::needs_escape(static_cast<char32_t>(cp)) != expected && ++mismatches <= 10)
      ADD_FAILURE() << "U+" << std::hex << cp << " differs from ICU " << U_UNICODE_VERSION;
    const bool unsafe = category == U_CONTROL_CHAR || category == U_FORMAT_CHAR || category == U_UNASSIGNED ||
                        category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR ||
                        u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates never come out of the decoder
    if (vesk::unicode::unsafe_in_terminal(static_cast<char32_t>(cp)) != unsafe && ++mismatches <= 10)
      ADD_FAILURE() << "U+" << std::hex << cp << " unsafe in a terminal differs from ICU " << U_UNICODE_VERSION;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(vesk::unicode::tables_version(), U_UNICODE_VERSION ".0");
}

}  // namespace
