#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/utf8.hpp>

#include "cursor.hpp"
#include "suggest.hpp"

namespace vesk::argparse {
namespace {

// Bookkeeping for one argument of the command being matched.
struct ArgState {
  std::uint32_t count = 0;
  std::uint32_t first_word = 0;  // where it was first given, for conflict order
};

// Argument state kept on the stack for ordinary commands; only the entries
// of the command's arguments are set.
class ArgStates {
 public:
  explicit ArgStates(std::size_t size) : size_(size) {
    if (size > on_stack) {
      heap_.resize(size);
      states_ = heap_.data();
    } else {
      std::fill_n(inline_.begin(), size, ArgState{});
    }
  }
  ArgStates(const ArgStates&) = delete;
  ArgStates& operator=(const ArgStates&) = delete;
  ArgState& operator[](std::size_t i) { return states_[i]; }
  [[nodiscard]] std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t on_stack = 32;
  std::size_t size_;
  std::array<ArgState, on_stack> inline_;  // NOLINT(cppcoreguidelines-pro-type-member-init): set as used
  ArgState* states_ = inline_.data();
  std::vector<ArgState> heap_;
};

// A command's words are matched; what follows is its subcommand's, into the
// sink the command's sink gives.
template <class Matcher>
class RestOfLine final : public SubcommandMatch {
 public:
  RestOfLine(Matcher& matcher, Command sub, const CommandPath& path, std::size_t& next)
      : matcher_(matcher), sub_(sub), path_(path), next_(next) {}
  std::optional<Error> run(MatchSink& sink) override { return matcher_.match(sub_, path_, next_, sink); }

 private:
  Matcher& matcher_;
  Command sub_;
  const CommandPath& path_;
  std::size_t& next_;
};

// `Extended` matches every form a tree may declare; without it, only those
// of a plain tree (no global options, variables, aliases, several values,
// bare values, `=` only, delimiters, negations or requirements). A compiled
// tree refers to the instance it needs alone (tree.hpp), so that a program
// declaring none of these forms carries none of their code.
template <bool Extended>
class Matcher {
 public:
  Matcher(Command root, std::span<const std::string_view> args, const Environment& env, Warnings* warnings,
          Cursor* cursor = nullptr)
      : args_(args),
        root_(root),
        env_(env),
        warnings_(warnings),
        first_warning_(warnings != nullptr ? warnings->size() : 0),
        cursor_(cursor) {}

  std::optional<Error> run(MatchSink& sink) {
    std::size_t next = 1;
    return match(root_, CommandPath(root_), next, sink);
  }

  // Matches the words from `next` on against `cmd`, descending into a
  // subcommand when one is named.
  std::optional<Error> match(Command cmd, const CommandPath& path, std::size_t& next, MatchSink& sink) {
    ArgStates states(cmd.args().size());
    Level level{cmd, path, states, sink};
    level.parent = innermost_;
    innermost_ = &level;
    const std::size_t first = next;

    while (next < args_.size()) {
      const std::string_view word = args_[next];
      word_at_ = next;
      if (level.only_positionals) {
        if (auto failure = take_positional(level, word)) return failure;
        ++next;
        continue;
      }
      if (word == "--") {
        level.only_positionals = true;
        ++next;
        continue;
      }
      if (word.size() > 2 && word.starts_with("--")) {
        if (auto failure = long_option(level, next)) return failure;
        continue;
      }
      if (looks_like_option(word) && !takes_dash_value(cmd, level.positional, word)) {
        if (auto failure = short_options(level, next)) return failure;
        continue;
      }
      if (cmd.has_subcommands() && !nth_positional(cmd, level.positional)) {
        if (const std::optional<Command> sub = find_subcommand(cmd, word)) {
          if (sub->is_help_command()) return help_subcommand(cmd, path, next + 1);
          if constexpr (Extended)
            if (word != sub->name())
              warn_if_deprecated("the command '", word, sub->deprecated_names(), sub->name(), "");
          if (auto failure = finish(level, Globals::Later)) return failure;
          CommandPath sub_path = path;
          sub_path.push(*sub);
          ++next;
          RestOfLine<Matcher<Extended>> rest(*this, *sub, sub_path, next);
          if constexpr (!Extended) {
            return sink.enter(*sub, cmd.subcommands().index_of(*sub), rest);
          } else {
            if (auto failure = sink.enter(*sub, cmd.subcommands().index_of(*sub), rest)) return failure;
            // Its global options may have been given below it, up to the end.
            return cursor_ != nullptr ? std::nullopt : finish(level, Globals::Only);
          }
        }
      }
      if (auto failure = take_positional(level, word)) return failure;
      ++next;
    }

    if (cursor_ != nullptr) {
      // Required arguments may yet come; excluded pairs never make a line.
      if (auto clash = excluded_pair(states, cmd, path)) return clash;
      stop_at_cursor(level);
      return std::nullopt;
    }
    if (cmd.arg_required_else_help() && next == first) return error(Problem::HelpForEmpty, path);
    if (auto failure = finish(level, Globals::Now)) return failure;
    if (cmd.subcommand_required()) return error(Problem::MissingSubcommand, path);
    return std::nullopt;
  }

