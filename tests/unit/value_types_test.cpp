// Value types on a grammar of their own: every standard integer type at its
// bounds, floating-point numbers, texts, paths, a fixed set and a type of the
// program's own, as options, optionals and lists; how each is refused,
// rendered, shown in help and completed.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

namespace paint {

enum class Color : std::uint8_t { Auto, Always, Never };
inline constexpr vesk::typed::Named<Color> color_names[] = {
    {"auto", Color::Auto, "Colour on a terminal"},
    {"always", Color::Always, "Colour everywhere. Even in files"},
    {"never", Color::Never},
};
vesk::typed::FixedSet<color_names> vesk_value_type(vesk::typed::ValueTag<Color>);

// A type of the program's own: `40%`.
struct Percent {
  std::uint8_t value = 0;
};
struct PercentValue {
  static constexpr vesk::typed::Refusal read(std::string_view word, Percent& out) {
    if (!word.ends_with('%')) return vesk::typed::Refusal::rejected("expected a percentage, such as 40%");
    std::uint8_t value = 0;
    const vesk::typed::Refusal refusal = vesk::typed::read_integer(word.substr(0, word.size() - 1), value);
    if (refusal.refused() || value > 100) return vesk::typed::Refusal::rejected("not in 0%..=100%");
    out.value = value;
    return {};
  }
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }
  static constexpr vesk::typed::ValueHint completion = vesk::typed::ValueHint::Free;
  static constexpr std::string_view value_name = "PERCENT";  // unless the field names its own
  static void render(std::string& out, const Percent& percent) {
    vesk::typed::append_decimal(out, std::uint64_t{percent.value});
    out += '%';
  }
};
PercentValue vesk_value_type(vesk::typed::ValueTag<Percent>);

struct Paint {
  std::vector<std::filesystem::path> files{};
  Color color = Color::Auto;
  std::vector<Color> avoid{};
  double scale = 0;
  std::optional<float> ratio{};
  std::optional<Percent> opacity{};
  std::vector<Percent> margin{};
  int shift = 0;
  std::optional<short> nudge{};
  std::vector<std::uint8_t> levels{};
  std::optional<vesk::typed::Path> out{};
  std::optional<std::string> title{};
};

VESK_DECLARE(Paint) {
  static constexpr CommandText text{.about = "Paints files", .name = "paint"};
  static constexpr auto fields = Fields{
      VESK_ARG(Paint, files).help("The files to paint"),
      VESK_ARG(Paint, color).long_option().default_value("auto").help("When to use colour"),
      VESK_ARG(Paint, avoid).long_option().help("Colours to leave out"),
      VESK_ARG(Paint, scale).long_option().default_value("1.5"),
      VESK_ARG(Paint, ratio).long_option(),
      VESK_ARG(Paint, opacity).long_option(),
      VESK_ARG(Paint, margin).long_option().value_name("SHARE"),
      VESK_ARG(Paint, shift).long_option().default_value("-2"),
      VESK_ARG(Paint, nudge).short_option('n'),
      VESK_ARG(Paint, levels).long_option("level"),
      VESK_ARG(Paint, out).short_option('o'),
      VESK_ARG(Paint, title).long_option(),
  };
};

}  // namespace paint

