#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/text.hpp>

#include "suggest.hpp"

namespace vesk::argparse {
namespace {

// The refused word, escaped for display.
void append_quoted_word(std::string& out, std::string_view word, Style style) {
  out += '\'';
  style.open(out, Span::Invalid);
  append_for_display(out, word);
  style.close(out);
  out += '\'';
}

// The argument, by the name typed where one is given.
void append_quoted_arg(std::string& out, const std::optional<Arg>& arg, Style style, std::string_view as_typed = {}) {
  out += '\'';
  if (arg) append_arg_display(out, *arg, style, as_typed);
  out += '\'';
}

// `LEAD'word' for 'argument'`, and where a value not given came from; of
// an argument whose values are described apart, which one it is (`which`,
// from 1; 0 for none): `for '<H>' of '--size <W> <H>'`.
void append_value_for(std::string& out, std::string_view lead, std::string_view word, const std::optional<Arg>& arg,
                      std::string_view as_typed, std::string_view env, Style style, std::size_t which = 0) {
  out += lead;
  append_quoted_word(out, word, style);
  out += " for ";
  if (arg && which > 0) {
    out += "'<";
    out += arg->value_name_at(which - 1);
    out += ">' of ";
  }
  append_quoted_arg(out, arg, style, as_typed);
  if (!env.empty()) {
    out += " (from the environment variable ";
    out += env;
    out += ')';
  }
}

// `2 values required by '--size <W> <H>'; only 1 was provided`
void append_value_count(std::string& out, std::string_view lead, std::size_t wanted, std::size_t given,
                        const std::optional<Arg>& arg, std::string_view as_typed, Style style) {
  out += lead;
  out += std::to_string(wanted);
  out += " values required by ";
  append_quoted_arg(out, arg, style, as_typed);
  out += "; only ";
  out += std::to_string(given);
  out += given == 1 ? " was provided" : " were provided";
}

// `what` is display-safe already: a name from the tree, or a word escaped.
void append_tip(std::string& out, std::string_view lead, std::string_view what, Style style) {
  out += "\n\n  ";
  style.append(out, Span::Tip, "tip:");
  out += ' ';
  out += lead;
  out += '\'';
  style.append(out, Span::Tip, what);
  out += '\'';
}

// The bounds `word` is outside. Where it is a number its type cannot hold,
// an end left open on its side is the type's own: `1..` says nothing to
// `99999999999` given for a uint32, `1..=4294967295` does.
void append_bounds_refusing(std::string& out, const Arg& arg, std::string_view word) {
  const NumberReading& reading = *arg.value().number;
  Number least = arg.least();
  Number most = arg.most();
  Number read{};
  if (reading.read != nullptr && !reading.read(word, read)) {
    if (word.starts_with('-') && !least.declared()) least = reading.lowest;
    if (!word.starts_with('-') && !most.declared()) most = reading.highest;
  }
  append_bounds(out, least, most, reading);
}

// The closest of `candidates`' names to `word`, by `name_of`.
template <class Candidates, class NameOf>
std::string_view closest_of(std::string_view word, const Candidates& candidates, NameOf name_of) {
  ClosestMatch closest(word);
  for (const auto& candidate : candidates)
    if (const std::string_view name = name_of(candidate); !name.empty()) closest.consider(name);
  return closest.best();
}

}  // namespace

Error Error::raw(ErrorKind kind, std::string message) {
  Error error;
  error.kind_ = kind;
  error.problem_ = Problem::Raw;
  error.formatted_ = false;
  fits(message.size());
  error.owned_ = std::move(message);
  // Every part before the text is empty; the text runs to the end.
  std::fill(error.ends_.begin() + static_cast<std::ptrdiff_t>(Part::Text), error.ends_.end(),
            static_cast<std::uint32_t>(error.owned_.size()));
  return error;
}

Error& Error::format(Command root, std::string_view bin_name) {
  path_ = CommandPath(root);
  formatted_ = true;
  return own(Part::Program, bin_name);
}

void Error::fits(std::size_t size) {
  if (size <= UINT32_MAX) return;
    // No command line holds that much; a caller's words might.
#if __cpp_exceptions
  throw std::length_error("the texts of an error are too long");
#else
  std::abort();
#endif
}

Error& Error::own(Part part, std::string_view text, bool after) {
  const auto at = static_cast<std::size_t>(part);
  const std::size_t end = ends_[at];
  const std::size_t begin = after ? end : at == 0 ? 0 : ends_[at - 1];
  const std::size_t before = end - begin;
  if (before == 0 && text.empty()) return *this;
  fits(owned_.size() - before + text.size());
  if (begin == owned_.size()) {
    owned_.append(text);  // as an error is made: its parts in their order
  } else {
    owned_.replace(begin, before, text.data(), text.size());
  }
  for (std::size_t i = at; i < part_count; ++i) ends_[i] = static_cast<std::uint32_t>(ends_[i] - before + text.size());
  return *this;
}

std::uint32_t Error::place_of(Arg arg) {
  tables_ = &arg.tables();
  return static_cast<std::uint32_t>(&arg.record() - tables_->args.data());
}

std::optional<Arg> Error::arg_at(std::uint32_t place) const {
  if (place == no_arg) return std::nullopt;
  return Arg(*tables_, tables_->args[place]);
}

Error& Error::with_missing(Arg missing) & {
  const std::uint32_t place = place_of(missing);
  std::array<char, sizeof place> bytes{};
  std::memcpy(bytes.data(), &place, sizeof place);
  return own(Part::Missing, std::string_view(bytes.data(), bytes.size()), true);
}

std::vector<Arg> Error::missing() const {
  const std::string_view bytes = owned(Part::Missing);
  std::vector<Arg> args;
  args.reserve(bytes.size() / sizeof(std::uint32_t));
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(std::uint32_t)) {
    std::uint32_t place = 0;
    std::memcpy(&place, bytes.data() + at, sizeof place);
    args.push_back(*arg_at(place));
  }
  return args;
}