 private:
  // The command being matched and what is known of it so far.
  struct Level {
    Level(Command command, const CommandPath& command_path, ArgStates& arg_states, MatchSink& match_sink)
        : cmd(command), path(command_path), states(arg_states), sink(match_sink) {}

    Command cmd;
    const CommandPath& path;
    ArgStates& states;
    MatchSink& sink;
    Level* parent = nullptr;     // the command above, whose global options are taken here too
    std::size_t positional = 0;  // index among positionals of the next one to fill
    bool only_positionals = false;
  };

  // An option, and the level of the command that declares it: this one, or
  // one above whose global option it is.
  struct Found {
    Found(Level* declaring, Arg option) : owner(declaring), arg(option) {}
    Level* owner;
    Arg arg;
  };

  // The option `find` finds in `level`'s command, else a global one that it
  // finds in a command above.
  template <class Find>
  static std::optional<Found> find_in_scope(Level& level, Find find) {
    if (const std::optional<Arg> arg = find(level.cmd)) return Found(&level, *arg);
    if constexpr (Extended)
      for (Level* above = level.parent; above != nullptr; above = above->parent)
        if (const std::optional<Arg> arg = find(above->cmd); arg && arg->global()) return Found(above, *arg);
    return std::nullopt;
  }

  // The option called `--name`: by its long name, or, in an extended tree,
  // by another of its names.
  static std::optional<Arg> find_long(Command cmd, std::string_view name) {
    if constexpr (Extended) return find_long_option(cmd, name);
    return find_long_name(cmd, name);
  }

  // What `finish` checks of a command's global options: now, with the rest;
  // later, once the subcommands below have had their words; or only they.
  enum class Globals : std::uint8_t { Now, Later, Only };

  // The program's name is looked at only when an error names it; the word
  // being matched, only when the words came from argument files.
  Error error(Problem problem, const CommandPath& path) const {
    return Error(problem, path, program_name(root_, args_)).with_word_at(word_at_);
  }

  std::optional<Error> take_positional(Level& level, std::string_view word) {
    const std::optional<Arg> arg = nth_positional(level.cmd, level.positional);
    if (!arg) {
      if (level.cmd.has_subcommands() && !level.only_positionals)
        return error(Problem::UnknownSubcommand, level.path)
            .with_word(word)
            .with_suggestion(closest_subcommand(level.cmd, word));
      return error(Problem::SurplusPositional, level.path).with_word(word);
    }
    if (auto failure = record(level, *arg, word)) return failure;
    if (!arg->may_repeat()) ++level.positional;
    if (arg->trailing()) level.only_positionals = true;
    return std::nullopt;
  }

  std::optional<Error> long_option(Level& level, std::size_t& next) {
    const std::string_view word = args_[next];
    const std::string_view body = word.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);

