#include <string>

#include <vesk/typed/value_types.hpp>

namespace vesk::typed {

Refusal FilesystemPathValue::read(std::string_view word, std::filesystem::path& out) {
#ifdef _WIN32
  // From UTF-8, as the front end hands words on; a lone surrogate kept in
  // its three-byte form does not convert.
#if __cpp_exceptions
  try {
    out = std::filesystem::path(std::u8string(word.begin(), word.end()));
  } catch (const std::exception&) {
    return argparse::Refusal::not_text();
  }
#else
  out = std::filesystem::path(std::u8string(word.begin(), word.end()));
#endif
#else
  out = std::filesystem::path(std::string(word));
#endif
  return {};
}

void FilesystemPathValue::render(std::string& out, const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  append_quoted(out, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
#else
  append_quoted(out, path.native());
#endif
}

}  // namespace vesk::typed
