#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform.hpp"

namespace vesk::front_end {
namespace {

int descriptor(Stream stream) { return stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

// Straight to the file descriptor: the front end writes one message, so
// stdio's buffering would only cost an allocation.
WriteResult write_all(Stream stream, std::string_view text) {
  const int fd = descriptor(stream);
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return {errno == EPIPE ? WriteOutcome::ReaderGone : WriteOutcome::Failed, errno};
    if (written == 0) return {WriteOutcome::Failed, EIO};
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {WriteOutcome::Written, 0};
}

const char* describe_error(int error_number) { return std::strerror(error_number); }

bool is_terminal(Stream stream) { return ::isatty(descriptor(stream)) == 1; }

std::size_t terminal_columns(Stream stream) {
  winsize size{};
  if (::ioctl(descriptor(stream), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace vesk::front_end
