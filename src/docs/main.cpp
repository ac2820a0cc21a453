// Writes vesk's shell completions and manual page from its command tree, at
// build time. Not part of the front end, whose size and start-up it would
// only add to.
//
//   vesk-docs OUTPUT_DIR [DATE]
//
// OUTPUT_DIR gets the files in the layout they are installed in, under
// share/: each shell's completion script where that shell looks for it
// (bash-completion/completions/vesk, ...) and man/man1/vesk.1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/version.hpp>

namespace {

constexpr std::string_view description[] = {
    "vesk carries messages between perches (the listener inboxes of agents), runs long-lived live agents with "
    "their Psyche, Spine and Touch loops, and answers the hook events of the Claude Code host.",
    "This build parses its command line only: it prints the record it parsed, the help, the version or the "
    "error, and performs no command. Commands that only the host or vesk itself invokes, and deprecated ones, "
    "are hidden from help and from this page, but parse like the others.",
};

// The statuses as the library's list declares them, written out.
template <int Status>
requires(Status >= 0 && Status <= 9) constexpr char status_code[] = {static_cast<char>('0' + Status), '\0'};

constexpr vesk::argparse::ExitStatus exit_statuses[] = {
    {status_code<vesk::argparse::exit_success>,
     "The command line was parsed (the record is printed), or help or the version was asked for."},
    {status_code<vesk::argparse::exit_output_failure>,
     "What was to be printed could not be written, to a full disk for instance; the reason is printed on standard "
     "error. A reader that closed its pipe is not reported."},
    {status_code<vesk::argparse::exit_usage>,
     "The command line was refused; the error is printed on standard error. vesk given nothing at all prints its "
     "help on standard error and exits with this status."},
};

bool write_file(const std::string& path, const std::string& text) {
  std::error_code error;
  const std::string directory = std::filesystem::path(path).parent_path().string();
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "vesk-docs: cannot create %s: %s\n", directory.c_str(), error.message().c_str());
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file != nullptr && std::fclose(file) != 0) return false;
  if (!written) std::fprintf(stderr, "vesk-docs: cannot write %s\n", path.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* usage = "usage: vesk-docs OUTPUT_DIR [DATE]\n";
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "-h" || first == "--help")) return std::fputs(usage, stdout) < 0 ? 1 : 0;
  // A folder that begins with `-` is written `./-name`.
  if (argc < 2 || argc > 3 || first.starts_with('-')) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string share = std::string(argv[1]) + "/share";
  const vesk::argparse::Command root = vesk::cli::build_command_tree();
  const std::string source = "vesk " + std::string(vesk::version);
  const vesk::argparse::ManualInfo manual{
      .date = argc == 3 ? argv[2] : "", .source = source, .description = description, .exit_statuses = exit_statuses};
  for (const vesk::argparse::Shell shell : vesk::argparse::all_shells) {
    if (!write_file(share + "/" + vesk::argparse::completion_script_path(shell, root.name()),
                    vesk::argparse::completion_script(shell, root.name())))
      return 1;
  }
  return write_file(share + "/man/man1/vesk.1", vesk::argparse::manual_page(root, manual)) ? 0 : 1;
}
