// "Did you mean" for mistyped commands and options.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::argparse {

// Edit distance counting insertions, deletions, substitutions and swaps of
// neighbouring characters as one edit each, so `sedn` is one edit from `send`.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b);

// The closest of the candidates considered one by one, within a distance
// that grows with the word's length (one edit for short words), or empty when
// none is close. A word of three or more characters that begins a candidate
// counts as one edit away (`--reply` for `--reply-to`). Ties go to the
// earlier candidate, which keeps suggestions in declaration order.
class ClosestMatch {
 public:
  explicit ClosestMatch(std::string_view word);
  void consider(std::string_view candidate);
  // The closest candidate considered so far, or empty.
  [[nodiscard]] std::string_view best() const { return best_; }

 private:
  std::string_view word_;
  std::size_t allowed_ = 0;
  std::size_t best_distance_ = 0;
  std::string_view best_;
};

}  // namespace vesk::argparse
