#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include <vesk/argparse/candidates.hpp>

#include "cursor.hpp"
#include "option_words.hpp"
#include "shells.hpp"

namespace vesk::argparse {
namespace {

// What a program's function that completes a value is given, and how it is
// called: not at all where `call` is null.
struct Asking {
  std::span<const std::string_view> words;  // before the word under the cursor
  ProgramCall call = nullptr;
  std::span<const GivenValue> given{};  // what those words gave
};

void offer(Completion& out, std::string text, std::string_view current, std::string_view help, CandidateKind kind) {
  if (!text.starts_with(current)) return;
  out.candidates.push_back(Candidate{std::move(text), std::string(first_sentence(help)), kind});
}

// The candidates of the program's function for the value in `current`, after
// its first `prefix` characters.
void offer_program_values(Completion& out, ValueCompleter function, const Asking& asking, std::string_view current,
                          std::size_t prefix, char delimiter) {
  if (asking.call == nullptr) {
    out.slot = Slot::Free;
    return;
  }
  out.slot = Slot::Names;
  for (ProgramCandidate& got :
       asking.call(function, ValueRequest{current.substr(prefix), asking.words, asking.given})) {
    // A value holding the delimiter would be read as two.
    if (delimiter != 0 && got.text.find(delimiter) != std::string::npos) continue;
    std::string text(current.substr(0, prefix));
    text += got.text;
    out.candidates.push_back(Candidate{std::move(text), std::move(got.description), CandidateKind::Value});
  }
}

// What may stand in the place of the `nth` value of an occurrence of `arg`
// in `current`, after its first `prefix` characters (`--name=`): what the
// program's function offers where it declares one, else what that value's
// type does.
void offer_value(Completion& out, Arg arg, const Asking& asking, std::string_view current, std::size_t prefix = 0,
                 std::size_t nth = 0) {
  // In a delimited list, the value completed is the piece after the last
  // delimiter (`--exclude a,b` completes `b`).
  const char delimiter = arg.value_delimiter();
  if (const std::size_t last = current.rfind(delimiter);
      delimiter != 0 && last != std::string_view::npos && last >= prefix)
    prefix = last + 1;
  if (const ValueCompleter function = arg.complete_with().function) {
    offer_program_values(out, function, asking, current, prefix, delimiter);
    return;
  }
  const ValueDescription& value_type = arg.value_at(nth);
  switch (value_type.hint) {
    case ValueHint::Path:
      out.slot = Slot::Path;
      out.prefix = current.substr(0, prefix);
      return;
    case ValueHint::Names:
      out.slot = Slot::Names;
      for (const PossibleValue& value : value_type.possible_values) {
        std::string text(current.substr(0, prefix));
        text += value.name;
        offer(out, std::move(text), current, value.help, CandidateKind::Value);
      }
      return;
    case ValueHint::Free:
      out.slot = Slot::Free;
      return;
  }
}

// Whether the parser would take `arg` once more after what `cursor` holds:
// not when given already and it may not repeat, nor when an argument it may
// not be given with was given.
bool may_give(const Cursor& cursor, Arg arg) {
  const Command cmd = *cursor.command;
  const std::size_t at = cmd.args().index_of(arg);
  if (cursor.given[at] > 0 && !arg.may_repeat()) return false;
  for (const Exclusion& pair : cmd.exclusions()) {
    if (pair.arg == at && cursor.given[pair.other] > 0) return false;
    if (pair.other == at && cursor.given[pair.arg] > 0) return false;
  }
  return true;
}

void offer_subcommands(Completion& out, Command cmd, std::string_view current) {
  out.slot = Slot::Names;
  for (Command sub : shown_subcommands(cmd)) {
    offer(out, std::string(sub.name()), current, sub.about(), CandidateKind::Subcommand);
    for (std::string_view alias : sub.visible_aliases())
      offer(out, std::string(alias), current, sub.about(), CandidateKind::Subcommand);
  }
}

void offer_option(Completion& out, Arg arg, std::string_view current) {
  if (arg.has_short_name()) offer(out, std::string{'-', arg.short_name()}, current, arg.help(), CandidateKind::Option);
  if (!arg.long_name().empty())
    offer(out, "--" + std::string(arg.long_name()), current, arg.help(), CandidateKind::Option);
  if (arg.negatable())
    offer(out, std::string(negated_dashes) + std::string(arg.long_name()), current,
          arg.negated_help().empty() ? arg.help() : arg.negated_help(), CandidateKind::Option);
  for (std::string_view alias : arg.visible_aliases())
    offer(out, "--" + std::string(alias), current, arg.help(), CandidateKind::Option);
}

void offer_options(Completion& out, const Cursor& cursor, std::string_view current) {
  out.slot = Slot::Names;
  for (Arg arg : cursor.command->args())
    if (!arg.is_positional() && may_give(cursor, arg)) offer_option(out, arg, current);
  for (Arg arg : cursor.globals) offer_option(out, arg, current);
}

// `--name=value`: the value of the option `name`, if the parser would take it.
void offer_attached_value(Completion& out, const Cursor& cursor, const Asking& asking, std::string_view current) {
  const std::size_t equals = current.find('=');
  const std::string_view name = current.substr(2, equals - 2);
  std::optional<Arg> arg = find_long(cursor.command->args(), name);
  if (arg && !may_give(cursor, *arg)) return;
  if (!arg) arg = find_long(cursor.globals, name);
  if (!arg || arg->is_flag()) return;
  offer_value(out, *arg, asking, current, equals + 1);
}

// The short option `letter`, of the command or a global one above it, if the
// parser would take it.
std::optional<Arg> short_option(const Cursor& cursor, char letter) {
  std::optional<Arg> arg = find_short(cursor.command->args(), letter);
  if (arg) return may_give(cursor, *arg) ? arg : std::nullopt;
  return find_short(cursor.globals, letter);
}

// `-xVALUE` or `-x=VALUE`, after any flags (`-vxVALUE`): the value of the
// first letter that takes one, as the parser reads the word. False where no
// letter takes a value before the word ends.
bool offer_short_attached_value(Completion& out, const Cursor& cursor, const Asking& asking, std::string_view current) {
  for (std::size_t at = 1; at + 1 < current.size(); ++at) {
    const std::optional<Arg> arg = short_option(cursor, current[at]);
    if (!arg) return true;  // refused: nothing to offer
    if (arg->is_flag()) continue;
    std::size_t prefix = at + 1;
    if (current[prefix] == '=') {
      ++prefix;
    } else if (arg->requires_equals()) {
      return true;
    }
    offer_value(out, *arg, asking, current, prefix);
    return true;
  }
  return false;
}

// A plain word in place of a positional or a subcommand, the parser trying
// the positional first.
void offer_plain_word(Completion& out, const Cursor& cursor, const Asking& asking, std::string_view current) {
  const Command cmd = *cursor.command;
  const std::optional<Arg> positional = nth_positional(cmd, cursor.positional);
  if (positional) {
    offer_value(out, *positional, asking, current);
  } else if (cmd.has_subcommands() && !cursor.only_positionals) {
    offer_subcommands(out, cmd, current);
  }
}

}  // namespace

std::string_view shell_name(Shell shell) {
  return with_description(shell, [](auto description) { return std::string_view(description.name); });
}

std::optional<Shell> shell_named(std::string_view name) {
  for (Shell shell : all_shells)
    if (shell_name(shell) == name) return shell;
  return std::nullopt;
}

std::string completion_reply(Shell shell, const Completion& completion) {
  std::string out;
  switch (completion.slot) {
    case Slot::Names:
      out += "names\n";
      break;
    case Slot::Path:
      out += "files\t";
      out += completion.prefix;
      out += '\n';
      return out;
    case Slot::Free:
    case Slot::None:
      return "none\n";
  }
  with_description(shell, [&](auto description) {
    for (const Candidate& candidate : completion.candidates) {
      description.append_candidate(out, candidate);
      out += '\n';
    }
  });
  return out;
}

std::string refused_shell_message(std::string_view variable) {
  std::string out = "error: ";
  out += variable;
  out += " names no shell completed for; use ";
  for (std::size_t i = 0; i < std::size(all_shells); ++i) {
    if (i > 0) out += i + 1 == std::size(all_shells) ? " or " : ", ";
    out += shell_name(all_shells[i]);
  }
  out += '\n';
  return out;
}

std::string completion_variable(std::string_view program) {
  std::string out(program.size() + completion_variable_suffix.size(), '\0');
  write_completion_variable(program, out.data());
  return out;
}

std::string_view first_sentence(std::string_view help) {
  std::size_t end = help.find('\n');
  const std::size_t stop = help.find(". ");
  if (stop < end) end = stop;
  if (end == std::string_view::npos) end = help.size();
  help = help.substr(0, end);
  if (help.ends_with('.')) help.remove_suffix(1);
  return help;
}

namespace {

bool names_a_file(std::string_view word) { return word.size() > 1 && word.front() == '@'; }

// `words` less the argument files named before the word they are taken as
// they stand from, into `kept`: a line is completed as if their words were
// not there. Completion reads no file: one named on the line may be a pipe
// with no writer yet, which would make Tab wait for it.
std::span<const std::string_view> without_argument_files(Command root, std::span<const std::string_view> words,
                                                         std::vector<std::string_view>& kept) {
  if (!root.response_files() || std::none_of(words.begin() + 1, words.end(), names_a_file)) return words;
  const auto keep_before = [&](std::size_t end, std::size_t literal_from) {
    kept.assign(words.begin(), words.begin() + 1);
    for (std::size_t at = 1; at < end; ++at)
      if (at >= literal_from || !names_a_file(words[at])) kept.push_back(words[at]);
  };
  // Once a word is taken as it stands, so are those after it: halving finds
  // the first in a few walks of the line.
  std::size_t low = 1, high = words.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    keep_before(middle, words.size());
    if (taken_as_it_stands(root, kept))
      high = middle;
    else
      low = middle + 1;
  }
  keep_before(words.size(), low);
  return kept;
}

Completion complete_asking(Command root, std::span<const std::string_view> shell_words, ProgramCall call,
                           std::string_view current) {
  Completion out;
  if (shell_words.empty()) return out;
  std::vector<std::string_view> kept;
  const std::span<const std::string_view> words = without_argument_files(root, shell_words, kept);
  // `@NAME` is read as an argument file wherever a word is not taken as it
  // stands, whatever the grammar would make of the word.
  if (root.response_files() && current.starts_with('@') && !taken_as_it_stands(root, words)) {
    out.slot = Slot::Path;
    out.prefix = current.substr(0, 1);
    return out;
  }
  const std::optional<Cursor> cursor = walk_to_cursor(root, words, call != nullptr);
  if (!cursor) return out;
  const Asking asking{shell_words, call, cursor->values};
  if (cursor->naming_help) {
    offer_subcommands(out, *cursor->command, current);
  } else if (cursor->value_of &&
             !(cursor->value_may_be_left_out && typed_as_options(current, cursor->value_of, cursor->value_nth))) {
    // A word read as options is no value; a file named from `-` on would be
    // taken for an option.
    if (!typed_as_options(current, cursor->value_of, cursor->value_nth))
      offer_value(out, *cursor->value_of, asking, current, 0, cursor->value_nth);
  } else if (!cursor->only_positionals &&
             typed_as_options(current, nth_positional(*cursor->command, cursor->positional))) {
    if (current.starts_with("--")) {
      if (current.find('=') != std::string_view::npos) {
        offer_attached_value(out, *cursor, asking, current);
      } else {
        offer_options(out, *cursor, current);
      }
    } else if (!offer_short_attached_value(out, *cursor, asking, current)) {
      offer_options(out, *cursor, current);
    }
  } else {
    offer_plain_word(out, *cursor, asking, current);
  }
  return out;
}

}  // namespace

Completion complete(Command root, std::span<const std::string_view> words, std::string_view current, ProgramCall call) {
  return complete_asking(root, words, call, current);
}

std::string answer_completion_request(Command root, Shell shell, std::span<const std::string_view> argv,
                                      ProgramCall call) {
  std::span<const std::string_view> words = argv;
  std::string_view current;
  if (words.size() > 1) {
    current = words.back();
    words = words.first(words.size() - 1);
  }
  return completion_reply(shell, complete_asking(root, words, call, current));
}

}  // namespace vesk::argparse