// Searched for only here, when asked: most refused lines are only shown, or
// not even that.
std::string_view Error::suggestion() const {
  const std::string_view refused = word();
  switch (problem_) {
    case Problem::UnknownOption: {
      // Of a long option, by its name before any `=`; a short one has none.
      if (!refused.starts_with("--") || path_.depth() == 0) return {};
      const std::string_view name = refused.substr(2, refused.find('=') - 2);
      return closest_of(name, path_.leaf().args(), [](Arg arg) { return arg.long_name(); });
    }
    case Problem::UnknownSubcommand:
      // Never a hidden command or an alias.
      if (path_.depth() == 0) return {};
      return closest_of(refused, shown_subcommands(path_.leaf()), [](Command sub) { return sub.name(); });
    case Problem::ValueNotInSet: {
      const std::optional<Arg> arg = argument();
      if (!arg) return {};
      return closest_of(refused, arg->value_at(count_ > 0 ? count_ - 1 : 0).possible_values,
                        [](const PossibleValue& value) { return value.name; });
    }
    default:
      return {};
  }
}

// The program's name, escaped for display.
std::string Error::shown_program() const {
  std::string shown;
  append_for_display(shown, owned(Part::Program));
  return shown;
}

// Every problem has its wording here: one left out does not build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void Error::append_headline(std::string& out, Style style) const {
  const std::string_view refused = word();
  const std::string_view typed = name();
  const std::optional<Arg> arg = argument();
  switch (problem_) {
    case Problem::Raw:
      out += owned(Part::Text);
      break;
    case Problem::UnknownOption:
      out += "unexpected argument ";
      append_quoted_word(out, refused, style);
      out += " found";
      if (const std::string_view suggested = suggestion(); !suggested.empty()) {
        append_tip(out, "a similar argument exists: ", std::string("--").append(suggested), style);
      } else if (arg) {
        std::string form = "-- ";
        append_for_display(form, refused);
        append_tip(out, "to pass it as a value, use ", form, style);
      }
      break;
    case Problem::SurplusPositional:
      out += "unexpected argument ";
      append_quoted_word(out, refused, style);
      out += " found";
      break;
    case Problem::UnknownSubcommand:
      out += "unrecognized subcommand ";
      append_quoted_word(out, refused, style);
      if (const std::string_view suggested = suggestion(); !suggested.empty())
        append_tip(out, "a similar subcommand exists: ", suggested, style);
      break;
    case Problem::InvalidValue:
      append_value_for(out, "invalid value ", refused, arg, typed, env_, style, count_);
      out += ": ";
      out += detail_;
      break;
    case Problem::OutOfBounds:
      append_value_for(out, "invalid value ", refused, arg, typed, env_, style);
      out += ": not in ";
      if (arg) append_bounds_refusing(out, *arg, refused);
      break;
    case Problem::ValueNotInSet:
      append_value_for(out, "invalid value ", refused, arg, typed, env_, style, count_);
      if (arg) {
        out += "\n  [possible values: ";
        append_possible_values(out, arg->value_at(count_ > 0 ? count_ - 1 : 0));
        out += ']';
      }
      if (const std::string_view suggested = suggestion(); !suggested.empty())
        append_tip(out, "a similar value exists: ", suggested, style);
      break;
    case Problem::InvalidUtf8:
      append_value_for(out, "invalid UTF-8 in value ", refused, arg, typed, env_, style, count_);
      break;
    case Problem::FlagWithValue:
      append_value_for(out, "unexpected value ", refused, arg, typed, env_, style);
      out += " found; no more were expected";
      break;
    case Problem::GivenTwice:
      out += "the argument ";
      append_quoted_arg(out, arg, style, typed);
      out += " cannot be used multiple times";
      break;
    case Problem::GivenTooOften:
      out += "the argument ";
      append_quoted_arg(out, arg, style, typed);
      out += " cannot be used more than ";
      out += std::to_string(count_);
      out += count_ == 1 ? " time" : " times";
      break;
    case Problem::EqualsRequired:
      out += "equal sign is needed when assigning values to ";
      append_quoted_arg(out, arg, style, typed);
      break;
    case Problem::MissingValue:
      out += "a value is required for ";
      append_quoted_arg(out, arg, style, typed);
      out += " but none was supplied";
      if (!refused.empty() && arg) {
        std::string form = typed.empty() ? std::string("--").append(arg->long_name()) : std::string(typed);
        form += '=';
        append_for_display(form, refused);
        append_tip(out, "to pass a value that begins with a dash, use ", form, style);
      }
      break;
    case Problem::WrongValueCount:
      append_value_count(out, "", arg ? arg->value_count_min() : 0, count_, arg, typed, style);
      break;
    case Problem::TooFewValues:
      append_value_count(out, "at least ", arg ? arg->value_count_min() : 0, count_, arg, typed, style);
      break;
    case Problem::UnreadableResponseFile:
      out += "cannot read the argument file ";
      append_quoted_word(out, refused, style);
      out += ": ";
      append_for_display(out, owned(Part::Text));
      break;
    case Problem::ResponseFilesTooDeep:
      out += "argument files nested more than ";
      out += std::to_string(count_);
      out += " deep at ";
      append_quoted_word(out, refused, style);
      break;
    case Problem::Conflict:
      out += "the argument ";
      append_quoted_arg(out, arg, style, typed);
      out += " cannot be used with ";
      append_quoted_arg(out, other_argument(), style, other_name());
      break;
    case Problem::MissingRequired:
      out += "the following required arguments were not provided:";
      for (Arg required : missing()) {
        out += "\n  ";
        append_arg_display(out, required, style);
      }
      break;
    case Problem::MissingOneOf:
      out += "the following required arguments were not provided:\n  ";
      append_one_of(out, missing(), style);
      break;
    case Problem::MissingSubcommand: {
      out += '\'';
      append_usage_name(out, path_, shown_program());
      out += "' requires a subcommand but one was not provided\n  [subcommands: ";
      bool first = true;
      for (Command sub : shown_subcommands(path_.leaf())) {
        if (!first) out += ", ";
        out += sub.name();
        first = false;
      }
      out += ']';
      break;
    }
    case Problem::Help:
    case Problem::HelpForEmpty:
    case Problem::Version:
      break;  // their message is not an error's: see `message`
  }
}
#pragma GCC diagnostic pop

