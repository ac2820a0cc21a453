#include <algorithm>
#include <array>
#include <string>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/help.hpp>
#include <vesk/argparse/text.hpp>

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

}  // namespace

Error::Error(Problem problem, CommandPath path, std::string_view bin_name)
    : kind_(kind_of(problem)), problem_(problem), path_(path) {
  append_for_display(bin_name_, bin_name);
}

Error Error::raw(ErrorKind kind, std::string message) {
  Error error;
  error.kind_ = kind;
  error.problem_ = Problem::Raw;
  error.formatted_ = false;
  error.text_ = std::move(message);
  return error;
}

Error& Error::format(Command root, std::string_view bin_name) {
  path_ = CommandPath(root);
  bin_name_.clear();
  append_for_display(bin_name_, bin_name);
  formatted_ = true;
  return *this;
}

// Every problem has its wording here: one left out does not build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void Error::append_headline(std::string& out, Style style) const {
  switch (problem_) {
    case Problem::Raw:
      out += text_;
      break;
    case Problem::UnknownOption:
      out += "unexpected argument ";
      append_quoted_word(out, word_, style);
      out += " found";
      if (!suggestion_.empty()) {
        append_tip(out, "a similar argument exists: ", std::string("--") + std::string(suggestion_), style);
      } else if (arg_) {
        std::string form = "-- ";
        append_for_display(form, word_);
        append_tip(out, "to pass it as a value, use ", form, style);
      }
      break;
    case Problem::SurplusPositional:
      out += "unexpected argument ";
      append_quoted_word(out, word_, style);
      out += " found";
      break;
    case Problem::UnknownSubcommand:
      out += "unrecognized subcommand ";
      append_quoted_word(out, word_, style);
      if (!suggestion_.empty()) append_tip(out, "a similar subcommand exists: ", suggestion_, style);
      break;
    case Problem::InvalidValue:
      append_value_for(out, "invalid value ", word_, arg_, name_, env_, style, count_);
      out += ": ";
      out += detail_;
      break;
    case Problem::OutOfBounds:
      append_value_for(out, "invalid value ", word_, arg_, name_, env_, style);
      out += ": not in ";
      if (arg_) append_bounds_refusing(out, *arg_, word_);
      break;
    case Problem::ValueNotInSet:
      append_value_for(out, "invalid value ", word_, arg_, name_, env_, style, count_);
      if (arg_) {
        out += "\n  [possible values: ";
        append_possible_values(out, arg_->value_at(count_ > 0 ? count_ - 1 : 0));
        out += ']';
      }
      if (!suggestion_.empty()) append_tip(out, "a similar value exists: ", suggestion_, style);
      break;
    case Problem::InvalidUtf8:
      append_value_for(out, "invalid UTF-8 in value ", word_, arg_, name_, env_, style, count_);
      break;
    case Problem::FlagWithValue:
      append_value_for(out, "unexpected value ", word_, arg_, name_, env_, style);
      out += " found; no more were expected";
      break;
    case Problem::GivenTwice:
      out += "the argument ";
      append_quoted_arg(out, arg_, style, name_);
      out += " cannot be used multiple times";
      break;
    case Problem::GivenTooOften:
      out += "the argument ";
      append_quoted_arg(out, arg_, style, name_);
      out += " cannot be used more than ";
      out += std::to_string(count_);
      out += count_ == 1 ? " time" : " times";
      break;
    case Problem::EqualsRequired:
      out += "equal sign is needed when assigning values to ";
      append_quoted_arg(out, arg_, style, name_);
      break;
    case Problem::MissingValue:
      out += "a value is required for ";
      append_quoted_arg(out, arg_, style, name_);
      out += " but none was supplied";
      if (!word_.empty() && arg_) {
        std::string form = name_.empty() ? "--" + std::string(arg_->long_name()) : name_;
        form += '=';
        append_for_display(form, word_);
        append_tip(out, "to pass a value that begins with a dash, use ", form, style);
      }
      break;
    case Problem::WrongValueCount:
      append_value_count(out, "", arg_ ? arg_->value_count_min() : 0, count_, arg_, name_, style);
      break;
    case Problem::TooFewValues:
      append_value_count(out, "at least ", arg_ ? arg_->value_count_min() : 0, count_, arg_, name_, style);
      break;
    case Problem::UnreadableResponseFile:
      out += "cannot read the argument file ";
      append_quoted_word(out, word_, style);
      out += ": ";
      append_for_display(out, text_);
      break;
    case Problem::ResponseFilesTooDeep:
      out += "argument files nested more than ";
      out += std::to_string(count_);
      out += " deep at ";
      append_quoted_word(out, word_, style);
      break;
    case Problem::Conflict:
      out += "the argument ";
      append_quoted_arg(out, arg_, style, name_);
      out += " cannot be used with ";
      append_quoted_arg(out, other_, style, other_name_);
      break;
    case Problem::MissingRequired:
      out += "the following required arguments were not provided:";
      for (Arg arg : missing_) {
        out += "\n  ";
        append_arg_display(out, arg, style);
      }
      break;
    case Problem::MissingOneOf:
      out += "the following required arguments were not provided:\n  ";
      append_one_of(out, missing_, style);
      break;
    case Problem::MissingSubcommand: {
      out += '\'';
      append_usage_name(out, path_, bin_name_);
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
      return render_help(path_, bin_name_, width, style);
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
  append_usage_name(out, path_, bin_name_);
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
  if (!origin_file_.empty()) {
    // On the headline's first line, before any list or tip below it.
    std::string origin = " (from line " + std::to_string(origin_line_) + " of the argument file ";
    append_quoted_word(origin, origin_file_, style);
    origin += ')';
    out.insert(std::min(out.find('\n', headline), out.size()), origin);
  }
  out += '\n';
  if (formatted_) {
    out += '\n';
    append_usage_line(out, path_, bin_name_, width, style);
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
