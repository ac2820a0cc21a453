#include "case_runner/case_runner.hpp"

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
      ADD_FAILURE_AT(stopped.file, stopped.line) << stopped.message;
    } catch (const std::exception& unexpected) {
      ADD_FAILURE() << "the case threw: " << unexpected.what();
    }
  }

 private:
  CaseFunction function_;
};

}  // namespace

int run_registry(int argc, char** argv, std::string_view suite, std::string_view file,
                 std::span<const CaseEntry> entries) {
  testing::InitGoogleTest(&argc, argv);
  std::string filter;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.starts_with('-')) {
      std::fprintf(stderr, "error: unrecognised option '%s'\n", argv[i]);
      return failure_status;
    }
    if (!filter.empty()) filter += ':';
    filter += "*";
    filter += word;
    filter += "*";
  }
  if (!filter.empty()) GTEST_FLAG_SET(filter, filter);

  const std::string suite_name(suite);
  const std::string file_name(file);
  for (const CaseEntry& entry : entries) {
    const std::string name(entry.name);
    const CaseFunction function = entry.function;
    testing::RegisterTest(suite_name.c_str(), name.c_str(), nullptr, nullptr, file_name.c_str(), entry.line,
                          [function]() -> testing::Test* { return new RegisteredCase(function); });
  }
  return RUN_ALL_TESTS() == 0 ? 0 : failure_status;
}

}  // namespace case_runner