namespace {

// The record's rendering, or the error's kind and the first line of its
// message.
std::string outcome(std::initializer_list<std::string_view> words) {
  std::vector<std::string_view> line{"paint"};
  line.insert(line.end(), words);
  const auto parsed = vesk::typed::parse<paint::Paint>(std::span<const std::string_view>(line));
  if (parsed) return vesk::typed::to_string(parsed.value());
  const std::string message = parsed.error().message();
  return std::string(vesk::argparse::kind_name(parsed.error().kind())) + ": " +
         message.substr(0, message.find("\n\nFor more"));
}

constexpr std::string_view defaults =
    "color: auto, avoid: [], scale: 1.5, ratio: None, opacity: None, margin: [], shift: -2, nudge: None, levels: [], "
    "out: None, title: None";

struct Row {
  std::initializer_list<std::string_view> words;
  std::string expected;
};

TEST(ValueTypes, EachTypeReadsAndRendersItsValues) {
  // 1e-324 written out: too small to hold, whichever way it is spelt.
  const std::string tiny = "0." + std::string(323, '0') + "1";
  const std::string negative_tiny = "-" + tiny;
  const std::string tiny_raised = tiny + "e-5";
  const std::string tiny_float = "0." + std::string(50, '0') + "1";
  const Row rows[] = {
      {{}, "Paint { files: [], " + std::string(defaults) + " }"},
      {{"a b", "-"}, R"(Paint { files: ["a b", "-"], )" + std::string(defaults) + " }"},
      {{"--color", "never",   "--avoid", "auto", "--avoid=always", "--scale", "-0.25", "--ratio",     "3",  "--opacity",
        "40%",     "--shift", "-7",      "-n",   "-32768",         "--level", "0",     "--level=255", "-o", "x",
        "--title", "t"},
       "Paint { files: [], color: never, avoid: [auto, always], scale: -0.25, ratio: Some(3.0), opacity: "
       "Some(40%), margin: [], shift: -7, nudge: Some(-32768), levels: [0, 255], out: Some(\"x\"), title: Some(\"t\") "
       "}"},
      // Floating-point forms; a number too small to hold is zero.
      {{"--scale", "6.02e23"}, "Paint { files: [], color: auto, avoid: [], scale: 6.02e+23,"},
      {{"--scale", "1e-400"}, "Paint { files: [], color: auto, avoid: [], scale: 0.0,"},
      {{"--scale", "1e-99999999999999999999"}, "Paint { files: [], color: auto, avoid: [], scale: 0.0,"},
      {{"--scale", tiny}, "Paint { files: [], color: auto, avoid: [], scale: 0.0,"},
      {{"--scale", negative_tiny}, "Paint { files: [], color: auto, avoid: [], scale: -0.0,"},
      {{"--scale", tiny_raised}, "Paint { files: [], color: auto, avoid: [], scale: 0.0,"},
      {{"--ratio", tiny_float}, "Paint { files: [], color: auto, avoid: [], scale: 1.5, ratio: Some(0.0),"},
      {{"--scale=2."}, "Paint { files: [], color: auto, avoid: [], scale: 2.0,"},
  };
  for (const Row& row : rows) EXPECT_TRUE(outcome(row.words).starts_with(row.expected)) << outcome(row.words);
}

TEST(ValueTypes, EachTypeRefusesWhatIsNotItsValue) {
  const std::string huge = "1" + std::string(400, '0') + "e-10";
  const Row rows[] = {
      {{"--color", "bogus"},
       "ValueNotAllowed: error: invalid value 'bogus' for '--color <COLOR>'\n  [possible values: auto, always, "
       "never]\n\nUsage: paint [OPTIONS] [FILES]..."},
      {{"--avoid", "nevr"},
       "ValueNotAllowed: error: invalid value 'nevr' for '--avoid <AVOID>'\n  [possible values: auto, always, "
       "never]\n\n  tip: a similar value exists: 'never'"},
      // Names are matched exactly; a near one is suggested.
      {{"--color", "Auto"},
       "ValueNotAllowed: error: invalid value 'Auto' for '--color <COLOR>'\n  [possible values: auto, always, "
       "never]\n\n  tip: a similar value exists: 'auto'"},
      {{"--scale", "x"}, "ValueRejected: error: invalid value 'x' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "1e999"},
       "ValueRejected: error: invalid value '1e999' for '--scale <SCALE>': not in "
       "-1.7976931348623157e308..=1.7976931348623157e308"},
      // Too large however spelt, a negative exponent or not.
      {{"--scale", huge},
       "ValueRejected: error: invalid value '" + huge.substr(0, 200) +
           "...' for '--scale <SCALE>': not in -1.7976931348623157e308..=1.7976931348623157e308"},
      {{"--ratio", "1e39"},
       "ValueRejected: error: invalid value '1e39' for '--ratio <RATIO>': not in -3.4028235e38..=3.4028235e38"},
      {{"--scale", "nan"},
       "ValueRejected: error: invalid value 'nan' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "inf"},
       "ValueRejected: error: invalid value 'inf' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "+1"}, "ValueRejected: error: invalid value '+1' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "0x10"},
       "ValueRejected: error: invalid value '0x10' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "1e"}, "ValueRejected: error: invalid value '1e' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "-e5"},
       "InsufficientValues: error: a value is required for '--scale <SCALE>' but none was supplied"},
      // A dash-led word spelt as a number, naming no option, is the number
      // refused; `-nan` starts with `-n`, an option, and stays it.
      {{"--scale", "-inf"},
       "ValueRejected: error: invalid value '-inf' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "-INFINITY"},
       "ValueRejected: error: invalid value '-INFINITY' for '--scale <SCALE>': expected a decimal number"},
      {{"--scale", "-.5e"},
       "ValueRejected: error: invalid value '-.5e' for '--scale <SCALE>': expected a decimal number"},
      {{"--ratio", "--5"},
       "ValueRejected: error: invalid value '--5' for '--ratio <RATIO>': expected a decimal number"},
      {{"--shift", "--5"},
       "ValueRejected: error: invalid value '--5' for '--shift <SHIFT>': expected a whole number of decimal digits, "
       "with an optional minus sign"},
      {{"--shift", "-.5"},
       "ValueRejected: error: invalid value '-.5' for '--shift <SHIFT>': expected a whole number of decimal digits, "
       "with an optional minus sign"},
      {{"--scale", "-nan"},
       "InsufficientValues: error: a value is required for '--scale <SCALE>' but none was supplied"},
      {{"--scale", "--scale=1"},
       "InsufficientValues: error: a value is required for '--scale <SCALE>' but none was supplied"},
      {{"--opacity", "40"},
       "ValueRejected: error: invalid value '40' for '--opacity <PERCENT>': expected a percentage, such as 40%"},
      // The field's value name before its type's.
      {{"--margin", "101%"}, "ValueRejected: error: invalid value '101%' for '--margin <SHARE>': not in 0%..=100%"},
      {{"--shift", "2147483648"},
       "ValueRejected: error: invalid value '2147483648' for '--shift <SHIFT>': not in -2147483648..=2147483647"},
      {{"-n", "-32769"}, "ValueRejected: error: invalid value '-32769' for '--nudge <NUDGE>': not in -32768..=32767"},
      {{"--level", "256"}, "ValueRejected: error: invalid value '256' for '--level <LEVELS>': not in 0..=255"},
      // A negative number is the value refused, not a value missing.
      {{"--level", "-1"},
       "ValueRejected: error: invalid value '-1' for '--level <LEVELS>': expected a whole number of decimal digits, "
       "without sign"},
      {{"--title", "\xff"}, "InvalidText: error: invalid UTF-8 in value '\\xff' for '--title <TITLE>'"},
      // One value, once.
      {{"--color", "auto", "--color", "never"},
       "ExcessValues: error: the argument '--color <COLOR>' cannot be used multiple times"},
  };
  for (const Row& row : rows) EXPECT_TRUE(outcome(row.words).starts_with(row.expected)) << outcome(row.words);
}

