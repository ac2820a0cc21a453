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
    // Too small (the digits after the exponent's sign begin with `-`) or
    // too large.
    const std::size_t exponent = word.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && word.substr(exponent + 1).starts_with('-');
    if (!tiny) return Refusal::rejected(range_text<Float>());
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
