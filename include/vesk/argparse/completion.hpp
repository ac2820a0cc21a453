// Shell completion scripts for a program whose front end answers completion
// requests itself (candidates.hpp): the script hands the shell's words to the
// program, with the request variable set (`VESK_COMPLETE=bash` for vesk), and
// shows what comes back. What is offered is decided by the program's own
// matcher, so the scripts are the same for every grammar but the names:
//   - bash, through bash-completion's word handling (words rejoined at `=`
//     and `:`, quotes removed); file names through readline's own;
//   - zsh, with descriptions, `--option=` prefixes and `_files`;
//   - fish, with descriptions and unescaped tokens, and its path completion.
// Each script defines one function and nothing else, and keeps the user's
// shell options (nocasematch, failglob, nullglob, nounset, IFS) out of it.
#pragma once

#include <string>
#include <string_view>

#include <vesk/argparse/candidates.hpp>

namespace vesk::argparse {

// The completion script for `program`: bash (to be sourced, or installed as
// bash-completion's completions/NAME), zsh (a `#compdef` function file
// `_NAME`) or fish (completions/NAME.fish).
[[nodiscard]] std::string completion_script(Shell shell, std::string_view program);

}  // namespace vesk::argparse
