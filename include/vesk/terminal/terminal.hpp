/// @file
/// What a command-line program needs of the system it runs on: writing to
/// its output streams, and what it may ask of a terminal. One file per
/// platform defines these (terminal_posix.cpp, terminal_windows.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::terminal {

/// Standard output or standard error.
enum class Stream { Output, Error };

/// How a write ended.
enum class WriteOutcome {
  Written,     ///< all of it
  ReaderGone,  ///< the reading end of a pipe was closed: not worth a word
  Failed,      ///< anything else: a full disk, an I/O error
};

/// A write's outcome and, where it failed, the system's code.
struct WriteResult {
  WriteOutcome outcome;  ///< how it ended
  unsigned long error;   ///< the system's code for a failed write
};

/// Writes all of `text`: to a file or pipe byte for byte, to a console as
/// the text it is.
[[nodiscard]] WriteResult write_all(Stream stream, std::string_view text);

/// `error: ` and `what` on standard error, allocating nothing, for a process
/// that cannot go on; best effort.
void write_fatal_error(std::string_view what) noexcept;

/// The system's description of a write's error code, for a one-line report.
[[nodiscard]] const char* describe_error(unsigned long error);

/// Whether `stream` is a terminal.
[[nodiscard]] bool is_terminal(Stream stream);

/// Whether `stream` is a terminal that shows colour, made ready for it where
/// that takes a step (a Windows console's virtual-terminal mode).
[[nodiscard]] bool terminal_shows_colour(Stream stream);

/// The width the terminal reports, or 0 when it reports none.
[[nodiscard]] std::size_t terminal_columns(Stream stream);

/// A command line's words in UTF-8, with pointers to them as `argv` has.
struct Utf8Arguments {
  std::vector<std::string> words;     ///< the words
  std::vector<const char*> pointers;  ///< to each word, then a null pointer
  /// How many words there are.
  [[nodiscard]] int argc() const { return static_cast<int>(words.size()); }
  /// The words as `argv`.
  [[nodiscard]] const char* const* argv() const { return pointers.data(); }
};

#ifdef _WIN32
/// A Windows command line (`wmain`'s) in UTF-8, word for word: the parser
/// takes the program's name from the first (`argparse::program_name`). A
/// lone surrogate is kept, in the three-byte form UTF-8 forbids, so that it
/// is refused where text is expected and kept whole where a path is.
[[nodiscard]] Utf8Arguments utf8_arguments(int argc, const wchar_t* const* argv);
#endif

}  // namespace vesk::terminal
