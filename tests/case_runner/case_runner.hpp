// A small layer over GoogleTest for programs whose cases are a constant
// registry of plain functions that pass by returning and fail by stopping
// with a message at the first failing check.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace case_runner {

using CaseFunction = void (*)();

// One registered case. The file is the same for a whole registry and is
// given when the registry is run.
struct CaseEntry {
  std::string_view name;
  CaseFunction function;
  int line;  // where the case's name stands in its source file
};

// Thrown by a failing check; the runner catches it and reports the case as
// failed at the check's position.
struct CaseStopped {
  std::string message;
  const char* file;
  int line;
};

struct Where {
  const char* file;
  int line;
};

[[noreturn]] inline void stop(std::string message, Where where) {
  throw CaseStopped{std::move(message), where.file, where.line};
}

// Registries are handed to the runner in ascending byte order of names.
[[nodiscard]] constexpr bool names_ascending(std::span<const CaseEntry> entries) {
  return std::adjacent_find(entries.begin(), entries.end(),
                            [](const CaseEntry& a, const CaseEntry& b) { return !(a.name < b.name); }) == entries.end();
}

// Runs the selected cases and returns the process exit status: 0 when every
// case that ran passed, 101 when one failed or the options were invalid.
// Takes GoogleTest's own options; a bare word selects the cases whose names
// contain it.
[[nodiscard]] int run_registry(int argc, char** argv, std::string_view suite, std::string_view file,
                               std::span<const CaseEntry> entries);

}  // namespace case_runner

#define CASE_HERE \
  ::case_runner::Where { __FILE__, __LINE__ }
