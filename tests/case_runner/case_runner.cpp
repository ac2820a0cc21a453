/*
 * Turns a registry of plain functions into GoogleTest tests and runs them. Help is answered first,
 * then GoogleTest takes its own options out of argv and the words left over become a filter; only
 * then are the entries registered and run. Each entry is wrapped in a test object that calls the
 * function and records a thrown exception as a failure, so the run can go on.
 */
#include "case_runner/case_runner.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace case_runner {
namespace {

constexpr int failure_status = 101;

class RegisteredCase : public testing::Test {
 public:
  explicit RegisteredCase(CaseFunction function) : function_(function) {}

  void TestBody() override {
    try {
      function_();
    } catch (const CaseStopped& stopped) {
      // CaseStopped does not derive from std::exception, so it needs its own handler; the failure
      // is placed at the check that threw, not here.
      ADD_FAILURE_AT(stopped.file, stopped.line) << stopped.message;
    } catch (const std::exception& unexpected) {
      ADD_FAILURE() << "the case threw: " << unexpected.what();
    }
  }

 private:
  CaseFunction function_;
};

bool asks_for_help(std::string_view word) {
  return word == "-h" || word == "--help" || word == "-?" || word == "/?" || word == "--gtest_help";
}

void print_usage(std::string_view program, std::string_view suite) {
  std::printf(
      "Runs the %.*s cases.\n"
      "\n"
      "Usage: %.*s [WORD]... [OPTIONS]\n"
      "\n"
      "Arguments:\n"
      "  [WORD]...  Run only the cases whose names contain one of the words; without\n"
      "             words, every case runs\n"
      "\n"
      "Options:\n"
      "  --gtest_list_tests      List the cases instead of running them\n"
      "  --gtest_filter=PATTERN  Run the cases that match PATTERN (GoogleTest's syntax)\n"
      "  --gtest_repeat=COUNT    Run the selected cases COUNT times\n"
      "  --gtest_shuffle         Run the cases in a random order\n"
      "  --gtest_brief=1         Report only the cases that fail\n"
      "  -h, --help              Print this help\n"
      "\n"
      "Other GoogleTest options (--gtest_*) are accepted too.\n"
      "\n"
      "Exit status: 0 when every case that ran passed; 101 when a case failed or an\n"
      "option was invalid.\n",
      static_cast<int>(suite.size()), suite.data(), static_cast<int>(program.size()), program.data());
}

}  // namespace

int run_registry(int argc, char** argv, std::string_view suite, std::string_view file,
                 std::span<const CaseEntry> entries) {
  // Asking for help is no invalid option: it is answered here, before
  // GoogleTest prints help of its own and the words are checked.
  for (int i = 1; i < argc; ++i) {
    if (asks_for_help(argv[i])) {
      // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so nothing is cut.
      std::string_view program = argc > 0 && argv[0] != nullptr ? argv[0] : suite;
      // The file name, as it was typed: without its folder (either
      // separator) or the `.exe` that Windows adds.
      program.remove_prefix(std::min(program.size(), program.find_last_of("/\\") + 1));
      if (program.size() > 4 && program.ends_with(".exe")) program.remove_suffix(4);
      print_usage(program, suite);
      return 0;
    }
  }
  // Removes the options GoogleTest recognises and lowers argc, so a dash word still present below
  // is unknown.
  testing::InitGoogleTest(&argc, argv);
  std::string filter;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.starts_with('-')) {
      std::fprintf(stderr, "error: unrecognised option '%s'\n", argv[i]);
      return failure_status;
    }
    // The words `ring stop` become `*ring*:*stop*`, where a colon means "or".
    if (!filter.empty()) filter += ':';
    filter += "*";
    filter += word;
    filter += "*";
  }
  // Words replace a pattern given with --gtest_filter; without words that pattern stands.
  if (!filter.empty()) GTEST_FLAG_SET(filter, filter);

  const std::string suite_name(suite);
  const std::string file_name(file);
  for (const CaseEntry& entry : entries) {
    const std::string name(entry.name);
    const CaseFunction function = entry.function;
    // GoogleTest deletes the object the factory returns. Registration must come before
    // RUN_ALL_TESTS.
    testing::RegisterTest(suite_name.c_str(), name.c_str(), nullptr, nullptr, file_name.c_str(), entry.line,
                          [function]() -> testing::Test* { return new RegisteredCase(function); });
  }
  return RUN_ALL_TESTS() == 0 ? 0 : failure_status;
}

}  // namespace case_runner
