// What must hold for the outcome of any parse, whatever the words: checked by
// the fuzzer on generated input and by an ordinary test on the inputs the
// fuzzer once found troublesome.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parse_invariants {

// Splits fuzzer input into words at NUL bytes and puts "vesk" first.
[[nodiscard]] std::vector<std::string> words_from_bytes(std::string_view bytes);

// Parses `words` twice and returns a description of every invariant that
// does not hold; empty when all hold:
//   - a record renders on one line, without raw control characters;
//   - an error has one of the 17 kinds and a non-empty message;
//   - the same words give the same outcome twice.
[[nodiscard]] std::vector<std::string> violations(std::span<const std::string> words);

}  // namespace parse_invariants
