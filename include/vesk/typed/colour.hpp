/// @file
/// When a program's output is coloured, as the program's own option says:
///
///   struct Cli {
///     std::optional<vesk::typed::ColourChoice> color{};
///     ...
///   };
///   VESK_ARG(Cli, color).long_option().value_name("WHEN").help("When to colour the output"),
///
/// `--color=auto|always|never`. A field of this type in the root record is
/// the program's colour choice: `terminal::run` colours help, errors and
/// warnings by it, a refused line included (`parse`, given where to put it,
/// says what the line chose). `always` and `never` decide alone; `auto`, or
/// no choice, leaves it to the usual variables and the terminal.
#pragma once

#include <cstdint>

#include <vesk/typed/value_types.hpp>

namespace vesk::typed {

/// When to colour what a program shows.
enum class ColourChoice : std::uint8_t {
  Auto,    ///< as the variables and the terminal say
  Always,  ///< whatever they say, into files and pipes too
  Never,   ///< never
};

/// The words of a colour choice, as `ls`, `grep` and `git` take them. They
/// say what they mean: help lists them on the option's line
/// (`[possible values: auto, always, never]`), and the option's own help
/// says the rest in the program's words.
inline constexpr Named<ColourChoice> colour_choice_names[] = {
    {"auto", ColourChoice::Auto},
    {"always", ColourChoice::Always},
    {"never", ColourChoice::Never},
};

/// `ColourChoice` is read by its words.
FixedSet<colour_choice_names> vesk_value_type(ValueTag<ColourChoice>);

}  // namespace vesk::typed
