// The terminal on POSIX systems (Linux, macOS, the BSDs).
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <vesk/terminal/terminal.hpp>

namespace vesk::terminal {
namespace {

int descriptor(Stream stream) { return stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

// Straight to the file descriptor: a parse writes one message, so stdio's
// buffering would only cost an allocation.
WriteResult write_all(Stream stream, std::string_view text) {
  const int fd = descriptor(stream);
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const auto error = static_cast<unsigned long>(errno);
      return {errno == EPIPE ? WriteOutcome::ReaderGone : WriteOutcome::Failed, error};
    }
    if (written == 0) return {WriteOutcome::Failed, EIO};
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {WriteOutcome::Written, 0};
}

void write_fatal_error(std::string_view what) noexcept {
  constexpr std::string_view prefix = "error: ";
  if (::write(STDERR_FILENO, prefix.data(), prefix.size()) >= 0 &&
      ::write(STDERR_FILENO, what.data(), what.size()) >= 0)
    (void)!::write(STDERR_FILENO, "\n", 1);
}

const char* describe_error(unsigned long error) { return std::strerror(static_cast<int>(error)); }

bool is_terminal(Stream stream) { return ::isatty(descriptor(stream)) == 1; }

// A terminal shows colour unless nothing says what it is, or TERM says it
// is a dumb one.
bool terminal_shows_colour(Stream stream) {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb" && is_terminal(stream);
}

std::size_t terminal_columns(Stream stream) {
  winsize size{};
  if (::ioctl(descriptor(stream), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace vesk::terminal
