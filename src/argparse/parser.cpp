#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/suggest.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/argparse/value_kinds.hpp>

#include "cursor.hpp"

namespace vesk::argparse {
namespace {

// Bookkeeping for one argument of the command being matched.
struct ArgState {
  std::uint32_t count = 0;
  std::size_t first_word = 0;  // where it was first given, for conflict order
};

// Argument state kept on the stack for ordinary commands.
class ArgStates {
 public:
  explicit ArgStates(std::size_t size) : size_(size) {
    if (size > inline_.size()) heap_.resize(size);
  }
  ArgState& operator[](std::size_t i) { return size_ > inline_.size() ? heap_[i] : inline_[i]; }
  [[nodiscard]] std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  std::array<ArgState, 32> inline_{};
  std::vector<ArgState> heap_;
};

class Matcher {
 public:
  Matcher(Command root, std::span<const std::string_view> args, Cursor* cursor = nullptr)
      : args_(args), bin_(program_name(root, args)), root_(root), cursor_(cursor) {}

  Result<ArgMatches> run() {
    std::size_t next = 1;
    return match(root_, CommandPath(root_), next);
  }

 private:
  Error error(Problem problem, const CommandPath& path) const { return {problem, path, bin_}; }

  // Matches the words from `next` on against `cmd`, descending into a
  // subcommand when one is named.
  Result<ArgMatches> match(Command cmd, const CommandPath& path, std::size_t& next) {
    ArgMatches matches(cmd);
    const ArgList args = cmd.args();
    // Room for a value per declared argument (defaults and flags included)
    // and per word left; none where nothing is declared.
    std::size_t declared = args.size();
    while (declared > 0 && args[declared - 1].is_builtin()) --declared;
    if (declared > 0) matches.reserve(declared + (args_.size() - std::min(next, args_.size())));
    ArgStates states(args.size());
    std::size_t positional = 0;  // index among positionals of the next one to fill
    bool only_positionals = false;
    const std::size_t first = next;

    const auto take_positional = [&](std::string_view word) -> std::optional<Error> {
      const std::optional<Arg> arg = nth_positional(cmd, positional);
      if (!arg) {
        if (cmd.has_subcommands() && !only_positionals) {
          std::array<std::string_view, 64> names{};
          const std::size_t count = shown_subcommand_names(cmd, names);
          return error(Problem::UnknownSubcommand, path)
              .with_word(word)
              .with_suggestion(closest_match(word, std::span(names.data(), count)));
        }
        return error(Problem::SurplusPositional, path).with_word(word);
      }
      if (auto failure = record(matches, states, cmd, *arg, word, path, next)) return failure;
      if (arg->action() != Action::Append) ++positional;
      if (arg->trailing()) only_positionals = true;
      return std::nullopt;
    };

    while (next < args_.size()) {
      const std::string_view word = args_[next];
      if (only_positionals) {
        if (auto failure = take_positional(word)) return *std::move(failure);
        ++next;
        continue;
      }
      if (word == "--") {
        only_positionals = true;
        ++next;
        continue;
      }
      if (word.size() > 2 && word.starts_with("--")) {
        if (auto failure = long_option(matches, states, cmd, path, next)) return *std::move(failure);
        continue;
      }
      if (word.size() > 1 && word[0] == '-' && !takes_dash_value(cmd, positional, word)) {
        if (auto failure = short_options(matches, states, cmd, path, next)) return *std::move(failure);
        continue;
      }
      if (cmd.has_subcommands() && !nth_positional(cmd, positional)) {
        if (const std::optional<Command> sub = find_subcommand(cmd, word)) {
          if (sub->is_help_command()) return help_subcommand(cmd, path, next + 1);
          if (auto failure = finish(matches, states, cmd, path)) return *std::move(failure);
          CommandPath sub_path = path;
          sub_path.push(*sub);
          ++next;
          Result<ArgMatches> sub_matches = match(*sub, sub_path, next);
          if (!sub_matches) return std::move(sub_matches).error();
          matches.set_subcommand(std::move(sub_matches).value());
          return matches;
        }
      }
      if (auto failure = take_positional(word)) return *std::move(failure);
      ++next;
    }

    if (cursor_ != nullptr) {
      // Required arguments may yet come; excluded pairs never make a line.
      if (auto clash = excluded_pair(states, cmd, path)) return *std::move(clash);
      stop_at_cursor(cmd, states, positional, only_positionals);
      return matches;
    }
    if (cmd.arg_required_else_help() && next == first) return error(Problem::HelpForEmpty, path);
    if (auto failure = finish(matches, states, cmd, path)) return *std::move(failure);
    if (cmd.subcommand_required()) return error(Problem::MissingSubcommand, path);
    return matches;
  }