// Bytes that are not text are a path's, kept as they are; a
// std::filesystem::path on Windows holds UTF-16, so there it takes text.
TEST(ValueTypes, PathsKeepAnyBytes) {
  EXPECT_NE(outcome({"-o", "\xff"}).find("out: Some(\"\\xff\")"), std::string::npos) << outcome({"-o", "\xff"});
#ifdef _WIN32
  EXPECT_TRUE(outcome({"\xfe"}).starts_with("InvalidText: error: invalid UTF-8 in value '\\xfe' for '[FILES]...'"))
#else
  EXPECT_TRUE(outcome({"\xfe"}).starts_with("Paint { files: [\"\\xfe\"]"))
#endif
      << outcome({"\xfe"});
}

// A Path is its bytes on POSIX; on Windows they are read as UTF-8, as words
// are handed on there, whatever the code page, and a lone surrogate kept.
TEST(ValueTypes, APathGoesToTheFilesystemLibraryAsItCame) {
  const std::pair<std::string_view, std::wstring_view> rows[] = {
      {"caf\xC3\xA9", L"caf\u00e9"},
      {"\xE6\x97\xA5/\xF0\x9F\x98\x80", L"\u65e5/\xD83D\xDE00"},
      {"a\xED\xA0\x80", L"a\xD800"},
      {"\xff", L"\uFFFD"},  // no character: only an argument file holds such a byte on Windows
  };
  for (const auto& [bytes, units] : rows) {
    const std::filesystem::path path = vesk::typed::Path{std::string(bytes)}.to_filesystem_path();
#ifdef _WIN32
    EXPECT_EQ(path.native(), units) << testing::PrintToString(bytes);
#else
    EXPECT_EQ(path.native(), bytes);
#endif
  }
}

