#include <cstdlib>

#include <vesk/argparse/environment.hpp>

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#endif

namespace vesk::argparse {
namespace {

class ProcessEnvironment final : public Environment {
 public:
  [[nodiscard]] std::optional<std::string> get(std::string_view name) const override {
#ifdef _WIN32
    // The wide environment holds every character; the narrow one only those
    // of the code page.
    const std::wstring wide_name = widen(name);
    const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring wide(size, L'\0');
    const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), wide.data(), size);
    if (written >= size) return std::nullopt;  // changed between the two calls
    wide.resize(written);
    return narrow(wide);
#else
    const std::string terminated(name);
    const char* value = std::getenv(terminated.c_str());  // NOLINT(concurrency-mt-unsafe): read only
    if (value == nullptr) return std::nullopt;
    return std::string(value);
#endif
  }

 private:
#ifdef _WIN32
  static std::wstring widen(std::string_view text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
  }
  static std::string narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
  }
#endif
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
