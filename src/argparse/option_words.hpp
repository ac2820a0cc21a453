// How a word is read as options, and which option it names: one place for
// the matcher and for completion. Lookups take any list of options, a
// command's or the global ones of the commands above it.
#pragma once

#include <optional>
#include <string_view>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

// Whether `word`, standing where `taker` (if any) would take a plain word,
// is read as an option or a cluster of short ones: a dash-led word, unless
// `taker` takes it as its `nth` value of an occurrence (a negative number,
// say).
[[nodiscard]] constexpr bool read_as_options(std::string_view word, const std::optional<Arg>& taker,
                                             std::size_t nth = 0) {
  return looks_like_option(word) && !(taker && taker->value_at(nth).takes_dash_word(word));
}

// The same for a word still being typed: a lone `-` is on its way to one.
[[nodiscard]] constexpr bool typed_as_options(std::string_view prefix, const std::optional<Arg>& taker,
                                              std::size_t nth = 0) {
  return prefix == "-" || read_as_options(prefix, taker, nth);
}

// The option among `options` called `--name`: by its long name or, looked
// through after the names, by another of its long names (an alias, an old
// name).
template <class Options>
[[nodiscard]] constexpr std::optional<Arg> find_long(const Options& options, std::string_view name) {
  for (Arg arg : options)
    if (!arg.long_name().empty() && arg.long_name() == name) return arg;
  for (Arg arg : options) {
    if (arg.record().extras == no_extras) continue;
    for (NameList names : {arg.visible_aliases(), arg.deprecated_names()})
      for (std::string_view alias : names)
        if (alias == name) return arg;
  }
  return std::nullopt;
}

// The option among `options` called `-letter`.
template <class Options>
[[nodiscard]] constexpr std::optional<Arg> find_short(const Options& options, char letter) {
  for (Arg arg : options)
    if (arg.has_short_name() && arg.short_name() == letter) return arg;
  return std::nullopt;
}

// The negatable flag among `options` that `--name` negates (`name` is
// `no-color`).
template <class Options>
[[nodiscard]] constexpr std::optional<Arg> find_negated(const Options& options, std::string_view name) {
  if (!name.starts_with(negation_prefix)) return std::nullopt;
  name.remove_prefix(negation_prefix.size());
  for (Arg arg : options)
    if (arg.negatable() && arg.long_name() == name) return arg;
  return std::nullopt;
}

}  // namespace vesk::argparse
