// The benchmark corpus: one JSON array of argument words per line.
#pragma once

#include <string>
#include <vector>

namespace corpus {

using Words = std::vector<std::string>;

// Reads the lines of `path`; throws std::runtime_error when it cannot.
[[nodiscard]] std::vector<Words> read(const std::string& path);

// Reads `["a", "b\"c"]`: strings with the escapes \" \\ \/ \n \t \uXXXX.
[[nodiscard]] Words parse_line(const std::string& line);

}  // namespace corpus