    std::optional<Found> found = find_in_scope(level, [&](Command cmd) { return find_long(cmd, name); });
    if (!found) {
      std::optional<Found> negated;
      if constexpr (Extended)
        negated = find_in_scope(level, [&](Command cmd) { return find_negated_option(cmd, name); });
      if (negated) {
        ++next;
        if (equals != std::string_view::npos)
          return as_typed(
              error(Problem::FlagWithValue, level.path).with_word(body.substr(equals + 1)).with_argument(negated->arg),
              negated->arg, name);
        return as_typed(record(*negated->owner, negated->arg, negated_flag), negated->arg, name);
      }
      ClosestMatch closest(name);
      for (Arg candidate : level.cmd.args())
        if (!candidate.long_name().empty()) closest.consider(candidate.long_name());
      return error(Problem::UnknownOption, level.path).with_word(word).with_suggestion(closest.best());
    }
    Level& owner = *found->owner;
    const Arg arg = found->arg;
    if constexpr (Extended)
      if (name != arg.long_name())
        warn_if_deprecated("the option '--", name, arg.deprecated_names(), arg.long_name(), "--");
    if (auto shown = builtin_request(arg, level.path)) return shown;
    ++next;
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = body.substr(equals + 1);
    if constexpr (Extended) return as_typed(long_option_value(level, owner, arg, attached, next), arg, name);
    return long_option_value(level, owner, arg, attached, next);
  }

  // The value of long option `arg`, attached after `=` or not.
  std::optional<Error> long_option_value(const Level& level, Level& owner, Arg arg,
                                         std::optional<std::string_view> attached, std::size_t& next) {
    if (arg.is_flag()) {
      if (attached) return error(Problem::FlagWithValue, level.path).with_word(*attached).with_argument(arg);
      return record(owner, arg, {});
    }
    if (attached) {
      if (auto failure = record(owner, arg, *attached)) return failure;
      return more_values(owner, arg, next, 1);
    }
    if constexpr (Extended) {
      if (arg.has_missing_value()) return record(owner, arg, arg.missing_value());
      if (arg.requires_equals()) return error(Problem::EqualsRequired, level.path).with_argument(arg);
    }
    return value_from_next_word(owner, arg, next);
  }

  // An error about `arg`, given as `--name`, names it so where that is
  // another of its names: an alias, an old name, `--no-` and its name.
  static std::optional<Error> as_typed(std::optional<Error> failure, Arg arg, std::string_view name) {
    if (failure && failure->argument() == arg && name != arg.long_name() && failure->name().empty())
      failure->with_name(std::string("--").append(name));
    return failure;
  }

  std::optional<Error> short_options(Level& level, std::size_t& next) {
    const std::string_view word = args_[next];
    ++next;
    for (std::size_t at = 1; at < word.size(); ++at) {
      const char letter = word[at];
      const std::optional<Found> found =
          find_in_scope(level, [letter](Command cmd) { return find_short_option(cmd, letter); });
      if (!found) return unknown_short_option(level, word);
      Level& owner = *found->owner;
      const Arg arg = found->arg;
      if (auto shown = builtin_request(arg, level.path)) return shown;
      if (arg.is_flag()) {
        if (auto failure = record(owner, arg, {})) return failure;
        continue;
      }
      std::string_view rest = word.substr(at + 1);
      if constexpr (Extended)
        if (arg.requires_equals() && !rest.starts_with('='))
          return error(Problem::EqualsRequired, level.path).with_argument(arg);
      if (rest.starts_with('=')) rest.remove_prefix(1);
      if (!rest.empty() || at + 1 < word.size()) {
        if (auto failure = record(owner, arg, rest)) return failure;
        return more_values(owner, arg, next, 1);
      }
      if constexpr (Extended)
        if (arg.has_missing_value()) return record(owner, arg, arg.missing_value());
      return value_from_next_word(owner, arg, next);
    }
    return std::nullopt;
  }

