#include "suggest.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace vesk::argparse {

namespace {

// Optimal string alignment over three rolling rows of `Row`.
template <class Row>
std::size_t aligned_distance(std::string_view a, std::string_view b, Row before, Row previous, Row current) {
  const std::size_t n = b.size();
  for (std::size_t j = 0; j <= n; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= n; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[n];
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  // Command names are short: their rows fit on the stack.
  constexpr std::size_t on_stack = 64;
  if (b.size() < on_stack) {
    std::array<std::size_t, on_stack> rows[3];  // every cell is written before it is read
    return aligned_distance(a, b, rows[0].data(), rows[1].data(), rows[2].data());
  }
  std::vector<std::size_t> rows[3] = {std::vector<std::size_t>(b.size() + 1), std::vector<std::size_t>(b.size() + 1),
                                      std::vector<std::size_t>(b.size() + 1)};
  return aligned_distance(a, b, rows[0].data(), rows[1].data(), rows[2].data());
}

ClosestMatch::ClosestMatch(std::string_view word) : word_(word) {
  // Words typed on a command line are short; anything longer is no typo.
  constexpr std::size_t longest_considered = 64;
  if (word.empty() || word.size() > longest_considered) return;  // nothing is close enough
  allowed_ = word.size() <= 4 ? 1 : word.size() <= 8 ? 2 : 3;
  best_distance_ = allowed_ + 1;
}

void ClosestMatch::consider(std::string_view candidate) {
  // A word this long that starts a candidate is taken for that candidate cut short.
  constexpr std::size_t shortest_prefix = 3;
  if (best_distance_ == 0 || candidate == word_) return;  // never suggest what was refused
  std::size_t distance = best_distance_;
  if (word_.size() >= shortest_prefix && candidate.size() > word_.size() && candidate.starts_with(word_)) {
    distance = 1;
  } else if (candidate.size() <= word_.size() + allowed_ && word_.size() <= candidate.size() + allowed_) {
    distance = edit_distance(word_, candidate);
  }
  // A candidate is only a suggestion if some of the word survives in it.
  if (distance < best_distance_ && distance < candidate.size()) {
    best_ = candidate;
    best_distance_ = distance;
  }
}

}  // namespace vesk::argparse
