/// @file
/// Shell completion scripts for a program whose front end answers completion
/// requests itself (candidates.hpp): the script hands the shell's words to the
/// program, with the request variable set (`VESK_COMPLETE=bash` for vesk), and
/// shows what comes back. What is offered is decided by the program's own
/// matcher, so the scripts are the same for every grammar but the names. Each
/// script defines one function and nothing else, and keeps the user's
/// shell options (nocasematch, failglob, nullglob, nounset, IFS) out of it.
#pragma once

#include <string>
#include <string_view>

#include <vesk/argparse/candidates.hpp>

namespace vesk::argparse {

/// The completion script of `shell` for `program`: for bash, to be sourced or
/// installed; for zsh, a `#compdef` function file; for fish, a completions
/// file; for Elvish, a module.
[[nodiscard]] std::string completion_script(Shell shell, std::string_view program);

/// Where that script is installed, under share/ of the prefix:
/// `bash-completion/completions/NAME`, `zsh/vendor-completions/_NAME`,
/// `fish/vendor_completions.d/NAME.fish`, `elvish/lib/completions/NAME.elv`.
[[nodiscard]] std::string completion_script_path(Shell shell, std::string_view program);

}  // namespace vesk::argparse
