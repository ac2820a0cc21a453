// What the front end needs of the system it runs on: its entry, writing to
// its output streams, and what it may ask of a terminal. One file per
// platform defines these (platform_posix.cpp, platform_windows.cpp); the
// rest of the front end is portable. Nothing here but the final write is
// called while a line parses.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::front_end {

// The front end proper (main.cpp), which the platform's entry calls with
// the words of the command line in UTF-8.
int run(int argc, const char* const* argv);

enum class Stream { Output, Error };

enum class WriteOutcome {
  Written,
  ReaderGone,  // the reading end of a pipe was closed: not worth a word
  Failed,      // anything else: a full disk, an I/O error
};

struct WriteResult {
  WriteOutcome outcome;
  unsigned long error;  // the system's code for a failed write
};

// Writes all of `text`: to a file or pipe byte for byte, to a console as
// the text it is.
[[nodiscard]] WriteResult write_all(Stream stream, std::string_view text);

// `error: ` and `what` on standard error, allocating nothing, for a process
// that cannot go on; best effort.
void write_fatal_error(std::string_view what) noexcept;

// The system's description of a write's error code, for a one-line report.
[[nodiscard]] const char* describe_error(unsigned long error);

[[nodiscard]] bool is_terminal(Stream stream);

// Whether `stream` is a terminal that shows colour, made ready for it where
// that takes a step (a Windows console's virtual-terminal mode).
[[nodiscard]] bool terminal_shows_colour(Stream stream);

// The width the terminal reports, or 0 when it reports none.
[[nodiscard]] std::size_t terminal_columns(Stream stream);

}  // namespace vesk::front_end
