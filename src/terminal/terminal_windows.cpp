// The terminal on Windows. The command line is read as UTF-16 and each
// word handed on in UTF-8; output goes to a console as text (WriteConsoleW)
// and to files and pipes byte for byte, as on other systems.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/terminal/terminal.hpp>

#include "../unicode/utf16.hpp"

namespace vesk::terminal {

Utf8Arguments utf8_arguments(int argc, const wchar_t* const* argv) {
  Utf8Arguments arguments;
  arguments.words.resize(argc > 0 ? static_cast<std::size_t>(argc) : 0);
  arguments.pointers.assign(arguments.words.size() + 1, nullptr);
  for (std::size_t i = 0; i < arguments.words.size(); ++i) {
    const std::wstring_view word(argv[i] != nullptr ? argv[i] : L"");
    unicode::append_utf8_from_utf16(arguments.words[i], word);
    arguments.pointers[i] = arguments.words[i].c_str();
  }
  return arguments;
}

namespace {

HANDLE handle(Stream stream) { return ::GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

WriteResult failure() {
  const DWORD error = ::GetLastError();
  const bool reader_gone = error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA;
  return {reader_gone ? WriteOutcome::ReaderGone : WriteOutcome::Failed, error};
}

// A console shows text, not bytes: the message goes in UTF-16.
WriteResult write_to_console(HANDLE console, std::string_view text) {
  const int length = static_cast<int>(text.size());
  const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) == 0)
      return failure();
    rest.remove_prefix(written);
  }
  return {WriteOutcome::Written, 0};
}

}  // namespace

WriteResult write_all(Stream stream, std::string_view text) {
  const HANDLE target = handle(stream);
  if (is_console(target)) return write_to_console(target, text);
  while (!text.empty()) {
    DWORD written = 0;
    if (::WriteFile(target, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) == 0) return failure();
    text.remove_prefix(written);
  }
  return {WriteOutcome::Written, 0};
}

void write_fatal_error(std::string_view what) noexcept {
  // WriteFile takes a console too; the text is ASCII, so no conversion
  // (and no allocation) is needed.
  const HANDLE target = handle(Stream::Error);
  DWORD written = 0;
  for (const std::string_view part : {std::string_view("error: "), what, std::string_view("\n")})
    if (::WriteFile(target, part.data(), static_cast<DWORD>(part.size()), &written, nullptr) == 0) return;
}

const char* describe_error(unsigned long error) {
  static char description[256];
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        description, sizeof description, nullptr);
  if (length == 0) return "unknown error";
  // The system's text ends its sentence and its line.
  std::size_t end = length;
  while (end > 0 && std::string_view(".\r\n ").find(description[end - 1]) != std::string_view::npos) --end;
  description[end] = '\0';
  return description;
}

bool is_terminal(Stream stream) { return is_console(handle(stream)); }

// A console shows colour once it reads escape sequences (its
// virtual-terminal mode), unless TERM says it is a dumb one.
bool terminal_shows_colour(Stream stream) {
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::string_view(term) == "dumb") return false;
  const HANDLE console = handle(stream);
  DWORD mode = 0;
  if (::GetConsoleMode(console, &mode) == 0) return false;  // not a console
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::size_t terminal_columns(Stream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(handle(stream), &info) == 0) return 0;
  return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

}  // namespace vesk::terminal