  std::optional<Error> long_option(ArgMatches& matches, ArgStates& states, Command cmd, const CommandPath& path,
                                   std::size_t& next) {
    const std::string_view word = args_[next];
    const std::string_view body = word.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);

    std::optional<Arg> arg;
    for (Arg candidate : cmd.args())
      if (!candidate.long_name().empty() && candidate.long_name() == name) arg = candidate;
    if (!arg) {
      std::array<std::string_view, 66> names{};
      std::size_t count = 0;
      for (Arg candidate : cmd.args())
        if (!candidate.long_name().empty() && count < names.size()) names[count++] = candidate.long_name();
      return error(Problem::UnknownOption, path)
          .with_word(word)
          .with_suggestion(closest_match(name, std::span(names.data(), count)));
    }
    if (auto shown = builtin_request(*arg, path)) return shown;
    ++next;
    if (arg->is_flag()) {
      if (equals != std::string_view::npos)
        return error(Problem::FlagWithValue, path).with_word(body.substr(equals + 1)).with_argument(*arg);
      return record(matches, states, cmd, *arg, {}, path, next - 1);
    }
    if (equals != std::string_view::npos)
      return record(matches, states, cmd, *arg, body.substr(equals + 1), path, next - 1);
    return value_from_next_word(matches, states, cmd, *arg, path, next);
  }

  std::optional<Error> short_options(ArgMatches& matches, ArgStates& states, Command cmd, const CommandPath& path,
                                     std::size_t& next) {
    const std::string_view word = args_[next];
    ++next;
    for (std::size_t at = 1; at < word.size(); ++at) {
      const char letter = word[at];
      std::optional<Arg> arg;
      for (Arg candidate : cmd.args())
        if (candidate.has_short_name() && candidate.short_name() == letter) arg = candidate;
      if (!arg) return error(Problem::UnknownOption, path).with_word(word);
      if (auto shown = builtin_request(*arg, path)) return shown;
      if (arg->is_flag()) {
        if (auto failure = record(matches, states, cmd, *arg, {}, path, next - 1)) return failure;
        continue;
      }
      std::string_view rest = word.substr(at + 1);
      if (rest.starts_with('=')) rest.remove_prefix(1);
      if (!rest.empty() || at + 1 < word.size()) return record(matches, states, cmd, *arg, rest, path, next - 1);
      return value_from_next_word(matches, states, cmd, *arg, path, next);
    }
    return std::nullopt;
  }

  // -h/--help and -V/--version end matching with what they ask for, even
  // with a value attached.
  std::optional<Error> builtin_request(Arg arg, const CommandPath& path) const {
    if (arg.action() == Action::ShowHelp) return error(Problem::Help, path);
    if (arg.action() == Action::ShowVersion) return error(Problem::Version, path);
    return std::nullopt;
  }

  // The line being completed ends here: what is known at this point is
  // what may come next.
  void stop_at_cursor(Command cmd, ArgStates& states, std::size_t positional, bool only_positionals) {
    cursor_->command = cmd;
    cursor_->given.resize(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) cursor_->given[i] = states[i].count;
    cursor_->positional = positional;
    cursor_->only_positionals = only_positionals;
    if (pending_) cursor_->value_of = pending_;
  }

