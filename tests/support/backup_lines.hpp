// Command lines of `bk`, the backup example, whose tree declares every form
// the engine matches (global options, variables, value counts, aliases, old
// names, argument files...): built from fuzzer input and checked with the
// invariants vesk's own lines keep (parse_invariants.hpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backup_lines {

// A command line and the variables it is parsed with; no other variable is
// read.
struct Line {
  std::vector<std::string> words{};                              // "bk" first
  std::vector<std::pair<std::string, std::string>> variables{};  // name, value
};

// In fuzzer input, ends the values of the variables; like the word
// separator, a byte UTF-8 never uses.
inline constexpr char variables_end = '\xfe';

// The variables the tree reads, in declaration order.
[[nodiscard]] std::vector<std::string_view> variable_names();

// Fuzzer input as a line. Where the input holds `variables_end`, what comes
// before it gives the values of the tree's variables in turn, split at the
// word separator; the rest are the words, split likewise, "bk" put first. A
// word that would name an argument file loses its `@`s, so that nothing is
// read from the disk.
[[nodiscard]] Line line_from_bytes(std::string_view bytes);

// The line as fuzzer input: `line_from_bytes` gives it back.
[[nodiscard]] std::string bytes_of(const Line& line);

// Every invariant the line's outcome breaks; empty when all hold.
[[nodiscard]] std::vector<std::string> violations(const Line& line);

}  // namespace backup_lines
