#include <cstdlib>

#include <vesk/argparse/environment.hpp>

#ifdef _WIN32
#include <windows.h>

// The conversion the command line's words take, so that a variable and a word
// holding the same units read the same.
#include "../unicode/utf16.hpp"
#endif

namespace vesk::argparse {
namespace {

class ProcessEnvironment final : public Environment {
 public:
  [[nodiscard]] std::optional<std::string> get(std::string_view name) const override {
#ifdef _WIN32
    // The wide environment holds every character; the narrow one only those
    // of the code page.
    std::wstring wide_name;
    if (!unicode::append_utf16_from_utf8(wide_name, name)) return std::nullopt;
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring wide(size, L'\0');
    const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), wide.data(), size);
    if (written >= size) return std::nullopt;  // changed between the two calls
    std::string value;
    unicode::append_utf8_from_utf16(value, std::wstring_view(wide.data(), written));
    return value;
#else
    const std::string terminated(name);
    const char* value = std::getenv(terminated.c_str());  // NOLINT(concurrency-mt-unsafe): read only
    if (value == nullptr) return std::nullopt;
    return std::string(value);
#endif
  }
};

class NoVariables final : public Environment {
 public:
  [[nodiscard]] std::optional<std::string> get(std::string_view /*name*/) const override { return std::nullopt; }
};

}  // namespace

const Environment& process_environment() {
  static const ProcessEnvironment environment;
  return environment;
}

const Environment& empty_environment() {
  static const NoVariables environment;
  return environment;
}

}  // namespace vesk::argparse