  // The value of an option given without `=`: the next word, unless there is
  // none or it looks like an option itself.
  std::optional<Error> value_from_next_word(ArgMatches& matches, ArgStates& states, Command cmd, Arg arg,
                                            const CommandPath& path, std::size_t& next) {
    if (cursor_ != nullptr && next >= args_.size()) {
      // The word under the cursor is this option's value.
      ArgState& state = states[cmd.args().index_of(arg)];
      if (state.count > 0 && arg.action() != Action::Append) return error(Problem::GivenTwice, path).with_argument(arg);
      pending_ = arg;
      return std::nullopt;
    }
    if (next >= args_.size() ||
        (args_[next].size() > 1 && args_[next][0] == '-' && !is_dash_value(arg.kind(), args_[next]))) {
      Error missing = error(Problem::MissingValue, path).with_argument(arg);
      if (next < args_.size()) missing.with_word(args_[next]);
      return missing;
    }
    ++next;
    return record(matches, states, cmd, arg, args_[next - 1], path, next - 2);
  }

  // Types `word` by the argument's kind and records it.
  std::optional<Error> record(ArgMatches& matches, ArgStates& states, Command cmd, Arg arg, std::string_view word,
                              const CommandPath& path, std::size_t at) {
    ArgState& state = states[cmd.args().index_of(arg)];
    if (state.count > 0 && arg.action() != Action::Append) return error(Problem::GivenTwice, path).with_argument(arg);
    Result<Value> value = typed_value(arg, word, path);
    if (!value) return std::move(value).error();
    if (state.count++ == 0) state.first_word = at;
    matches.add(arg, value.value());
    return std::nullopt;
  }

  Result<Value> typed_value(Arg arg, std::string_view word, const CommandPath& path) const {
    Value value;
    if (const std::optional<Problem> problem = type_value(arg.kind(), word, value)) {
      return error(*problem, path).with_word(word).with_argument(arg);
    }
    return value;
  }

  // Validates what was given to `cmd`, then records defaults and false flags.
  std::optional<Error> finish(ArgMatches& matches, ArgStates& states, Command cmd, const CommandPath& path) const {
    const ArgList args = cmd.args();
    std::vector<Arg> missing;
    for (std::size_t i = 0; i < args.size(); ++i)
      if (states[i].count == 0 && args[i].required()) missing.push_back(args[i]);
    if (auto clash = excluded_pair(states, cmd, path)) return clash;
    if (!missing.empty()) return error(Problem::MissingRequired, path).with_missing(std::move(missing));
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Arg arg = args[i];
      if (states[i].count != 0) continue;
      if (arg.has_default()) {
        Result<Value> value = typed_value(arg, arg.default_value(), path);
        if (!value) return std::move(value).error();
        value.value().from_default = true;
        matches.add(arg, value.value());
      } else if (arg.action() == Action::SetTrue) {
        matches.add(arg, Value{.from_default = true});
      }
    }
    return std::nullopt;
  }

