#include "support/parse_invariants.hpp"

#include <algorithm>
#include <cstddef>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/text.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>
#include <vesk/unicode/escape.hpp>

namespace parse_invariants {
namespace {

// The outcome of a parse in comparable form.
std::string summary(const Outcome& outcome) {
  std::string out;
  if (outcome.error) {
    out = "error ";
    out += vesk::argparse::kind_name(outcome.error->kind());
    out += ": ";
    out += outcome.error->message();
  } else {
    out = "record " + outcome.rendering;
  }
  for (const std::string& warning : outcome.warnings) out += "\nwarning: " + warning;
  return out;
}

// A parse of vesk's grammar as the checks read it.
Outcome outcome_of(const vesk::cli::ParseResult<vesk::cli::Cli>& parsed) {
  if (!parsed) return {.error = parsed.error()};
  if (!parsed.value().command) return {.rendering = "no command"};
  return {.rendering = vesk::cli::to_string(*parsed.value().command)};
}

// vesk's words matched into a match result and converted by `from_matches`,
// the two steps that the parse entry takes in one pass.
Outcome vesk_match_then_convert(std::span<const std::string> words) {
  std::vector<std::string_view> views(words.begin(), words.end());
  const vesk::argparse::Command root = vesk::cli::build_command_tree();
  auto matched = vesk::argparse::parse(root, views);
  if (!matched) return {.error = std::move(matched).error()};
  return outcome_of(vesk::cli::from_matches<vesk::cli::Cli>(matched.value()));
}

// The same two steps through the extended matcher, which matches any tree
// and must match vesk's, which needs only the plain one, alike.
Outcome vesk_match_extended_then_convert(std::span<const std::string> words) {
  static const vesk::argparse::TreeTables extended = [] {
    vesk::argparse::TreeTables tables = vesk::cli::build_command_tree().tables();
    tables.matcher = &vesk::argparse::extended_matcher;
    return tables;
  }();
  std::vector<std::string_view> views(words.begin(), words.end());
  auto matched = vesk::argparse::parse(vesk::argparse::root_of(extended), views);
  if (!matched) return {.error = std::move(matched).error()};
  return outcome_of(vesk::cli::from_matches<vesk::cli::Cli>(matched.value()));
}

// The lines a person following the error's tip would type: the tip applied
// at each place its word stands (a word may occur more than once). Empty
// where the error gives no tip.
std::vector<std::vector<std::string>> lines_following_tip(std::span<const std::string> words,
                                                          const vesk::argparse::Error& error) {
  using vesk::argparse::Problem;
  const std::string_view word = error.word();
  const std::string_view suggestion = error.suggestion();
  std::vector<std::vector<std::string>> lines;
  for (std::size_t at = 1; at < words.size(); ++at) {
    std::vector<std::string> line(words.begin(), words.end());
    switch (error.problem()) {
      case Problem::UnknownOption:
        if (words[at] != word) continue;
        if (!suggestion.empty()) {
          // `--nmae=x` becomes `--name=x`.
          const std::size_t equals = word.find('=');
          line[at] = "--";
          line[at] += suggestion;
          if (equals != std::string_view::npos) line[at] += word.substr(equals);
        } else if (error.argument()) {
          line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), "--");
        } else {
          continue;
        }
        break;
      case Problem::UnknownSubcommand:
      case Problem::ValueNotInSet:
        if (suggestion.empty()) continue;
        if (words[at] == word) {
          line[at] = suggestion;
        } else if (words[at].ends_with(word) && words[at].size() > word.size() &&
                   words[at][words[at].size() - word.size() - 1] == '=') {
          line[at].resize(words[at].size() - word.size());
          line[at] += suggestion;
        } else {
          continue;
        }
        break;
      case Problem::MissingValue:
        if (word.empty() || !error.argument() || words[at] != word) continue;
        line[at - 1] = "--";
        line[at - 1] += error.argument()->long_name();
        line[at - 1] += '=';
        line[at - 1] += word;
        line.erase(line.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Whether `parsed` still fails at the word `error` failed at, for whatever
// reason: `--period=-1` for `--period -1` is refused for its sign.
bool fails_at_same_word(const Outcome& parsed, const vesk::argparse::Error& error) {
  // A variable's value that equals the word is another place.
  return parsed.error && parsed.error->word() == error.word() && parsed.error->env() == error.env();
}

// A number refused as outside its bounds, where it was typed (not from a
// variable): the message states the bounds, and one of them in its place
// gets past that word.
void check_out_of_bounds(std::span<const std::string> words, const vesk::argparse::Error& error, const Parser& parse,
                         std::vector<std::string>& found) {
  if (error.problem() != vesk::argparse::Problem::OutOfBounds) return;
  const std::optional<vesk::argparse::Arg>& arg = error.argument();
  if (!arg || (!arg->least().declared() && !arg->most().declared())) {
    found.emplace_back("a word is refused as outside the bounds of no argument that has them");
    return;
  }
  // Each end declared is stated; one left open may be the type's own.
  const vesk::argparse::NumberReading& reading = *arg->value().number;
  const std::string message = error.message();
  const std::size_t from = message.find("not in ");
  const std::string_view stated = from == std::string::npos ? std::string_view{}
                                                            : std::string_view(message).substr(from + 7).substr(
                                                                  0, message.find('\n', from) - from - 7);
  std::string least;
  std::string most = "..";
  if (arg->least().declared()) vesk::argparse::append_number(least, arg->least(), reading);
  if (arg->most().declared()) {
    most += '=';
    vesk::argparse::append_number(most, arg->most(), reading);
  }
  const std::size_t range = stated.find("..");
  if (range == std::string_view::npos || (arg->least().declared() && stated.substr(0, range) != least) ||
      (arg->most().declared() && stated.substr(range) != most))
    found.emplace_back("the refusal does not state the bounds: " + message);
  const std::size_t at = error.word_at();
  if (!error.env().empty() || at >= words.size() || !words[at].ends_with(error.word())) return;
  bool passed = false;
  for (const vesk::argparse::Number& bound : {arg->least(), arg->most()}) {
    if (!bound.declared()) continue;
    std::vector<std::string> line(words.begin(), words.end());
    line[at].resize(line[at].size() - error.word().size());
    vesk::argparse::append_number(line[at], bound, reading);
    const Outcome again = parse(line);
    passed = passed || !again.error || again.error->word_at() != at ||
             again.error->problem() != vesk::argparse::Problem::OutOfBounds;
  }
  if (!passed) found.emplace_back("neither bound in place of the word refused gets past it: " + error.message());
}

}  // namespace

std::string_view raw_terminal_control(std::string_view text, bool newlines_allowed) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t code_point = 0;
    const std::size_t length = vesk::argparse::decode_utf8(text, pos, code_point);
    if (length == 0) return text.substr(pos, 1);
    if (vesk::unicode::unsafe_in_terminal(code_point) && !(newlines_allowed && code_point == U'\n'))
      return text.substr(pos, length);
    pos += length;
  }
  return {};
}

std::vector<std::string> words_from_bytes(std::string_view bytes) {
  std::vector<std::string> words{"vesk"};
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find(word_separator, start), bytes.size());
    words.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

namespace {

// What holds of an error whatever the words: a kind, a terminal-safe
// message, and a tip that leads past it.
void check_error(std::span<const std::string> words, const vesk::argparse::Error& error, const Parser& parse,
                 std::vector<std::string>& found) {
  const auto kind = static_cast<std::size_t>(error.kind());
  if (kind >= vesk::argparse::error_kind_count) found.emplace_back("the error has no valid kind");
  const std::string message = error.message();
  if (message.empty()) found.emplace_back("the error message is empty");
  if (!raw_terminal_control(message, true).empty())
    found.emplace_back("the message is not valid UTF-8 or holds a raw control or format character: " + message);
  if (error.debug_string().empty()) found.emplace_back("the error has no debug form");
  // The conversion's own messages guard declarations against the
  // conversion; no command line reaches them.
  if (error.problem() == vesk::argparse::Problem::Raw)
    found.emplace_back("the parse entry gave a conversion error: " + message);
  // A tip leads somewhere: the line it gives gets past the error.
  const auto followed = lines_following_tip(words, error);
  // A tip is a paragraph of its own; a word quoted in the message cannot
  // hold a line feed, so cannot pass for one.
  const bool tip_shown = message.find("\n\n  tip: ") != std::string::npos;
  if (tip_shown && followed.empty()) found.emplace_back("the message gives a tip that cannot be followed: " + message);
  if (!tip_shown && !followed.empty()) found.emplace_back("the error has a tip that its message does not give");
  // Where the word stands more than once, whole or as the value at the end
  // of another (`-cWORD`, `--name=WORD`), a later copy may fail for a reason
  // of its own (`poll -x -x -x`: the third is one word too many), so the tip
  // is followed only where it is the only one.
  const auto copies = std::count_if(words.begin() + 1, words.end(),
                                    [&](const std::string& word) { return word.ends_with(error.word()); });
  check_out_of_bounds(words, error, parse, found);
  if (!followed.empty() && copies == 1 &&
      std::all_of(followed.begin(), followed.end(),
                  [&](const std::vector<std::string>& line) { return fails_at_same_word(parse(line), error); }))
    found.emplace_back("following the tip gives the same error again: " + message);
}

}  // namespace

std::vector<std::string> violations(std::span<const std::string> words, const Parser& parse,
                                    const Parser& match_then_convert) {
  std::vector<std::string> found;
  const Outcome first = parse(words);
  const std::string first_summary = summary(first);
  if (first_summary != summary(parse(words))) found.emplace_back("two parses of the same words differ");
  const std::string two_steps = summary(match_then_convert(words));
  if (first_summary != two_steps)
    found.emplace_back("matching then converting differs from the parse entry: " + two_steps);
  for (const std::string& warning : first.warnings)
    if (warning.empty() || !raw_terminal_control(warning, false).empty())
      found.emplace_back("a warning is empty or holds a raw control or format character: " + warning);
  if (first.error) {
    check_error(words, *first.error, parse, found);
  } else if (!raw_terminal_control(first.rendering, false).empty()) {
    found.emplace_back("the rendering holds a raw control or format character: " + first.rendering);
  }
  return found;
}

std::vector<std::string> violations(std::span<const std::string> words) {
  const Parser one_pass = [](std::span<const std::string> line) {
    return outcome_of(vesk::cli::parse_command_line(line));
  };
  std::vector<std::string> found = violations(words, one_pass, &vesk_match_then_convert);
  const std::string extended = summary(vesk_match_extended_then_convert(words));
  if (extended != summary(one_pass(words)))
    found.emplace_back("the extended matcher differs from the plain one: " + extended);
  return found;
}

}  // namespace parse_invariants