template <class Int>
void expect_bounds() {
  using Limits = std::numeric_limits<Int>;
  const auto read = [](const std::string& word) {
    Int value{};
    const vesk::typed::Refusal refusal = vesk::typed::ValueTypeOf<Int>::read(word, value);
    return refusal.refused() ? std::string(refusal.detail) : std::to_string(value);
  };
  const std::string min = std::to_string(Limits::min());
  const std::string max = std::to_string(Limits::max());
  const std::string range = "not in " + min + "..=" + max;
  EXPECT_EQ(read(min), min);
  EXPECT_EQ(read(max), max);
  EXPECT_EQ(read("0"), "0");
  EXPECT_EQ(read("00" + max), max);
  EXPECT_EQ(read(max + "0"), range);
  // One past each end; the smallest magnitude of a signed type has no
  // positive counterpart.
  std::string past_max = max;
  for (std::size_t i = past_max.size(); i-- > 0;) {
    if (past_max[i] != '9') {
      ++past_max[i];
      break;
    }
    past_max[i] = '0';
    if (i == 0) past_max.insert(past_max.begin(), '1');
  }
  EXPECT_EQ(read(past_max), range);
  if constexpr (Limits::is_signed) {
    std::string past_min = min.substr(1);
    for (std::size_t i = past_min.size(); i-- > 0;) {
      if (past_min[i] != '9') {
        ++past_min[i];
        break;
      }
      past_min[i] = '0';
    }
    EXPECT_EQ(read("-" + past_min), range);
    EXPECT_TRUE(vesk::typed::ValueTypeOf<Int>::dash_value("-1"));
  } else {
    EXPECT_EQ(read("-1"), "expected a whole number of decimal digits, without sign");
    EXPECT_FALSE(vesk::typed::ValueTypeOf<Int>::dash_value("-1"));
  }
  EXPECT_NE(read("1x"), "1");
  EXPECT_NE(read(""), "0");
  EXPECT_NE(read("+1"), "1");
}

TEST(ValueTypes, EveryStandardIntegerTypeReadsItsWholeRange) {
  expect_bounds<signed char>();
  expect_bounds<unsigned char>();
  expect_bounds<short>();
  expect_bounds<unsigned short>();
  expect_bounds<int>();
  expect_bounds<unsigned>();
  expect_bounds<long>();
  expect_bounds<unsigned long>();
  expect_bounds<long long>();
  expect_bounds<unsigned long long>();
}

TEST(ValueTypes, HelpShowsPossibleValuesAndDefaults) {
  const vesk::argparse::Command root = vesk::typed::command_tree<paint::Paint>();
  const std::string help = vesk::argparse::render_help(vesk::argparse::CommandPath(root), "paint", 200);
  // Values that have descriptions are listed one a line, below the help.
  constexpr std::string_view listed =
      "                           Possible values:\n"
      "                           - auto: Colour on a terminal\n"
      "                           - always: Colour everywhere. Even in files\n"
      "                           - never\n";
  EXPECT_NE(help.find("--color <COLOR>      When to use colour [default: auto]\n" + std::string(listed)),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("--avoid <AVOID>      Colours to leave out\n" + std::string(listed)), std::string::npos) << help;
  EXPECT_NE(help.find("--scale <SCALE>      [default: 1.5]\n"), std::string::npos) << help;
}

