#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include <vesk/typed/value_types.hpp>

#if !defined(__cpp_lib_to_chars) && !defined(_LIBCPP_VERSION)
#error "floating-point from_chars and to_chars are needed"
#endif

namespace vesk::typed {
namespace {

template <class Float>
constexpr std::string_view range_text();
template <>
constexpr std::string_view range_text<double>() {
  return "not in -1.7976931348623157e308..=1.7976931348623157e308";
}
template <>
constexpr std::string_view range_text<float>() {
  return "not in -3.4028235e38..=3.4028235e38";
}

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 170000
// Whether a number of the checked form is less than 1 in size: the place of
// its first nonzero digit, moved by its exponent, lies after the point. A
// number out of range is too small exactly when it is, however it is spelt
// (`1e-400`, or `0.0001` with 400 zeros); an exponent too large to count is
// held at a bound no word's digits can move the place back past.
constexpr bool below_one(std::string_view word) {
  const std::size_t exponent_at = std::min(word.find_first_of("eE"), word.size());
  const std::string_view digits = word.substr(0, exponent_at);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_of("123456789");
  if (first == std::string_view::npos) return true;  // zero
  // The power of ten of the first nonzero digit, before the exponent.
  const long long place =
      first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
  constexpr long long cap = std::numeric_limits<long long>::max() / 4;
  long long shift = 0;
  const bool down = exponent_at + 1 < word.size() && word[exponent_at + 1] == '-';
  for (std::size_t at = exponent_at + 1; at < word.size(); ++at)
    if (word[at] >= '0' && word[at] <= '9') shift = shift > cap / 10 ? cap : shift * 10 + (word[at] - '0');
  return place + (down ? -shift : shift) < 0;
}
#endif

// The form is checked already. A number too small to hold reads as zero
// (of its sign), as a literal in source does; one too large is refused.
template <class Float>
Refusal read_checked(std::string_view word, Float& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  // libc++ before 17 reads no floating-point number with from_chars; the C
  // library's reading is locale-dependent only in its decimal point, which
  // no program here changes from ".".
  const std::string copy(word);
  char* end = nullptr;
  errno = 0;
  const Float value = std::is_same_v<Float, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return Refusal::rejected(FloatingValue<Float>::form);
  if (errno == ERANGE && std::isinf(value)) return Refusal::rejected(range_text<Float>());
  out = value;
  return {};
#else
  Float value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (end != word.data() + word.size()) return Refusal::rejected(FloatingValue<Float>::form);
  if (error == std::errc::result_out_of_range) {
    if (!below_one(word)) return Refusal::rejected(range_text<Float>());
    value = word.starts_with('-') ? -Float{0} : Float{0};
  } else if (error != std::errc{} || !std::isfinite(value)) {
    return Refusal::rejected(range_text<Float>());
  }
  out = value;
  return {};
#endif
}

template <class Float>
void append_shortest(std::string& out, Float number) {
  std::array<char, 64> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  (void)error;  // 64 characters hold the shortest form of every float and double
  const std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  out += text;
  if (std::isfinite(number) && text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

Refusal read_floating(std::string_view word, double& out) { return read_checked(word, out); }
Refusal read_floating(std::string_view word, float& out) { return read_checked(word, out); }
void append_decimal(std::string& out, double number) { append_shortest(out, number); }
void append_decimal(std::string& out, float number) { append_shortest(out, number); }

}  // namespace vesk::typed
