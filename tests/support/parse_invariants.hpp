// What must hold for the outcome of any parse, whatever the words: checked by
// the fuzzer on generated input and by an ordinary test on the inputs the
// fuzzer once found troublesome.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Parses `words` twice and returns a description of every invariant that
// does not hold; empty when all hold:
//   - a record renders on one line, without raw control or format characters;
//   - an error has one of the error kinds and a non-empty message, which is
//     valid UTF-8 and holds no raw control or format character but the line
//     feeds of its layout;
//   - the same words give the same outcome twice;
//   - an error's tip, followed, gives a line that gets past that error.
[[nodiscard]] std::vector<std::string> violations(std::span<const std::string> words);

}  // namespace parse_invariants
