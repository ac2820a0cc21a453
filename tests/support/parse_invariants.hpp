// What must hold for the outcome of any parse, whatever the words: checked by
// the fuzzer on generated input and by an ordinary test on the inputs the
// fuzzer once found troublesome.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/error.hpp>

namespace parse_invariants {

// Fuzzer input is split into words at this byte, which never occurs in
// UTF-8, so that words can hold every other byte, NUL included.
inline constexpr char word_separator = '\xff';

// Splits fuzzer input into words at `word_separator` and puts "vesk" first.
[[nodiscard]] std::vector<std::string> words_from_bytes(std::string_view bytes);

// The first byte sequence of `text` that is not UTF-8 or encodes a character
// that can drive a terminal (see vesk::unicode::unsafe_in_terminal); empty
// when there is none. Line feeds pass where `newlines_allowed`.
[[nodiscard]] std::string_view raw_terminal_control(std::string_view text, bool newlines_allowed);

// What one parse gave, in the form the checks read.
struct Outcome {
  std::optional<vesk::argparse::Error> error{};  // where the line was refused
  std::string rendering{};                       // of the record, where it parsed
  std::vector<std::string> warnings{};
};

// One way of parsing a line of some grammar, the program's name first.
using Parser = std::function<Outcome(std::span<const std::string>)>;

// Parses `words` twice with `parse` and once with `match_then_convert` (the
// two steps the one pass takes together) and returns a description of every
// invariant that does not hold; empty when all hold:
//   - a record renders on one line, without raw control or format characters;
//   - an error has one of the error kinds and a non-empty message, which is
//     valid UTF-8 and holds no raw control or format character but the line
//     feeds of its layout; a warning is one such line;
//   - the same words give the same outcome twice, and the two ways agree;
//   - an error's tip, followed, gives a line that gets past that error.
[[nodiscard]] std::vector<std::string> violations(std::span<const std::string> words, const Parser& parse,
                                                  const Parser& match_then_convert);

// The same, for vesk's own grammar and its parse entry; and the extended
// matcher matches its words as the plain one does.
[[nodiscard]] std::vector<std::string> violations(std::span<const std::string> words);

}  // namespace parse_invariants
