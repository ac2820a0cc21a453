// The name a program is shown by, in usage and messages: the one rule for
// every platform's argument vector, whether it came through the terminal's
// conversion or straight from `main`.
#include <cstddef>
#include <string_view>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/utf8.hpp>

namespace vesk::argparse {
namespace {

#ifdef _WIN32
// A Windows path may be written with either slash or after a drive, and a
// program is typed without its `.exe`, in any case.
constexpr std::string_view path_separators = "\\/:";
constexpr std::string_view program_suffix = ".exe";
#else
constexpr std::string_view path_separators = "/";
constexpr std::string_view program_suffix;
#endif

bool ends_with_suffix(std::string_view name) {
  if (program_suffix.empty() || name.size() <= program_suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - program_suffix.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
    if (c != program_suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view program_name(Command root, std::span<const std::string_view> args) {
  if (args.empty()) return root.name();
  std::string_view name = args[0];
  const std::size_t separator = name.find_last_of(path_separators);
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  if (ends_with_suffix(name)) name.remove_suffix(program_suffix.size());
  if (name.empty() || !is_valid_utf8(name)) return root.name();
  return name;
}

}  // namespace vesk::argparse
