/// @file
/// The one list of what an argument may declare. `ArgSpec`'s members, the
/// compiled records that keep them and their filling (tree.hpp), the
/// accessors of `Arg`, the choice of matcher and the typed builder's setters
/// (typed/declare.hpp) are all made from it, so a setting added here reaches
/// every one of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <vesk/argparse/program_candidates.hpp>

/// Every attribute an argument declares, once each, in the order of
/// `ArgSpec`'s members (which designated initializers follow):
///
///     ATTRIBUTE(name, type, unset, kept, matcher, setter, reader)
///
/// - `type`: what a declaration gives. The compiled tree keeps a
///   `std::string_view` as a slot of its characters, a span of names as a run
///   of its names, anything else as it is.
/// - `unset`: its value where not declared.
/// - `kept` (`ArgKept`): in every argument's record, in the extras that only
///   the arguments declaring one have, or in the tree's table of values.
/// - `matcher` (`MatchedBy`): `Extended` where only the extended matcher
///   handles it; a tree that declares it is matched by that one.
/// - `setter`: the typed builder's `.name(value)` sets it (`Given`), its
///   `.name()` sets it true (`Switch`), setters written by hand set it
///   (`Custom`), or the builder leaves it to the field (`None`).
/// - `reader`: `Arg` reads it with `name()` (`Read`), or with accessors
///   written by hand (`Custom`).
// clang-format off
#define VESK_ARGPARSE_ARG_ATTRIBUTES(ATTRIBUTE)                                                                        \
  /* unique in its command; the field's name in typed records */                                                       \
  ATTRIBUTE(id,                std::string_view,                  {},                Common, Plain,    None,   Read)   \
  /* `TIMEOUT`: what its value is called in help and messages */                                                       \
  ATTRIBUTE(value_name,        std::string_view,                  {},                Common, Plain,    Given,  Read)   \
  /* without the dashes; empty for none */                                                                             \
  ATTRIBUTE(long_name,         std::string_view,                  {},                Common, Plain,    Custom, Read)   \
  /* 0 for none */                                                                                                     \
  ATTRIBUTE(short_name,        char,                              0,                 Common, Plain,    Custom, Read)   \
  /* one line, for help */                                                                                             \
  ATTRIBUTE(help,              std::string_view,                  {},                Common, Plain,    Given,  Read)   \
  /* for `--help` where longer than `help` */                                                                          \
  ATTRIBUTE(long_help,         std::string_view,                  {},                Common, Plain,    None,   Read)   \
  /* typed like given input */                                                                                         \
  ATTRIBUTE(default_value,     std::string_view,                  {},                Common, Plain,    Custom, Read)   \
  /* whether `default_value` counts */                                                                                 \
  ATTRIBUTE(has_default,       bool,                              false,             Common, Plain,    Custom, Read)   \
  /* what a value is (values.hpp) */                                                                                   \
  ATTRIBUTE(value,             const ValueDescription*,           &values::text,     Values, Plain,    None,   Custom) \
  /* what giving it does */                                                                                            \
  ATTRIBUTE(action,            Action,                            Action::StoreOnce, Common, Plain,    None,   Read)   \
  /* a line without it is refused */                                                                                   \
  ATTRIBUTE(required,          bool,                              false,             Common, Plain,    None,   Read)   \
  /* a positional list that, once it holds a word, takes every later word */                                           \
  ATTRIBUTE(trailing,          bool,                              false,             Common, Plain,    Switch, Read)   \
  /* options: the value only after `=` (`--color=auto`, `-c=auto`); given otherwise it is refused */                   \
  ATTRIBUTE(require_equals,    bool,                              false,             Extras, Extended, Switch, Custom) \
  /* lists: each value given is split at it (`--exclude a,b`); 0 for none */                                           \
  ATTRIBUTE(value_delimiter,   char,                              0,                 Extras, Extended, Given,  Read)   \
  /* flags: `--no-NAME` gives false; given more than once, the last wins */                                            \
  ATTRIBUTE(negatable,         bool,                              false,             Extras, Extended, Switch, Read)   \
  /* negatable flags: one line of help for `--no-NAME`, which is then listed on a line of its own */                   \
  ATTRIBUTE(negated_help,      std::string_view,                  {},                Extras, Plain,    Given,  Read)   \
  /* identifiers of arguments that must be given where it is */                                                        \
  ATTRIBUTE(requires_args,     std::span<const std::string_view>, {},                Extras, Extended, Given,  Read)   \
  /* the program's function that offers candidates for its value when a shell completes it */                          \
  ATTRIBUTE(complete_with,     ::vesk::argparse::ProgramCompleter, {},               Extras, Plain,    Given,  Read)   \
  /* options: the value given bare (`--compress` for `--compress=6`); a value then comes only after `=` */             \
  /* or attached, never from the next word */                                                                          \
  ATTRIBUTE(missing_value,     std::string_view,                  {},                Extras, Extended, Custom, Read)   \
  /* whether `missing_value` counts */                                                                                 \
  ATTRIBUTE(has_missing_value, bool,                              false,             Extras, Extended, Custom, Read)   \
  /* identifiers of arguments it may not be given with */                                                              \
  ATTRIBUTE(conflicts_with,    std::span<const std::string_view>, {},                Common, Plain,    Given,  Read)   \
  /* option lists: how many words one occurrence takes (`--size W H` takes 2), at least; the words above */            \
  /* it may be left out */                                                                                             \
  ATTRIBUTE(value_count_min,   std::uint8_t,                      1,                 Extras, Extended, Custom, Custom) \
  /* and at most */                                                                                                    \
  ATTRIBUTE(value_count_max,   std::uint8_t,                      1,                 Extras, Extended, Custom, Custom) \
  /* the names of those words in help, in order; `value_name` for each not named */                                    \
  ATTRIBUTE(value_names,       std::span<const std::string_view>, {},                Extras, Plain,    Given,  Custom) \
  /* what each of those words is, in order, where they differ (`--size W H` of two numbers); `value` for */         \
  /* each not described */                                                                                             \
  ATTRIBUTE(value_types,       ValueTypeList,                     ValueTypeList{},   Extras, Extended, None,   Custom) \
  /* a variable whose value is taken when it is not given, where set and not empty, and checked as a */                \
  /* given word is (help shows `[env: NAME]`); empty for none. One word: no option of several has one */               \
  ATTRIBUTE(env,               std::string_view,                  {},                Extras, Extended, Given,  Read)   \
  /* options of a command with subcommands: also taken after any subcommand below it, and stored here */               \
  ATTRIBUTE(global,            bool,                              false,             Extras, Extended, Switch, Read)   \
  /* other long names, without the dashes: accepted, and shown in help */                                              \
  ATTRIBUTE(visible_aliases,   std::span<const std::string_view>, {},                Extras, Extended, Given,  Read)   \
  /* old long names, without the dashes: accepted with a warning naming the new one, never shown */                    \
  ATTRIBUTE(deprecated_names,  std::span<const std::string_view>, {},                Extras, Extended, Given,  Read)   \
  /* numbers: the least value taken, of the value's kind (`Number::of(0)`); a word below it is refused */             \
  /* (help shows `[range: 0..=9]`); unset for none */                                                                  \
  ATTRIBUTE(least,             Number,                            {},                Extras, Extended, Custom, Read)   \
  /* and the most */                                                                                                   \
  ATTRIBUTE(most,              Number,                            {},                Extras, Extended, Custom, Read)
