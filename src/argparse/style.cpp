/*
 * Styles text with ANSI escape sequences and weighs the colour settings. Since close writes a full
 * reset, spans don't nest: closing an inner one ends the outer one too.
 */
#include <string_view>

#include <vesk/argparse/style.hpp>

namespace vesk::argparse {
namespace {

constexpr std::string_view reset = "\x1b[0m";

constexpr std::string_view opening(Span span) {
  switch (span) {
    case Span::Error:
      return "\x1b[1m\x1b[31m";
    case Span::Tip:
      return "\x1b[32m";
    case Span::Invalid:
      return "\x1b[33m";
    case Span::Heading:
      return "\x1b[1m\x1b[4m";
    case Span::Literal:
      return "\x1b[1m";
  }
  return {};
}

bool set_and_not_empty(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

void Style::append(std::string& out, Span span, std::string_view text) const {
  open(out, span);
  out += text;
  close(out);
}

void Style::open(std::string& out, Span span) const {
  if (ansi_) out += opening(span);
}

void Style::close(std::string& out) const {
  if (ansi_) out += reset;
}

// The order of the tests is the precedence: with no_color unset, clicolor_force "1" and clicolor
// "0", the result is true. An empty no_color counts as unset, and nullopt means that no setting
// decides.
std::optional<bool> colour_setting(const ColourSettings& settings) {
  if (set_and_not_empty(settings.no_color)) return false;
  if (set_and_not_empty(settings.clicolor_force) && std::string_view(settings.clicolor_force) != "0") return true;
  if (settings.clicolor != nullptr && std::string_view(settings.clicolor) == "0") return false;
  return std::nullopt;
}

}  // namespace vesk::argparse
