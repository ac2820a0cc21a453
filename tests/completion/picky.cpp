// `picky`: a program whose values its own functions complete, the sound one
// beside those that throw, hang or offer what a shell's reply cannot carry.
// `picky FOLDER` writes its completion scripts into FOLDER, in the layout
// they are installed in under share/.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>

#include <vesk/argparse/completion.hpp>
#include <vesk/terminal/run.hpp>

namespace picky {

void profiles(const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& out) {
  out.add("home", "Where I live");
  out.add("work", "Nine to five");
  out.add("weekend", "Off");
}

[[noreturn]] void hangs(const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& out) {
  out.add("never");
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Of the first four only `fine` can be offered, its description made one
// line. The rest hold what a shell would read otherwise (a space, `$`,
// quotes, a backslash, a history mark), to be quoted as the word typed is.
void odd(const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& out) {
  out.add("line\nbreak");
  out.add("tab\there");
  out.add("esc\x1b[31m");
  out.add("fine", "two\nlines\tand a tab");
  out.add("two words & $(more)");
  out.add("end'");
  out.add(R"(it's "x\y"!)");
}

struct Picky {
  std::optional<std::string> profile{};
  std::optional<std::string> boom{};
  std::optional<std::string> stuck{};
  std::optional<std::string> odd{};
  std::optional<std::string> name{};
};

VESK_DECLARE(Picky) {
  static constexpr CommandText text{.about = "Complete values by the program's own functions"};
  static constexpr auto fields = Fields{
      VESK_ARG(Picky, profile).long_option().short_option('p').complete_with(profiles).help("A profile"),
      VESK_ARG(Picky, boom)
          .long_option()
          // A lambda that captures nothing is a function too.
          .complete_with([](const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& out) {
            out.add("bang");
            throw std::runtime_error("no candidates today");
          })
          .help("Completed by a function that throws"),
      VESK_ARG(Picky, stuck).long_option().complete_with(hangs).help("Completed by a function that never returns"),
      VESK_ARG(Picky, odd).long_option().complete_with(odd).help("Completed with what a reply cannot carry"),
      VESK_ARG(Picky, name).complete_with(profiles).help("A profile again"),
  };
};

}  // namespace picky

namespace {

bool write_scripts(const std::string& folder) {
  bool written = true;
  for (const vesk::argparse::Shell shell : vesk::argparse::all_shells) {
    const std::filesystem::path path = folder + "/" + completion_script_path(shell, "picky");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file << completion_script(shell, "picky");
    written = written && static_cast<bool>(file);
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::filesystem::is_directory(argv[1])) return write_scripts(argv[1]) ? 0 : 1;
  return vesk::terminal::run<picky::Picky>(argc, argv, [](const picky::Picky& /*line*/) { return 0; });
}
