// `bk`: a small backup tool's command line, run in one call. It shows the
// record it parsed in place of doing the backup.
#include <string>

#include <vesk/terminal/run.hpp>
#include <vesk/typed/render.hpp>

#include "backup.hpp"

namespace {

int perform(const backup::Bk& line) {
  std::string text = vesk::typed::to_string(line);
  text += '\n';
  const bool written = vesk::terminal::show(vesk::terminal::Stream::Output, text, "record");
  return written ? vesk::terminal::exit_success : vesk::terminal::exit_output_failure;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return vesk::terminal::run<backup::Bk>(argc, argv, perform); }
#else
int main(int argc, char** argv) { return vesk::terminal::run<backup::Bk>(argc, argv, perform); }
#endif
