/// @file
/// Answering a shell's completion request in a declared program: started with
/// `GREET_COMPLETE=bash greet WORD... CURRENT` (the variable named after the
/// program), it prints what may stand in place of CURRENT instead of parsing.
/// The scripts that ask are written by argparse/completion.hpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/environment.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

/// What a program prints for a completion request, and where.
struct CompletionAnswer {
  std::string text;      ///< for standard output, or, when refused, standard error
  bool refused = false;  ///< the variable names no shell completed for
};

/// The answer when the program was asked for completions, its variable being
/// set in `env` (and not empty); nothing otherwise.
template <class Root>
[[nodiscard]] std::optional<CompletionAnswer> completion_answer(
    int argc, const char* const* argv, const argparse::Environment& env = argparse::process_environment()) {
  const argparse::Command root = command_tree<Root>();
  const std::string variable = argparse::completion_variable(root.name());
  const std::optional<std::string> shell_name = env.setting(variable);
  if (!shell_name) return std::nullopt;
  const std::optional<argparse::Shell> shell = argparse::shell_named(*shell_name);
  if (!shell) return CompletionAnswer{argparse::refused_shell_message(variable), true};
  std::vector<std::string_view> words;
  words.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i) words.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return CompletionAnswer{argparse::answer_completion_request(root, *shell, words)};
}

}  // namespace vesk::typed