// clang-format on

namespace vesk::argparse {

struct ValueDescription;
/// What each word of one occurrence is, where an argument says (`value_types`).
using ValueTypeList = std::span<const ValueDescription* const>;

/// Where a compiled tree keeps an attribute (`kept` of
/// `VESK_ARGPARSE_ARG_ATTRIBUTES`).
enum class ArgKept : std::uint8_t {
  Common,  ///< in every argument's record
  Extras,  ///< apart, in the extras of the few arguments that declare one
  Values,  ///< in the tree's table of value descriptions, one per argument
};

/// Which matchers handle an attribute (`matcher` of
/// `VESK_ARGPARSE_ARG_ATTRIBUTES`).
enum class MatchedBy : std::uint8_t {
  Plain,     ///< every matcher
  Extended,  ///< only the extended one, which a tree that declares it gets
};

/// Whether `given` is other than `unset`: whether a declaration declares the
/// attribute.
template <class Type>
[[nodiscard]] constexpr bool declares(const Type& given, const Type& unset) {
  return given != unset;
}
/// A program's completion function is declared where it was given.
[[nodiscard]] constexpr bool declares(const ProgramCompleter& given, const ProgramCompleter& /*unset*/) {
  return given.declared;
}
/// A list is declared where it holds any entry (an unset list holds none).
template <class Entry>
[[nodiscard]] constexpr bool declares(std::span<Entry> given, std::span<Entry> /*unset*/) {
  return !given.empty();
}

}  // namespace vesk::argparse

/// @cond INTERNAL
// Keeps code for one value of a column and drops it for the others:
// `VESK_ARGPARSE_IN_COMMON_##kept(code)` is `code` for the attributes kept
// in every argument's record.
#define VESK_ARGPARSE_IN_COMMON_Common(...) __VA_ARGS__
#define VESK_ARGPARSE_IN_COMMON_Extras(...)
#define VESK_ARGPARSE_IN_COMMON_Values(...)
#define VESK_ARGPARSE_IN_EXTRAS_Common(...)
#define VESK_ARGPARSE_IN_EXTRAS_Extras(...) __VA_ARGS__
#define VESK_ARGPARSE_IN_EXTRAS_Values(...)
#define VESK_ARGPARSE_IN_RECORDS_Common(...) __VA_ARGS__
#define VESK_ARGPARSE_IN_RECORDS_Extras(...) __VA_ARGS__
#define VESK_ARGPARSE_IN_RECORDS_Values(...)
#define VESK_ARGPARSE_READ_Read(...) __VA_ARGS__
#define VESK_ARGPARSE_READ_Custom(...)
/// @endcond
