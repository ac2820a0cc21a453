#include <string>
#include <utility>

#include <vesk/typed/value_types.hpp>

#ifdef _WIN32
// A word came from UTF-16 in this form (or from a variable, likewise), and
// goes back to the system the same way.
#include "../unicode/utf16.hpp"
#endif

namespace vesk::typed {

std::filesystem::path Path::to_filesystem_path() const {
#ifdef _WIN32
  // The bytes are UTF-8, as words and variables are handed on, whatever the
  // code page; a byte of no character (only an argument file holds one)
  // becomes U+FFFD, as the system's own conversion makes it.
  std::wstring wide;
  unicode::append_utf16_from_utf8(wide, native, L'\xFFFD');
  return wide;
#else
  return native;
#endif
}

Refusal FilesystemPathValue::read(std::string_view word, std::filesystem::path& out) {
#ifdef _WIN32
  // A lone surrogate, which a Windows name may hold, is kept; bytes that name
  // no UTF-16 are not text.
  std::wstring wide;
  if (!unicode::append_utf16_from_utf8(wide, word)) return argparse::Refusal::not_text();
  out = std::filesystem::path(std::move(wide));
#else
  out = std::filesystem::path(std::string(word));
#endif
  return {};
}

void FilesystemPathValue::render(std::string& out, const std::filesystem::path& path) {
#ifdef _WIN32
  // As the word it was read from, a lone surrogate in its three-byte form.
  std::string text;
  unicode::append_utf8_from_utf16(text, std::wstring_view(path.native()));
  append_quoted(out, text);
#else
  append_quoted(out, path.native());
#endif
}

}  // namespace vesk::typed
