/// @file
/// How help and messages look: plain text, or styled with the SGR escape
/// sequences that terminals understand. Plain text is what files and pipes
/// get, byte for byte the same as unstyled output; the caller decides which
/// one a stream gets (see `colour_setting`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::argparse {

/// The parts of a text that are styled, after the conventions of common
/// command-line tools.
enum class Span : std::uint8_t {
  Error,    ///< `error:` (bold red)
  Tip,      ///< `tip:` and the text it suggests (green)
  Invalid,  ///< the word that was refused (yellow)
  Heading,  ///< `Usage:` and the section headings (bold, underlined)
  Literal,  ///< command and option names, to be typed as shown (bold)
};

/// How messages and help are marked up: plain, or with ANSI colours.
class Style {
 public:
  /// No markup: for files, pipes and NO_COLOR.
  [[nodiscard]] static constexpr Style plain() { return Style(false); }
  /// ANSI colours and bold, for a terminal.
  [[nodiscard]] static constexpr Style ansi() { return Style(true); }

  /// `text` between the opening and closing sequences of `span`; just `text`
  /// when plain.
  void append(std::string& out, Span span, std::string_view text) const;
  /// For text that is composed piece by piece between the two.
  void open(std::string& out, Span span) const;
  /// Closes what `open` opened.
  void close(std::string& out) const;

 private:
  constexpr explicit Style(bool ansi) : ansi_(ansi) {}
  bool ansi_;
};

/// What the environment says about colour, read by the caller (only when
/// something is to be shown, so a parse reads nothing).
struct ColourSettings {
  const char* no_color = nullptr;        ///< NO_COLOR
  const char* clicolor_force = nullptr;  ///< CLICOLOR_FORCE
  const char* clicolor = nullptr;        ///< CLICOLOR
};

/// What the variables decide, by the usual conventions, in order: NO_COLOR
/// set and not empty turns colour off; CLICOLOR_FORCE set, not empty and not
/// `0` turns it on, even into files and pipes; CLICOLOR=0 turns it off.
/// Otherwise they decide nothing, and colour goes to a terminal that shows it
/// (which the platform knows: on POSIX systems, a terminal whose TERM is set
/// and not `dumb`).
[[nodiscard]] std::optional<bool> colour_setting(const ColourSettings& settings);

}  // namespace vesk::argparse
