/// @file
/// Argument files, for programs that declare them (`CommandSpec::response_files`):
/// a word `@NAME` stands for the words of file NAME, one word per line.
///
/// One word per line, as Python's argparse reads them, rather than a shell's
/// quoting: a line holds any word as it is, spaces, quotes and backslashes
/// included, with nothing to escape and nothing to learn. Each line is one
/// word, an empty one too; a final line feed ends the last line, and a
/// carriage return before a line feed is dropped. A word `@NAME` in a file
/// is read in turn, to a bounded depth; after a word `--` nothing is read.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// How deep argument files may name argument files.
inline constexpr std::size_t max_response_file_depth = 8;

/// The words of `args` with each `@NAME` after the program's name and before
/// any `--` replaced by the words of file NAME, into `out`; the error, laid
/// out with the usage of `root`, where a file cannot be read or they nest
/// too deep.
[[nodiscard]] std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                                         std::vector<std::string>& out);

/// The words of an argument file's text, one per line.
[[nodiscard]] std::vector<std::string> response_file_words(std::string_view text);

}  // namespace vesk::argparse