  // The first conflict given, in declaration order; then, for each group
  // that allows one member, its two members given first, the later of which
  // conflicts with the earlier.
  std::optional<Error> excluded_pair(ArgStates& states, Command cmd, const CommandPath& path) const {
    const ArgList args = cmd.args();
    const auto given = [&](std::uint32_t i) { return states[i].count != 0; };
    const auto conflict = [&](std::uint32_t later, std::uint32_t earlier) {
      return error(Problem::Conflict, path).with_argument(args[later]).with_other(args[earlier]);
    };
    const std::span<const Exclusion> exclusions = cmd.exclusions();
    for (std::size_t at = 0; at < exclusions.size();) {
      const Exclusion& first = exclusions[at];
      if (first.group == Exclusion::no_group) {
        ++at;
        if (!given(first.arg) || !given(first.other)) continue;
        const bool arg_later = states[first.arg].first_word > states[first.other].first_word;
        return arg_later ? conflict(first.arg, first.other) : conflict(first.other, first.arg);
      }
      // Of the group's pairs given, the one whose later member came first.
      std::optional<std::pair<std::uint32_t, std::uint32_t>> clash;  // later, earlier
      const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return states[a].first_word != states[b].first_word ? states[a].first_word < states[b].first_word : a < b;
      };
      for (; at < exclusions.size() && exclusions[at].group == first.group; ++at) {
        const Exclusion& pair = exclusions[at];
        if (!given(pair.arg) || !given(pair.other)) continue;
        const bool arg_first = before(pair.arg, pair.other);
        const std::uint32_t later = arg_first ? pair.other : pair.arg;
        const std::uint32_t earlier = arg_first ? pair.arg : pair.other;
        if (!clash || before(later, clash->first)) clash = {later, earlier};
      }
      if (clash) return conflict(clash->first, clash->second);
    }
    return std::nullopt;
  }

  // `help [COMMAND]...`: the help of the command the words name.
  Error help_subcommand(Command cmd, const CommandPath& path, std::size_t next) {
    CommandPath target = path;
    Command current = cmd;
    for (; next < args_.size(); ++next) {
      std::optional<Command> sub = find_subcommand(current, args_[next]);
      // `help help` asks about the help subcommand itself, which has no
      // subcommands to name after it.
      if (sub && sub->is_help_command() && next + 1 != args_.size()) sub.reset();
      if (!sub) {
        std::array<std::string_view, 64> names{};
        const std::size_t count = shown_subcommand_names(current, names);
        return error(Problem::UnknownSubcommand, target)
            .with_word(args_[next])
            .with_suggestion(closest_match(args_[next], std::span(names.data(), count)));
      }
      target.push(*sub);
      current = *sub;
    }
    if (cursor_ != nullptr) {
      cursor_->command = current;
      cursor_->naming_help = true;
    }
    return error(Problem::Help, target);
  }

  // A negative number where the next positional takes one is that
  // positional's value, not options.
  static bool takes_dash_value(Command cmd, std::size_t positional, std::string_view word) {
    const std::optional<Arg> arg = nth_positional(cmd, positional);
    return arg && is_dash_value(arg->kind(), word);
  }

  // Names a mistyped command may be corrected to: never hidden ones or aliases.
  static std::size_t shown_subcommand_names(Command cmd, std::array<std::string_view, 64>& names) {
    std::size_t count = 0;
    for (Command sub : cmd.subcommands())
      if (!sub.hidden() && count < names.size()) names[count++] = sub.name();
    return count;
  }

  std::span<const std::string_view> args_;
  std::string_view bin_;
  Command root_;
  Cursor* cursor_;              // set when completing: where the words end
  std::optional<Arg> pending_;  // when completing: the option the cursor's word is a value of
};

}  // namespace

std::optional<Problem> type_value(ValueKind kind, std::string_view word, Value& value) {
  const ReadValue read = read_value(kind, word);
  switch (read.fault) {
    case ValueFault::None:
      break;
    case ValueFault::NotText:
      return Problem::InvalidUtf8;
    case ValueFault::NotANumber:
      return Problem::InvalidNumber;
    case ValueFault::OutOfRange:
      return Problem::NumberOutOfRange;
  }
  value.flag = kind == ValueKind::Flag;
  value.text = word;
  value.number = read.number;
  value.integer = read.integer;
  return std::nullopt;
}

std::string_view program_name(Command root, std::span<const std::string_view> args) {
  if (args.empty()) return root.name();
  std::string_view first = args[0];
  const std::size_t slash = first.find_last_of('/');
  if (slash != std::string_view::npos) first.remove_prefix(slash + 1);
  if (first.empty() || !is_valid_utf8(first)) return root.name();
  return first;
}

Result<ArgMatches> parse(Command root, std::span<const std::string_view> args) { return Matcher(root, args).run(); }

std::optional<Cursor> walk_to_cursor(Command root, std::span<const std::string_view> words) {
  Cursor cursor;
  const Result<ArgMatches> matched = Matcher(root, words, &cursor).run();
  // `help` ends in a request for help, which is where its names are offered.
  if (cursor.naming_help || (matched && cursor.command)) return cursor;
  return std::nullopt;
}

}  // namespace vesk::argparse
