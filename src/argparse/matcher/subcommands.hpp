// Entering a subcommand: the command's own words are checked, the rest of
// the line is matched against the subcommand, then the command's global
// options, which may have been given below it, are checked. And `help
// [COMMAND]...`, which names a command whose help is wanted.
#pragma once

#include "matcher.hpp"

namespace vesk::argparse::matching {

// A command's words are matched; what follows is its subcommand's, into the
// sink the command's sink gives.
template <class Matcher>
class RestOfLine final : public SubcommandMatch {
 public:
  RestOfLine(Matcher& matcher, Command sub, const CommandPath& path, std::size_t& next, Level& above)
      : matcher_(matcher), sub_(sub), path_(path), next_(next), above_(above) {}
  std::optional<Error> run(MatchSink& sink) override { return matcher_.match(sub_, path_, next_, sink, &above_); }

 private:
  Matcher& matcher_;
  Command sub_;
  const CommandPath& path_;
  std::size_t& next_;
  Level& above_;
};

// `sub`, named by the word at `next`, takes the rest of the words.
template <bool Extended>
std::optional<Error> Matcher<Extended>::enter_subcommand(Level& level, Command sub, std::size_t& next) {
  if (sub.is_help_command()) return help_subcommand(level.cmd, level.path, next + 1);
  if constexpr (Extended)
    if (args_[next] != sub.name())
      warn_if_deprecated("the command '", args_[next], sub.deprecated_names(), sub.name(), "");
  if (level.cmd.record().declared_args != 0)  // else there is nothing to finish
    if (auto failure = finish(level, Globals::Later)) return failure;
  CommandPath sub_path = level.path;
  sub_path.push(sub);
  ++next;
  level.entered = true;
  RestOfLine<Matcher<Extended>> rest(*this, sub, sub_path, next, level);
  if (auto failure = level.sink.enter(sub, level.cmd.subcommands().index_of(sub), rest)) return failure;
  // When completing, the line ends below, where nothing is yet missing;
  // without global options, nothing is left to check.
  if (cursor_ != nullptr || !level.cmd.record().any_global) return std::nullopt;
  return finish(level, Globals::Only);
}

// `help [COMMAND]...`: the help of the command the words from `next` name.
template <bool Extended>
Error Matcher<Extended>::help_subcommand(Command cmd, const CommandPath& path, std::size_t next) {
  CommandPath target = path;
  Command current = cmd;
  for (; next < args_.size(); ++next) {
    std::optional<Command> sub = find_subcommand(current, args_[next]);
    // `help help` asks about the help subcommand itself, which has no
    // subcommands to name after it.
    if (sub && sub->is_help_command() && next + 1 != args_.size()) sub.reset();
    if (!sub) return error(Problem::UnknownSubcommand, target).with_word(args_[next]);
    target.push(*sub);
    current = *sub;
  }
  if (cursor_ != nullptr) {
    cursor_->command = current;
    cursor_->naming_help = true;
  }
  return error(Problem::Help, target);
}

}  // namespace vesk::argparse::matching
