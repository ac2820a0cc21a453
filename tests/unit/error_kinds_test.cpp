// An error kind is declared once, with what its message is, whether it is an
// answer and the status a program exits with; the error itself, the terminal
// that shows it and the exit status read these from the list. The cases run
// over the list and over every problem, so a kind or a problem added there is
// checked here without a case of its own.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/command_path.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/terminal/output.hpp>

#include "fixture_grammar.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using vesk::argparse::Command;
using vesk::argparse::CommandPath;
using vesk::argparse::Error;
using vesk::argparse::ErrorKind;
using vesk::argparse::kind_info;
using vesk::argparse::Problem;
using vesk::argparse::Wording;

Command fetch_command() {
  for (Command sub : fixture::tool_root.subcommands())
    if (sub.name() == "fetch") return sub;
  return fixture::tool_root;
}

// An error of every problem, about `fetch`'s `--retries` where it is about an
// argument, as the matcher would make it.
std::vector<Error> one_error_per_problem() {
  const CommandPath path(fixture::tool_root);
  const vesk::argparse::Arg retries = *vesk::argparse::find_arg(fetch_command(), "retries");
  std::vector<Error> errors;
  for (std::size_t i = 0; i < std::size(vesk::argparse::problem_kinds); ++i) {
    const auto problem = static_cast<Problem>(i);
    if (problem == Problem::Raw) continue;
    errors.push_back(Error(problem, path, "tool").with_argument(retries).with_other(retries));
  }
  return errors;
}

// A raw error of every kind: its message is its text, whatever the kind.
std::vector<Error> one_raw_error_per_kind() {
  std::vector<Error> errors;
  for (const auto& info : vesk::argparse::error_kinds) errors.push_back(Error::raw(info.kind, "what went wrong"));
  return errors;
}

std::string described(const Error& error) {
  return std::string(vesk::argparse::kind_name(error.kind())) + " " + std::to_string(static_cast<int>(error.problem()));
}

TEST(ErrorKinds, AnErrorIsAnAnswerAndExitsAsItsKindIsDeclared) {
  std::vector<Error> errors = one_error_per_problem();
  for (Error& error : one_raw_error_per_kind()) errors.push_back(std::move(error));
  for (const Error& error : errors) {
    EXPECT_EQ(error.is_answer(), kind_info(error.kind()).answer) << described(error);
    EXPECT_EQ(error.exit_status(), kind_info(error.kind()).exit_status) << described(error);
  }
  // What programs that show errors themselves were promised.
  EXPECT_EQ(Error::raw(ErrorKind::OutputFailure, "").exit_status(), vesk::terminal::exit_output_failure);
  EXPECT_EQ(Error::raw(ErrorKind::UnexpectedArgument, "").exit_status(), vesk::terminal::exit_usage);
}

TEST(ErrorKinds, AMessageIsWhatItsKindDeclares) {
  for (const Error& error : one_error_per_problem()) {
    const std::string message = error.message();
    switch (kind_info(error.kind()).wording) {
      case Wording::Help:
        EXPECT_EQ(message, vesk::argparse::render_help(*error.path(), "tool", vesk::argparse::help_width,
                                                       vesk::argparse::Style::plain()))
            << described(error);
        break;
      case Wording::Version:
        EXPECT_EQ(message, "tool 2.0.1\n") << described(error);
        break;
      case Wording::Error:
        EXPECT_TRUE(message.starts_with("error: ")) << described(error) << ": " << message;
        EXPECT_TRUE(message.ends_with("For more information, try '--help'.\n")) << described(error) << ": " << message;
        break;
    }
  }
  for (const Error& error : one_raw_error_per_kind())
    EXPECT_EQ(error.message(), "error: what went wrong\n") << described(error);
}

#ifndef _WIN32
// What a call wrote to standard output and standard error, each caught in a
// file, or sent to a full device where `full` names it.
struct Shown {
  int status = 0;
  std::string output;
  std::string error;
};

std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

template <class Call>
Shown shown_by(Call call, std::optional<int> full = std::nullopt) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* files[] = {std::tmpfile(), std::tmpfile()};
  const int streams[] = {STDOUT_FILENO, STDERR_FILENO};
  int saved[2];
  const int full_device = ::open("/dev/full", O_WRONLY);
  for (int i = 0; i < 2; ++i) {
    saved[i] = ::dup(streams[i]);
    ::dup2(full == streams[i] ? full_device : ::fileno(files[i]), streams[i]);
  }
  Shown shown;
  shown.status = call();
  for (int i = 0; i < 2; ++i) {
    ::dup2(saved[i], streams[i]);
    ::close(saved[i]);
  }
  ::close(full_device);
  shown.output = contents(files[0]);
  shown.error = contents(files[1]);
  return shown;
}

TEST(ErrorKinds, TheTerminalShowsAnErrorWhereItsKindSaysAndExitsWithItsStatus) {
  std::vector<Error> errors = one_error_per_problem();
  for (Error& error : one_raw_error_per_kind()) errors.push_back(std::move(error));
  for (const Error& error : errors) {
    const Shown shown = shown_by([&] { return vesk::terminal::show_error(error); });
    const vesk::terminal::Stream stream =
        error.is_answer() ? vesk::terminal::Stream::Output : vesk::terminal::Stream::Error;
    const std::string message = error.message(vesk::argparse::help_width, vesk::terminal::style_for(stream));
    EXPECT_EQ(shown.status, error.exit_status()) << described(error);
    EXPECT_EQ(shown.output, error.is_answer() ? message : "") << described(error);
    EXPECT_EQ(shown.error, error.is_answer() ? "" : message) << described(error);
  }
}

// An answer not written is reported, naming what it was, and fails; an error
// not written keeps its own status.
TEST(ErrorKinds, AMessageNotWrittenIsReportedByWhatItIs) {
  const auto named = [](Wording wording) -> std::string_view {
    return wording == Wording::Help ? "help" : wording == Wording::Version ? "version" : "error";
  };
  for (const Error& error : one_error_per_problem()) {
    const int stream = error.is_answer() ? STDOUT_FILENO : STDERR_FILENO;
    const Shown shown = shown_by([&] { return vesk::terminal::show_error(error); }, stream);
    if (!error.is_answer()) {
      EXPECT_EQ(shown.status, error.exit_status()) << described(error);
      continue;
    }
    EXPECT_EQ(shown.status, vesk::terminal::exit_output_failure) << described(error);
    EXPECT_EQ(shown.error, "error: could not write the " + std::string(named(error.wording())) +
                               " to standard output: No space left on device\n")
        << described(error);
  }
}
#endif

}  // namespace
