// libFuzzer target over the parse entry: the input is split into words at
// bytes 0xFF (so words may hold NUL), "vesk" is put first, and the outcome
// is checked for consistency, not only for crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/parse_invariants.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto words = parse_invariants::words_from_bytes(bytes);
  const auto violations = parse_invariants::violations(words);
  for (const auto& violation : violations) std::fprintf(stderr, "invariant violated: %s\n", violation.c_str());
  if (!violations.empty()) std::abort();
  return 0;
}
