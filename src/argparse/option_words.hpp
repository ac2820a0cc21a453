// Whether a word is read as options: one place for the matcher and for
// completion, which reads the word being typed.
#pragma once

#include <optional>
#include <string_view>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// Whether `word`, standing where `taker` (if any) would take a plain word,
// is read as an option or a cluster of short ones: a dash-led word, unless
// `taker` takes it as a value (a negative number, say).
[[nodiscard]] constexpr bool read_as_options(std::string_view word, const std::optional<Arg>& taker) {
  return looks_like_option(word) && !(taker && taker->value().takes_dash_word(word));
}

// The same for a word still being typed: a lone `-` is on its way to one.
[[nodiscard]] constexpr bool typed_as_options(std::string_view prefix, const std::optional<Arg>& taker) {
  return prefix == "-" || read_as_options(prefix, taker);
}

}  // namespace vesk::argparse
