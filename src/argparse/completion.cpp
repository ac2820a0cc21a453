#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <vesk/argparse/completion.hpp>

#include "shells.hpp"

namespace vesk::argparse {
namespace {

// The name of the script's one function: `_vesk` for bash and zsh (where
// that name is the convention), `__vesk_complete` for fish, `vesk_complete`
// for Elvish.
template <class Description>
std::string function_of(Description description, std::string_view program) {
  std::string out(description.function_prefix);
  for (char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  out += description.function_suffix;
  return out;
}

// `text` with every mark replaced by its text.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string>> marks) {
  std::string out(text);
  for (const auto& [mark, replacement] : marks) {
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + replacement.size()))
      out.replace(at, mark.size(), replacement);
  }
  return out;
}

}  // namespace

std::string completion_script(Shell shell, std::string_view program) {
  return with_description(shell, [&](auto description) {
    return filled(description.script, {{"@F", function_of(description, program)},
                                       {"@VAR", completion_variable(program)},
                                       {"@ROOT", description.quoted(program)},
                                       {"@NAME", std::string(program)}});
  });
}

std::string completion_script_path(Shell shell, std::string_view program) {
  return with_description(shell, [&](auto description) {
    std::string path(description.install_folder);
    path += '/';
    path += description.file_prefix;
    path += program;
    path += description.file_suffix;
    return path;
  });
}

}  // namespace vesk::argparse
