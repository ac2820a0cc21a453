// `greet-docs PREFIX`: writes greet's shell completions and manual page under
// PREFIX/share/, in the layout the shells and `man` read them from, from the
// same declarations the parser reads. The page is dated SOURCE_DATE_EPOCH's
// day where it is set, else today.
#include <cstdio>
#include <string_view>

#include <vesk/typed/documents.hpp>

#include "greet.hpp"

int main(int argc, char** argv) {
  constexpr const char* usage = "usage: greet-docs PREFIX\n";
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "-h" || first == "--help")) return std::fputs(usage, stdout) < 0 ? 1 : 0;
  // A folder that begins with `-` is written `./-name`.
  if (argc != 2 || first.starts_with('-')) {
    std::fputs(usage, stderr);
    return 2;
  }
  const vesk::argparse::DocumentsWritten written = vesk::typed::write_documents<greet::Greet>(argv[1]);
  if (!written.ok()) std::fprintf(stderr, "greet-docs: %s\n", written.error.c_str());
  return written.ok() ? 0 : 1;
}
