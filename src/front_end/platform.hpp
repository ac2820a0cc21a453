// What the front end needs of the system it runs on: writing to its output
// streams, and what it may ask of a terminal. Asked only when something is
// to be shown, so a parse makes no call of these but the final write.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::front_end {

enum class Stream { Output, Error };

enum class WriteOutcome {
  Written,
  ReaderGone,  // the reading end of a pipe was closed: not worth a word
  Failed,      // anything else: a full disk, an I/O error
};

struct WriteResult {
  WriteOutcome outcome;
  int error_number;  // errno of a failed write
};

[[nodiscard]] WriteResult write_all(Stream stream, std::string_view text);

// The system's description of `error_number`, for a one-line report.
[[nodiscard]] const char* describe_error(int error_number);

[[nodiscard]] bool is_terminal(Stream stream);

// The width the terminal reports, or 0 when it reports none.
[[nodiscard]] std::size_t terminal_columns(Stream stream);

}  // namespace vesk::front_end