// What completion offers for each value: a fixed set's names with their
// descriptions (also after `=`), file names for a path, nothing for others.
TEST(ValueTypes, CompletionOffersWhatEachTypeTakes) {
  const vesk::argparse::Command root = vesk::typed::command_tree<paint::Paint>();
  const auto reply = [&](std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> line{"paint"};
    line.insert(line.end(), words);
    return vesk::argparse::answer_completion_request(root, vesk::argparse::Shell::Zsh, line);
  };
  EXPECT_EQ(reply({"--color", "a"}), "names\nvalue\tauto:Colour on a terminal\nvalue\talways:Colour everywhere\n");
  EXPECT_EQ(reply({"--avoid=n"}), "names\nvalue\t--avoid=never\n");
  EXPECT_EQ(reply({"-o", ""}), "files\t\n");
  EXPECT_EQ(reply({""}), "files\t\n");
  EXPECT_EQ(reply({"--scale", ""}), "none\n");
  EXPECT_EQ(reply({"--scale", "-1", "--opacity", ""}), "none\n");
  // A line the parser refuses before the cursor offers nothing.
  EXPECT_EQ(reply({"--color", "bogus", "--avoid", ""}), "none\n");
}

// A negative number is a value where the type has them, and a word that
// begins with `-` is an option elsewhere.
TEST(ValueTypes, DashWordsAreValuesOnlyWhereTheTypeTakesThem) {
  EXPECT_NE(outcome({"--shift", "-1"}).find("shift: -1,"), std::string::npos);
  EXPECT_NE(outcome({"--ratio", "-1.5e-3"}).find("ratio: Some(-0.0015)"), std::string::npos);
  EXPECT_EQ(outcome({"--title", "-x"}),
            "InsufficientValues: error: a value is required for '--title <TITLE>' but none was supplied\n\n  tip: to "
            "pass a value that begins with a dash, use '--title=-x'\n\nUsage: paint [OPTIONS] [FILES]...");
}

// A floating-point number is shown as its type reads it, in the fewest
// digits that read back as that value of the type, as bounds in help and
// messages are.
template <class Float>
std::string shown(Float value) {
  std::string out;
  vesk::argparse::append_number(out, vesk::argparse::Number::of(value), *vesk::typed::description_of<Float>.number);
  return out;
}

TEST(ValueTypes, AFloatingNumberIsShownInTheFewestDigitsOfItsType) {
  const std::pair<float, std::string_view> floats[] = {
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
      {1e-45F, "1e-45"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {0.1F, "0.1"},
      {772963368960.0F, "772963368960.0"},  // as few characters as 772963370000, and exact
      {16777216.0F, "16777216.0"},
      {3e38F, "3e+38"},
      {-0.5F, "-0.5"},
      {0.0F, "0.0"},
      {-0.0F, "-0.0"},
  };
  for (const auto& [value, text] : floats) EXPECT_EQ(shown(value), text) << text;
  const std::pair<double, std::string_view> doubles[] = {
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::lowest(), "-1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {static_cast<double>(0.1F), "0.10000000149011612"},
      {1e23, "1e+23"},
      {9007199254740992.0, "9007199254740992.0"},
      {1.0, "1.0"},
      {-0.0, "-0.0"},
  };
  for (const auto& [value, text] : doubles) EXPECT_EQ(shown(value), text) << text;
}

// Over values of every magnitude: the text reads back as the same value of
// its type, and is no longer than the fewest significant digits that read
// back, written with an exponent (`3.4028235e+38`), which the C library's
// rounding finds by trying each count of digits.
// As the C library reads it, in `Float`'s unit (libc++ before 17 has no
// floating-point from_chars).
template <class Float>
Float read_back(const char* text) {
  if constexpr (std::is_same_v<Float, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

template <class Float, class Bits>
void expect_shortest(Bits bits) {
  Float value{};
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return;
  std::string text = shown(value);
  EXPECT_EQ(read_back<Float>(text.c_str()), value) << text;
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  std::array<char, 64> exponent_form{};
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(exponent_form.data(), exponent_form.size(), "%.*e", precision, static_cast<double>(value));
    if (read_back<Float>(exponent_form.data()) == value) break;
  }
  EXPECT_LE(text.size(), std::strlen(exponent_form.data())) << text << " against " << exponent_form.data();
}

TEST(ValueTypes, AFloatingNumberShownReadsBackAndIsShortest) {
  std::mt19937_64 random(35);
  for (int i = 0; i < 20000; ++i) {
    expect_shortest<float>(static_cast<std::uint32_t>(random()));
    expect_shortest<double>(static_cast<std::uint64_t>(random()));
  }
}

}  // namespace