bool Error::is_about_a_word() const {
  if (wording() != Wording::Error) return false;
  switch (problem_) {
    case Problem::Raw:
    case Problem::Conflict:
    case Problem::MissingRequired:
    case Problem::MissingOneOf:
    case Problem::MissingSubcommand:
      return false;
    default:
      return word_at_ != no_word;
  }
}

// What is shown is its kind's: an error, help or the version line.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string Error::message(std::size_t width, Style style) const {
  switch (wording()) {
    case Wording::Help:
      return render_help(path_, shown_program(), width, style);
    case Wording::Version:
      return version_line();
    case Wording::Error:
      break;
  }
  return error_message(width, style);
}
#pragma GCC diagnostic pop

std::string Error::version_line() const {
  std::string out;
  append_usage_name(out, path_, shown_program());
  out += ' ';
  out += path_.leaf().version();
  out += '\n';
  return out;
}

std::string Error::error_message(std::size_t width, Style style) const {
  std::string out;
  style.append(out, Span::Error, "error:");
  out += ' ';
  const std::size_t headline = out.size();
  append_headline(out, style);
  if (!origin_file().empty()) {
    // On the headline's first line, before any list or tip below it.
    std::string origin = " (from line " + std::to_string(origin_line_) + " of the argument file ";
    append_quoted_word(origin, origin_file(), style);
    origin += ')';
    out.insert(std::min(out.find('\n', headline), out.size()), origin);
  }
  out += '\n';
  if (formatted_) {
    out += '\n';
    append_usage_line(out, path_, shown_program(), width, style);
    out += "\n\nFor more information, try '";
    style.append(out, Span::Literal, "--help");
    out += "'.\n";
  }
  return out;
}

std::string Error::debug_string() const {
  std::string out = "ParseError { kind: ";
  out += kind_name(kind_);
  out += ", message: \"";
  for (char c : message()) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  out += "\" }";
  return out;
}

}  // namespace vesk::argparse
