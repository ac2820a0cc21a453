/// @file
/// Answering a shell's completion request in a declared program: started with
/// `GREET_COMPLETE=bash greet WORD... CURRENT` (the variable named after the
/// program), it prints what may stand in place of CURRENT instead of parsing.
/// The scripts that ask are written by argparse/completion.hpp. This is the
/// one place that decides whether a program was asked and what it answers;
/// `terminal::run` shows what it decides.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

/// The variable that asks the program under `Root` for completions:
/// `VESK_COMPLETE` for `vesk`, made while the program compiles.
template <class Root>
inline constexpr auto completion_variable_of = [] {
  constexpr std::string_view program = command_tree<Root>().name();
  argparse::VariableName<program.size() + argparse::completion_variable_suffix.size()> name;
  argparse::write_completion_variable(program, name.chars.data());
  return name;
}();

/// What a program prints for a completion request, and where.
struct CompletionAnswer {
  std::string text;      ///< for standard output, or, when refused, standard error
  bool refused = false;  ///< the variable names no shell completed for

  /// What the program exits with once it is shown.
  [[nodiscard]] int exit_status() const { return refused ? argparse::exit_usage : argparse::exit_success; }
};

/// The answer when the program was asked for completions, its variable being
/// set in `env` (and not empty); nothing otherwise.
template <class Root>
[[nodiscard]] std::optional<CompletionAnswer> completion_answer(
    int argc, const char* const* argv, const argparse::Environment& env = argparse::process_environment()) {
  constexpr std::string_view variable = completion_variable_of<Root>.view();
  const std::optional<std::string> shell_name = env.setting(variable);
  if (!shell_name) return std::nullopt;
  const std::optional<argparse::Shell> shell = argparse::shell_named(*shell_name);
  if (!shell) return CompletionAnswer{argparse::refused_shell_message(variable), true};
  std::vector<std::string_view> words;
  words.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i) words.emplace_back(argv[i] != nullptr ? argv[i] : "");
  // Code that calls a program's function is linked only where it has one.
  constexpr argparse::ProgramCall call =
      argparse::declares_program_values(tree_tables<Root>) ? &argparse::call_program_within_deadline : nullptr;
  return CompletionAnswer{argparse::answer_completion_request(command_tree<Root>(), *shell, words, call)};
}

}  // namespace vesk::typed
