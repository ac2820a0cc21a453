// UTF-8 validation at each of its boundaries: the last valid sequence and the
// first invalid one on either side of every limit the decoder enforces, in
// the validator and through the parse entry, where a word that is not text
// is refused as InvalidText.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <vesk/argparse/utf8.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

#include "unicode/utf16.hpp"

namespace {

struct Sequence {
  std::string_view bytes;
  bool valid;
  std::string_view what;
};

constexpr Sequence boundaries[] = {
    {"\x7F", true, "the last ASCII byte"},
    {"\x80", false, "a continuation byte alone"},
    {"\xC1\xBF", false, "an overlong two-byte form of U+007F"},
    {"\xC2\x80", true, "the first two-byte character, U+0080"},
    {"\xDF\xBF", true, "the last two-byte character, U+07FF"},
    {"\xE0\x9F\xBF", false, "an overlong three-byte form of U+07FF"},
    {"\xE0\xA0\x80", true, "the first three-byte character, U+0800"},
    {"\xE0\xA4\x85", true, "a character between U+0800 and U+0FFF"},
    {"\xE1\x80\x80", true, "U+1000"},
    {"\xED\x9F\xBF", true, "U+D7FF, the last before the surrogates"},
    {"\xED\xA0\x80", false, "U+D800, the first surrogate"},
    {"\xED\xBF\xBF", false, "U+DFFF, the last surrogate"},
    {"\xEE\x80\x80", true, "U+E000, the first after the surrogates"},
    {"\xEF\xBF\xBF", true, "U+FFFF, the last three-byte character"},
    {"\xF0\x8F\xBF\xBF", false, "an overlong four-byte form of U+FFFF"},
    {"\xF0\x90\x80\x80", true, "the first four-byte character, U+10000"},
    {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last code point"},
    {"\xF4\x90\x80\x80", false, "U+110000, beyond the last code point"},
    {"\xF5\x80\x80\x80", false, "a lead byte that no character has"},
    {"\xFF", false, "a byte that UTF-8 never uses"},
    {"\xC2", false, "a two-byte character cut short"},
    {"\xE0\xA0", false, "a three-byte character cut short"},
    {"\xF0\x90\x80", false, "a four-byte character cut short"},
    {"\xC2\x41", false, "a lead byte followed by ASCII"},
    {"\xE0\xA0\xC0", false, "a third byte that is no continuation"},
};

// Each sequence at the end of a word and at either end of the eight-byte
// ASCII fast path: alone, straddling the first chunk, just after it, and
// followed by ASCII.
std::string placed(std::string_view sequence, int placement) {
  switch (placement) {
    case 0:
      return std::string(sequence);
    case 1:
      return std::string(7, 'a') + std::string(sequence);
    case 2:
      return std::string(8, 'a') + std::string(sequence);
    default:
      return std::string(sequence) + std::string(9, 'a');
  }
}

TEST(Utf8, EachSideOfEveryBoundaryGetsItsVerdict) {
  for (const Sequence& sequence : boundaries) {
    char32_t code_point = 0;
    EXPECT_EQ(vesk::argparse::decode_utf8(sequence.bytes, 0, code_point) == sequence.bytes.size(), sequence.valid)
        << sequence.what;
    for (int placement = 0; placement < 4; ++placement) {
      const std::string word = placed(sequence.bytes, placement);
      EXPECT_EQ(vesk::argparse::is_valid_utf8(word), sequence.valid) << sequence.what << ", placement " << placement;
      const auto parsed = vesk::cli::parse_command_line({"vesk", "setup", word});
      if (sequence.valid) {
        ASSERT_TRUE(parsed.ok()) << sequence.what << ": " << parsed.error().message();
        const auto& setup = std::get<vesk::cli::commands::Setup>(*parsed.value().command);
        EXPECT_EQ(setup.id, word) << sequence.what;
      } else {
        ASSERT_FALSE(parsed.ok()) << sequence.what << ", placement " << placement;
        EXPECT_EQ(parsed.error().kind(), vesk::cli::ParseErrorKind::InvalidText) << sequence.what;
      }
    }
  }
}

TEST(Utf8, DecodesTheCodePointAtEachBoundary) {
  const std::pair<std::string_view, char32_t> characters[] = {
      {"\x7F", 0x7F},           {"\xC2\x80", 0x80},       {"\xDF\xBF", 0x7FF},           {"\xE0\xA0\x80", 0x800},
      {"\xED\x9F\xBF", 0xD7FF}, {"\xEF\xBF\xBF", 0xFFFF}, {"\xF0\x90\x80\x80", 0x10000}, {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const auto& [bytes, expected] : characters) {
    char32_t code_point = 0;
    EXPECT_EQ(vesk::argparse::decode_utf8(bytes, 0, code_point), bytes.size());
    EXPECT_EQ(code_point, expected);
  }
}

// A Windows command line arrives as UTF-16; each word becomes UTF-8, and a
// lone surrogate keeps its unit in the form UTF-8 forbids.
TEST(Utf8, WordsOfAWindowsCommandLineBecomeUtf8WithoutLoss) {
  const std::pair<std::u16string_view, std::string_view> words[] = {
      {u"h\u00e9llo", "h\xC3\xA9llo"},
      {u"\u65e5\u672c", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // a pair: one character
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},  // the last pair
      {u"a\xD800"
       "b",
       "a\xED\xA0\x80"
       "b"},                                          // a lone high surrogate
      {u"\xDC00", "\xED\xB0\x80"},                    // a lone low surrogate
      {u"x\xD83D", "x\xED\xA0\xBD"},                  // a high surrogate at the end
      {u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD"},  // a pair the wrong way round
      // Where each length of UTF-8 begins and ends.
      {u"\u007F", "\x7F"},
      {u"\u0080", "\xC2\x80"},
      {u"\u07FF", "\xDF\xBF"},
      {u"\u0800", "\xE0\xA0\x80"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      // Only a high surrogate opens a pair: a unit on either side of the
      // high surrogates, then a low one, is two characters.
      {u"\uD7FF\xDC00", "\xED\x9F\xBF\xED\xB0\x80"},
      {u"\xDC00\xDC00", "\xED\xB0\x80\xED\xB0\x80"},
      {u"\uE000\xDC00", "\xEE\x80\x80\xED\xB0\x80"},
      {u"\uFFFD\xDC00", "\xEF\xBF\xBD\xED\xB0\x80"},
  };
  for (const auto& [utf16, utf8] : words) {
    std::string converted;
    vesk::unicode::append_utf8_from_utf16(converted, utf16);
    EXPECT_EQ(converted, utf8);
    // And back, unit for unit, as a path goes back to the system.
    std::u16string back;
    EXPECT_TRUE(vesk::unicode::append_utf16_from_utf8(back, utf8));
    EXPECT_EQ(back, utf16);
  }
}

// Bytes that no UTF-16 converts to: not UTF-8, and not the three-byte form of
// a lone surrogate. In place of each such byte, the replacement if one is
// given; the conversion stops there otherwise.
TEST(Utf8, BytesOfNoUtf16AreReplacedOrRefused) {
  const std::pair<std::string_view, std::u16string_view> rows[] = {
      {"a\xff"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},                                        // a character cut short
      {"\xED\xA0", u"\uFFFD\uFFFD"},                              // a surrogate cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                              // an overlong '/'
      {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\uFFFD\uFFFD\uFFFD"},  // a pair in two forms, not one character
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},          // past U+10FFFF
  };
  for (const auto& [bytes, replaced] : rows) {
    std::u16string converted;
    EXPECT_FALSE(vesk::unicode::append_utf16_from_utf8(converted, bytes)) << testing::PrintToString(bytes);
    converted.clear();
    EXPECT_TRUE(vesk::unicode::append_utf16_from_utf8(converted, bytes, u'\uFFFD'));
    EXPECT_EQ(converted, replaced) << testing::PrintToString(bytes);
  }
}

TEST(Utf8, ALoneSurrogateIsRefusedAsTextAndKeptInAPath) {
  std::string word;
  vesk::unicode::append_utf8_from_utf16(word, std::u16string_view(u"caf\u00e9\xD800"));
  const auto as_text = vesk::cli::parse_command_line({"vesk", "setup", word});
  ASSERT_FALSE(as_text.ok());
  EXPECT_EQ(as_text.error().kind(), vesk::cli::ParseErrorKind::InvalidText);
  EXPECT_NE(as_text.error().message().find("'caf\xC3\xA9\\xed\\xa0\\x80'"), std::string::npos)
      << as_text.error().message();
  const auto as_path = vesk::cli::parse_command_line({"vesk", "new-alarm", "me", "5m", "--message-file", word});
  ASSERT_TRUE(as_path.ok()) << as_path.error().message();
  const auto& alarm = std::get<vesk::cli::commands::NewAlarm>(*as_path.value().command);
  ASSERT_TRUE(alarm.message_file.has_value());
  EXPECT_EQ(vesk::cli::to_string(*as_path.value().command),
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("caf)"
            "\xC3\xA9"
            R"(\xed\xa0\x80"), message: [] })");
}

}  // namespace

// What a Windows path may hold: UTF-8, and a surrogate that pairs with no
// neighbour in its three-byte form; not a pair so written, nor stray bytes.
TEST(Utf8, Wtf8IsUtf8WithLoneSurrogates) {
  EXPECT_TRUE(vesk::argparse::is_wtf8("caf\xC3\xA9"));
  EXPECT_TRUE(vesk::argparse::is_wtf8("caf\xED\xA0\x80"));
  EXPECT_TRUE(vesk::argparse::is_wtf8("\xED\xB0\x80\xED\xA0\x80"));
  EXPECT_FALSE(vesk::argparse::is_wtf8("\xED\xA0\x80\xED\xB0\x80"));
  EXPECT_FALSE(vesk::argparse::is_wtf8("-\xF0"));
  EXPECT_FALSE(vesk::argparse::is_wtf8("\xED\xA0"));
}

// A word a path checks and the UTF-16 it converts to follow one rule: what
// the check takes converts, and what it refuses does not. ED, which leads a
// surrogate's form, then a byte that continues nothing, is neither.
TEST(Utf8, Wtf8IsWhatConvertsToUtf16) {
  const std::string_view rows[] = {"caf\xC3\xA9",
                                   "\xED\xA0\x80",
                                   "\xED\xB0\x80\xED\xA0\x80",
                                   "\xED\xA0\x80\xED\xB0\x80",
                                   "\xED\x9F\xBF",
                                   "\xED\xC0\x80",
                                   "\xED\xA0",
                                   "\xED\xA0\xC0",
                                   "\xF0\x9F\x98\x80",
                                   "\xF4\x90\x80\x80",
                                   "\xC0\xAF",
                                   ""};
  for (const std::string_view bytes : rows) {
    std::u16string converted;
    EXPECT_EQ(vesk::argparse::is_wtf8(bytes), vesk::unicode::append_utf16_from_utf8(converted, bytes))
        << testing::PrintToString(bytes);
  }
  EXPECT_FALSE(vesk::argparse::is_wtf8("\xED\xC0\x80"));
}
