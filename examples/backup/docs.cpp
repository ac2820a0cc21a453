// `bk-docs FOLDER`: writes bk's shell completions and manual page into
// FOLDER, from the same declarations the parser reads, in the layout they
// are installed in under share/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/typed/tree.hpp>

#include "backup.hpp"

namespace {

bool write(const std::string& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* usage = "usage: bk-docs FOLDER\n";
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "-h" || first == "--help")) return std::fputs(usage, stdout) < 0 ? 1 : 0;
  // A folder that begins with `-` is written `./-name`.
  if (argc != 2 || first.starts_with('-')) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const vesk::argparse::Command root = vesk::typed::command_tree<backup::Bk>();
  bool written = true;
  for (const vesk::argparse::Shell shell : vesk::argparse::all_shells)
    written = written &&
              write(folder + "/" + completion_script_path(shell, root.name()), completion_script(shell, root.name()));
  written =
      written && write(folder + "/man/man1/bk.1", manual_page(root, {.date = "2026-12-16", .source = "bk 1.0.0"}));
  if (!written) std::fputs("bk-docs: could not write into the folder\n", stderr);
  return written ? 0 : 1;
}
