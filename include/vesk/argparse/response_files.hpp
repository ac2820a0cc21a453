/// @file
/// Argument files, for programs that declare them (`CommandSpec::response_files`):
/// a word `@NAME` stands for the words of file NAME, one word per line.
///
/// One word per line, as Python's argparse reads them, rather than a shell's
/// quoting: a line holds any word as it is, spaces, quotes and backslashes
/// included, with nothing to escape and nothing to learn. Each line is one
/// word, an empty one too; a final line feed ends the last line, and a
/// carriage return that ends a line is dropped. A UTF-8 byte-order mark at
/// the start of a file is dropped; a NUL byte, which no word of a command
/// line can hold, refuses the file. A word `@NAME` in a file is read in turn
/// (NAME as written, from the current folder like any other name on the
/// line); after a word `--`, or inside a trailing list, nothing is read:
/// `@NAME` there is a word like any other, and file NAME is not opened.
///
/// What the files of one command line may add is bounded in all
/// (`ResponseFileLimits`): a file is read no further than the bytes left,
/// so no file, `/dev/zero` included, is read without end, and files that
/// name each other many times over are refused once they add too many
/// words. A file named again is not read again, so a pipe named twice gives
/// its words twice; they count each time. Files nest without taking room on
/// the stack for each, so a tree may allow any depth. A file is used whole
/// or not at all: a read error refuses the line with the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// How deep argument files may name argument files, unless the tree says
/// otherwise.
inline constexpr std::size_t max_response_file_depth = ResponseFileLimits{}.depth;

/// Where a word of an expanded command line came from.
struct WordOrigin {
  static constexpr std::uint32_t command_line = UINT32_MAX;  ///< `file` of a word typed on the line
  std::uint32_t file = command_line;                         ///< the file, in `ExpandedLine::files`
  std::uint32_t line = 0;                                    ///< its line there, from 1
};

/// A command line with the words of its argument files in place of the
/// `@NAME` words, and where each word came from.
struct ExpandedLine {
  std::vector<std::string> words;   ///< the program's name first
  std::vector<WordOrigin> origins;  ///< one per word
  std::vector<std::string> files;   ///< the names of the files read, as written

  /// Adds to `error`, when the word it is about came from a file, the file
  /// and the line.
  void locate(Error& error) const;
};

/// `args` with each `@NAME` after the program's name, before any `--` and
/// any trailing list, replaced by the words of file NAME, into `out`; each
/// file is opened at most once, and only where it is expanded.
/// The error, laid out with the usage of `root`, where a file cannot be read
/// whole, holds a NUL byte, the files nest too deep or add more than the
/// root's limits allow.
[[nodiscard]] std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                                         ExpandedLine& out);

/// The same, keeping only the words.
[[nodiscard]] std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                                         std::vector<std::string>& out);

}  // namespace vesk::argparse