  // `the option '--colour' is deprecated; use '--color' instead`, where
  // `word` is among `deprecated` and warnings are wanted.
  void warn_if_deprecated(std::string_view what, std::string_view word, NameList deprecated, std::string_view name,
                          std::string_view dashes) const {
    if (warnings_ == nullptr || std::find(deprecated.begin(), deprecated.end(), word) == deprecated.end()) return;
    std::string warning(what);
    append_for_display(warning, word);
    warning += "' is deprecated; use '";
    warning += dashes;
    warning += name;
    warning += "' instead";
    // Once a line, however often the name is used in it.
    const auto own = warnings_->begin() + static_cast<std::ptrdiff_t>(first_warning_);
    if (std::find(own, warnings_->end(), warning) == warnings_->end()) warnings_->push_back(std::move(warning));
  }

  // An unknown short option; `-- WORD` is advised only where a positional
  // would take the word.
  Error unknown_short_option(const Level& level, std::string_view word) const {
    Error unknown = error(Problem::UnknownOption, level.path).with_word(word);
    const std::optional<Arg> positional = nth_positional(level.cmd, level.positional);
    if (positional && !positional->value().check(word).refused()) unknown.with_argument(*positional);
    return unknown;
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
  void stop_at_cursor(Level& level) {
    cursor_->command = level.cmd;
    cursor_->given.resize(level.states.size());
    for (std::size_t i = 0; i < level.states.size(); ++i) cursor_->given[i] = level.states[i].count;
    cursor_->positional = level.positional;
    cursor_->only_positionals = level.only_positionals;
    if (pending_) cursor_->value_of = pending_;
    if constexpr (!Extended) return;
    for (Level* above = level.parent; above != nullptr; above = above->parent) {
      const ArgList args = above->cmd.args();
      for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].global() && (above->states[i].count == 0 || args[i].may_repeat()))
          cursor_->globals.push_back(args[i]);
    }
  }

  // The value of an option given without `=`: the next word, unless there is
  // none or it looks like an option itself.
  std::optional<Error> value_from_next_word(Level& level, Arg arg, std::size_t& next) {
    if (cursor_ != nullptr && next >= args_.size()) {
      // The word under the cursor is this option's value.
      if (auto again = given_again(level, arg)) return again;
      pending_ = arg;
      return std::nullopt;
    }
    if (!is_value_at(arg, next)) {
      Error missing = error(Problem::MissingValue, level.path).with_argument(arg);
      // `--name=WORD` is advised only where the value would take the word.
      if (next < args_.size() && !arg.long_name().empty() && !arg.value().check(args_[next]).refused() &&
          !(Extended && arg.takes_several_values()))
        missing.with_word(args_[next]);
      return missing;
    }
    ++next;
    if (auto failure = record(level, arg, args_[next - 1])) {
      // A value refused is at its own word; an option given again, at the option.
      if (failure->problem() != Problem::GivenTwice) failure->with_word_at(next - 1);
      return failure;
    }
    return more_values(level, arg, next, 1);
  }

  // Whether the word at `next` is there and may be a value of `arg`: not
  // one that looks like an option, unless the value takes it.
  [[nodiscard]] bool is_value_at(Arg arg, std::size_t next) const {
    return next < args_.size() && (!looks_like_option(args_[next]) || arg.value().takes_dash_word(args_[next]));
  }

  // The later values of an option that takes several, `taken` being given:
  // words up to its most, and too few refused.
  std::optional<Error> more_values(Level& level, Arg arg, std::size_t& next, std::size_t taken) {
    if (!Extended || !arg.takes_several_values()) return std::nullopt;
    for (; taken < arg.value_count_max() && is_value_at(arg, next); ++taken, ++next) {
      word_at_ = next;
      if (auto failure = record(level, arg, args_[next])) return failure;
    }
    if (taken >= arg.value_count_min()) return std::nullopt;
    if (cursor_ != nullptr && next >= args_.size()) {
      pending_ = arg;  // the word under the cursor is one of its values
      return std::nullopt;
    }
    const bool exact = arg.value_count_min() == arg.value_count_max();
    return error(exact ? Problem::WrongValueCount : Problem::TooFewValues, level.path)
        .with_argument(arg)
        .with_count(taken);
  }

