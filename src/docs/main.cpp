// Writes vesk's shell completions and manual page from its command tree, at
// build time. Not part of the front end, whose size and start-up it would
// only add to.
//
//   vesk-docs OUTPUT_DIR [DATE]
//
// OUTPUT_DIR gets the files in the layout they are installed in, under
// share/: each shell's completion script where that shell looks for it
// (bash-completion/completions/vesk, ...) and man/man1/vesk.1, dated DATE
// (SOURCE_DATE_EPOCH's day, or today, where not given).
#include <cstdio>
#include <string_view>

#include <vesk/argparse/documents.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/cli/command_tree.hpp>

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
  const vesk::argparse::ManualInfo manual{
      .date = argc == 3 ? argv[2] : "", .description = description, .exit_statuses = exit_statuses};
  const vesk::argparse::DocumentsWritten written =
      vesk::argparse::write_documents(vesk::cli::build_command_tree(), argv[1], manual);
  if (!written.ok()) std::fprintf(stderr, "vesk-docs: %s\n", written.error.c_str());
  return written.ok() ? 0 : 1;
}
