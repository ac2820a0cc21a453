// libFuzzer target over the typed parse entry on the tree of `bk`, the
// backup example, which declares every form the engine matches: the input
// gives the variables and the words (see tests/support/backup_lines.hpp),
// and the outcome is checked as vesk's is. Nothing is read from the disk or
// the process's environment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/backup_lines.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto violations = backup_lines::violations(backup_lines::line_from_bytes(bytes));
  for (const auto& violation : violations) std::fprintf(stderr, "invariant violated: %s\n", violation.c_str());
  if (!violations.empty()) std::abort();
  return 0;
}
