// Tables of command lines with the outcome each must have: the rendering of
// the record ("no command" for a line that names none) or the error kind.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/error.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

struct OutcomeRow {
  std::vector<std::string_view> words;  // after "vesk"
  std::variant<std::string_view, vesk::cli::ParseErrorKind> expected;
};

inline void check_outcomes(std::span<const OutcomeRow> rows) {
  for (const OutcomeRow& row : rows) {
    std::vector<std::string_view> words{"vesk"};
    words.insert(words.end(), row.words.begin(), row.words.end());
    std::string line;
    for (std::string_view word : words) {
      line += word;
      line += ' ';
    }
    const auto parsed = vesk::cli::parse_command_line(words);
    const auto rendered = [&] {
      const auto& command = parsed.value().command;
      return command ? vesk::cli::to_string(*command) : std::string("no command");
    };
    if (const auto* rendering = std::get_if<std::string_view>(&row.expected)) {
      ASSERT_TRUE(parsed.ok()) << line << "\n" << parsed.error().message();
      EXPECT_EQ(rendered(), *rendering) << line;
    } else {
      ASSERT_FALSE(parsed.ok()) << line << " parsed as " << rendered();
      EXPECT_EQ(vesk::argparse::kind_name(parsed.error().kind()),
                vesk::argparse::kind_name(std::get<vesk::cli::ParseErrorKind>(row.expected)))
          << line << "\n"
          << parsed.error().message();
    }
  }
}