  std::optional<Error> given_again(Level& level, Arg arg) const {
    if (level.states[level.cmd.args().index_of(arg)].count > 0 && !arg.may_repeat())
      return error(Problem::GivenTwice, level.path).with_argument(arg);
    return std::nullopt;
  }

  // Hands `word` to the sink for `arg`, which checks it; a list with a
  // delimiter gets each piece of the word as a value of its own.
  std::optional<Error> record(Level& level, Arg arg, std::string_view word) {
    if (auto again = given_again(level, arg)) return again;
    const std::size_t position = level.cmd.args().index_of(arg);
    const std::size_t words_after = args_.size() - std::min(args_.size(), word_at_ + 1);
    const char delimiter = Extended ? arg.value_delimiter() : '\0';
    std::string_view rest = word;
    while (true) {
      const std::size_t end = delimiter == 0 ? std::string_view::npos : rest.find(delimiter);
      const std::string_view piece = rest.substr(0, end);
      const Refusal refusal = level.sink.give(arg, position, piece, words_after);
      // A count refused is one its field cannot hold: as many as were taken.
      if (refusal.refused() && arg.action() == Action::Count)
        return error(Problem::GivenTooOften, level.path).with_argument(arg).with_count(level.states[position].count);
      if (refusal.refused()) return refused(level.path, arg, piece, refusal);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    ArgState& state = level.states[position];
    if (state.count++ == 0) state.first_word = static_cast<std::uint32_t>(word_at_);
    return std::nullopt;
  }

  Error refused(const CommandPath& path, Arg arg, std::string_view word, const Refusal& refusal) const {
    switch (refusal.reason) {
      case Refusal::Reason::NotText:
        return error(Problem::InvalidUtf8, path).with_word(word).with_argument(arg);
      case Refusal::Reason::NotAllowed: {
        ClosestMatch closest(word);
        for (const PossibleValue& value : arg.value().possible_values) closest.consider(value.name);
        return error(Problem::ValueNotInSet, path).with_word(word).with_argument(arg).with_suggestion(closest.best());
      }
      case Refusal::Reason::Rejected:
      case Refusal::Reason::None:
        break;
    }
    return error(Problem::InvalidValue, path).with_word(word).with_argument(arg).with_detail(refusal.detail);
  }

  // Validates what was given to the command, takes what was not given from
  // variables, then tells the sink what is still not given. `globals` says
  // whether its global options are checked with the rest, left for later
  // (they may yet be given below a subcommand), or checked alone.
  std::optional<Error> finish(Level& level, Globals globals) {
    const ArgList args = level.cmd.args();
    const auto in_turn = [&](Arg arg) {
      if (!Extended || globals == Globals::Now) return true;
      return arg.global() == (globals == Globals::Only);
    };
    if (globals != Globals::Only && !level.cmd.exclusions().empty())
      if (auto clash = excluded_pair(level.states, level.cmd, level.path)) return clash;
    if constexpr (Extended)
      for (std::size_t i = 0; i < args.size(); ++i)
        if (level.states[i].count == 0 && !args[i].env().empty() && in_turn(args[i]))
          if (auto refused = take_from_variable(level, args[i])) return refused;
    const auto is_missing = [&](std::size_t i) {
      return level.states[i].count == 0 && args[i].required() && in_turn(args[i]);
    };
    std::size_t missing_count = 0;
    for (std::size_t i = 0; i < args.size(); ++i) missing_count += is_missing(i) ? 1 : 0;
    if (missing_count > 0) {
      std::vector<Arg> missing;
      missing.reserve(missing_count);
      for (std::size_t i = 0; i < args.size(); ++i)
        if (is_missing(i)) missing.push_back(args[i]);
      return error(Problem::MissingRequired, level.path).with_missing(std::move(missing));
    }
    if constexpr (Extended)
      if (globals != Globals::Only)
        if (auto unmet = unmet_requirement(level)) return unmet;
    for (std::size_t i = 0; i < args.size(); ++i)
      if (level.states[i].count == 0 && !args[i].is_builtin() && in_turn(args[i])) level.sink.absent(args[i], i);
    return std::nullopt;
  }

  // The value of `arg`, not given, from its variable where that is set and
  // not empty. It is checked as a given word is, and a refusal names the
  // variable. A flag takes the words of yes and no.
  std::optional<Error> take_from_variable(Level& level, Arg arg) {
    const std::optional<std::string> value = env_.setting(arg.env());
    if (!value) return std::nullopt;
    const std::string_view word = level.sink.keep(*value);
    word_at_ = args_.size();
    if (arg.is_flag()) {
      static constexpr std::string_view yes[] = {"1", "true", "yes", "on"};
      static constexpr std::string_view no[] = {"0", "false", "no", "off"};
      if (std::find(std::begin(yes), std::end(yes), word) != std::end(yes)) return record(level, arg, {});
      if (std::find(std::begin(no), std::end(no), word) != std::end(no))
        return arg.negatable() ? record(level, arg, negated_flag) : std::nullopt;
      return error(Problem::InvalidValue, level.path)
          .with_word(word)
          .with_argument(arg)
          .with_env(arg.env())
          .with_detail("expected 1, true, yes or on, or 0, false, no or off");
    }
    std::optional<Error> refused = record(level, arg, word);
    if (refused) refused->with_env(arg.env());
    return refused;
  }

  // A required group none of whose members was given; else the first
  // argument required by one given and not given itself.
  std::optional<Error> unmet_requirement(const Level& level) const {
    const ArgList args = level.cmd.args();
    const auto given = [&](std::string_view id) {
      const std::optional<Arg> arg = find_arg(level.cmd, id);
      return arg && level.states[args.index_of(*arg)].count > 0;
    };
    for (Group group : level.cmd.groups()) {
      if (!group.required() || std::any_of(group.members().begin(), group.members().end(), given)) continue;
      std::vector<Arg> members;
      for (std::string_view id : group.members()) members.push_back(*find_arg(level.cmd, id));
      return error(Problem::MissingOneOf, level.path).with_missing(std::move(members));
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (level.states[i].count == 0) continue;
      for (std::string_view id : args[i].requires_args())
        if (!given(id)) return error(Problem::MissingRequired, level.path).with_missing({*find_arg(level.cmd, id)});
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
      return error(Problem::Conflict, path)
          .with_argument(args[later])
          .with_other(args[earlier])
          .with_name(name_typed(args[later], states[later]))
          .with_other_name(name_typed(args[earlier], states[earlier]));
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

  // `--name` where option `arg` was first given by a long name not its
  // own (an alias, `--no-` and its name); else empty.
  std::string_view name_typed(Arg arg, const ArgState& state) const {
    if (!Extended || arg.is_positional() || state.first_word >= args_.size()) return {};
    const std::string_view word = args_[state.first_word];
    if (!word.starts_with("--")) return {};
    const std::string_view name = word.substr(0, word.find('='));
    return name.substr(2) == arg.long_name() ? std::string_view() : name;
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
      if (!sub)
        return error(Problem::UnknownSubcommand, target)
            .with_word(args_[next])
            .with_suggestion(closest_subcommand(current, args_[next]));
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
    return arg && arg->value().takes_dash_word(word);
  }

  // The name a mistyped command may be corrected to: never a hidden one or
  // an alias.
  static std::string_view closest_subcommand(Command cmd, std::string_view word) {
    ClosestMatch closest(word);
    for (Command sub : shown_subcommands(cmd)) closest.consider(sub.name());
    return closest.best();
  }

  std::span<const std::string_view> args_;
  Command root_;
  const Environment& env_;
  Warnings* warnings_;          // where warnings go; none wanted when null
  std::size_t first_warning_;   // where this line's warnings begin among them
  Level* innermost_ = nullptr;  // the command being matched, whose parent chain holds global options
  std::size_t word_at_ = 0;     // the word being matched, where a value given now was given
  Cursor* cursor_;              // set when completing: where the words end
  std::optional<Arg> pending_;  // when completing: the option the cursor's word is a value of
};

// Fills a match result, each value checked by its argument's description.
class MatchesSink final : public MatchSink {
 public:
  MatchesSink(ArgMatches& matches, std::size_t words) : matches_(matches), words_(words) {
    // Room for a value per declared argument (defaults and flags included)
    // and per word; none where nothing is declared.
    const ArgList args = matches.command().args();
    std::size_t declared = args.size();
    while (declared > 0 && args[declared - 1].is_builtin()) --declared;
    if (declared > 0) matches.reserve(declared + words);
  }

  Refusal give(Arg arg, std::size_t /*position*/, std::string_view word, std::size_t /*words_after*/) override {
    if (arg.is_flag()) {
      matches_.add(arg, Value{.flag = word != negated_flag});
      return {};
    }
    const Refusal refusal = arg.value().check(word);
    if (!refusal.refused()) matches_.add(arg, Value{.text = word});
    return refusal;
  }

  void absent(Arg arg, std::size_t /*position*/) override {
    if (arg.has_default()) {
      matches_.add(arg, Value{.text = arg.default_value(), .from_default = true});
    } else if (arg.action() == Action::SetTrue) {
      matches_.add(arg, Value{.from_default = true});
    }
  }

  std::string_view keep(const std::string& value) override { return matches_.keep(value); }

  std::optional<Error> enter(Command sub, std::size_t /*index*/, SubcommandMatch& rest) override {
    ArgMatches sub_matches(sub);
    MatchesSink sink(sub_matches, words_);
    if (auto failure = rest.run(sink)) return failure;
    matches_.set_subcommand(std::move(sub_matches));
    return std::nullopt;
  }

 private:
  ArgMatches& matches_;
  std::size_t words_;
};

// Checks each value and keeps nothing: completion's walk.
class CheckingSink final : public MatchSink {
 public:
  Refusal give(Arg arg, std::size_t /*position*/, std::string_view word, std::size_t /*words_after*/) override {
    return arg.is_flag() ? Refusal{} : arg.value().check(word);
  }
  void absent(Arg /*arg*/, std::size_t /*position*/) override {}
  std::optional<Error> enter(Command /*sub*/, std::size_t /*index*/, SubcommandMatch& rest) override {
    CheckingSink sink;
    return rest.run(sink);
  }
};

}  // namespace

namespace {

template <bool Extended>
std::optional<Error> match_with(Command root, std::span<const std::string_view> args, MatchSink& sink,
                                const Environment& env, Warnings* warnings) {
  return Matcher<Extended>(root, args, env, warnings).run(sink);
}

template <bool Extended>
std::optional<Error> walk_with(Command root, std::span<const std::string_view> words, Cursor& cursor, MatchSink& sink) {
  return Matcher<Extended>(root, words, empty_environment(), nullptr, &cursor).run(sink);
}

}  // namespace

const MatcherEntry plain_matcher{&match_with<false>, &walk_with<false>};
const MatcherEntry extended_matcher{&match_with<true>, &walk_with<true>};

std::optional<Error> match(Command root, std::span<const std::string_view> args, MatchSink& sink,
                           const Environment& env, Warnings* warnings) {
  return root.tables().matcher->match(root, args, sink, env, warnings);
}

Result<ArgMatches> parse(Command root, std::span<const std::string_view> args, const Environment& env,
                         Warnings* warnings) {
  ArgMatches matches(root);
  MatchesSink sink(matches, args.size());
  if (auto failure = match(root, args, sink, env, warnings)) return *std::move(failure);
  return matches;
}

std::optional<Cursor> walk_to_cursor(Command root, std::span<const std::string_view> words) {
  Cursor cursor;
  CheckingSink sink;
  // Variables are not read: completion offers what may still be given.
  const std::optional<Error> failure = root.tables().matcher->walk(root, words, cursor, sink);
  // `help` ends in a request for help, which is where its names are offered.
  if (cursor.naming_help || (!failure && cursor.command)) return cursor;
  return std::nullopt;
}

}  // namespace vesk::argparse
