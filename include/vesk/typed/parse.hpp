/// @file
/// The parse entry of a declared program: an argument vector in, the root
/// record or an error out. Nothing is thrown across it, a record is built
/// whole or not at all, and nothing is shared between calls.
///
///   vesk::argparse::Result<Cli> parsed = vesk::typed::parse<Cli>(argc, argv);
///
/// One pass: the matcher hands each word it accepts to the field it belongs
/// to, which reads it with its value type's description, so a record is
/// filled as the words are matched, with no match result between. Defaults
/// are read when the tree compiles (or, for types read only at run time, from
/// their text when the argument is absent).
///
/// The match result and its conversion (`from_matches`) remain for programs
/// that want the untyped result: `argparse::parse` fills it with the same
/// matcher, and the conversion hands its checked words to the same functions
/// of the records' fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/response_files.hpp>
#include <vesk/argparse/result.hpp>
#include <vesk/typed/colour.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

/// A record, or the error that took its place.
template <class T>
using Result = argparse::Result<T>;
/// A refused command line, or help or the version asked for.
using Error = argparse::Error;

template <class Record>
[[nodiscard]] Result<Record> from_matches(argparse::ArgMatches& matches);

template <class Set>
[[nodiscard]] Result<Set> set_from_matches(argparse::ArgMatches& matches);

namespace converting {

/// The error for a required argument `id` that a match result lacks.
Error missing_argument(std::string_view id);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Set>
struct Alternatives;
template <class... Records>
struct Alternatives<std::variant<Records...>> {
  /// The command names of the set's alternatives, in the variant's order.
  static constexpr std::array<std::string_view, sizeof...(Records)> names{command_name<Records>...};

  /// The position of the alternative, in the variant's order, whose command
  /// is called `name`; the number of alternatives when none is.
  static std::size_t named(std::string_view name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
};

/// Runs `parse`, handing allocation failure (the one thing that can throw in
/// there) back as an error like any other. None of the seventeen kinds is
/// about memory; FormattingFailure, composing the result failed, is the
/// nearest, and the message says what happened. Built without exceptions,
/// running out of memory ends the process instead.
template <class Root, class Parse>
Result<Root> guarded(Parse parse) {
#if __cpp_exceptions
  try {
    return parse();
  } catch (const std::bad_alloc&) {
    return Error::raw(argparse::ErrorKind::FormattingFailure, "out of memory while parsing the command line");
  } catch (const std::exception& failure) {
    return Error::raw(argparse::ErrorKind::FormattingFailure, failure.what());
  }
#else
  return parse();
#endif
}

}  // namespace converting

namespace filling {

/// Whether the description reads a word in a constant expression, so that a
/// default is read once, when the program is compiled.
template <class Description>
inline constexpr bool reads_at_compile_time = false;
template <class Int>
inline constexpr bool reads_at_compile_time<IntegerValue<Int>> = true;
template <const auto& Names>
inline constexpr bool reads_at_compile_time<FixedSet<Names>> = true;

template <bool Counted, class Type>
Refusal give_slot(Type& slot, std::string_view word, std::size_t words_after, std::size_t nth);

/// The declared default of field `I` of `Record`, as its value type.
template <class Record, std::size_t I>
struct DefaultOf {
  using Value = typename FieldShape<typename FieldAt<Record, I>::Type>::Value;
  static constexpr std::string_view text = field_at<Record, I>().settings.default_value;

  static void assign(Value& out) {
    if constexpr (reads_at_compile_time<ValueTypeOf<Value>>) {
      static constexpr Value read = [] {
        Value value{};
        (void)ValueTypeOf<Value>::read(text, value);
        return value;
      }();
      out = read;
    } else {
      // Checked when the tree compiled; read as a word given is, by the
      // type's reader (compiled once for the common types).
      (void)give_slot<false, Value>(out, text, 0, 0);
    }
  }
};

template <class Record, std::size_t I>
inline constexpr const ArgSettings& settings_of = field_at<Record, I>().settings;

template <class Record, std::size_t I>
inline constexpr bool is_counted = settings_of<Record, I>.count;

/// `word`, the `nth` word of a value of several, into element `nth` of the
/// value `begin` hands back: a new one at the first word, which `undo` takes
/// back where that word is refused, else the one begun.
template <class Value, class Begin, class Undo>
Refusal give_element(std::string_view word, std::size_t nth, Begin begin, Undo undo) {
  Value& value = begin(nth == 0);
  const Refusal refusal = describing::read_element(word, nth, value);
  if (refusal.refused() && nth == 0) undo();
  return refusal;
}

/// `word` for a field of type `Type` at `slot`, the `nth` word of its
/// occurrence; why it is refused, if it is. A value refused leaves the field
/// as it was (but for the words of a value of several already read). A list
/// makes room, at its first value, for the `words_after` that may follow.
/// One function per field type, not per field: the fields call it.
template <bool Counted, class Type>
Refusal give_slot(Type& slot, std::string_view word, std::size_t words_after, std::size_t nth) {
  using Value = typename FieldShape<Type>::Value;
  if constexpr (Counted) {
    static_assert(std::is_unsigned_v<Type> && !std::is_same_v<Type, bool>,
                  "a counted flag's field is an unsigned integer");
    if (slot == std::numeric_limits<Type>::max()) return Refusal::rejected("given more times than the field counts");
    ++slot;
    return {};
  } else if constexpr (is_flag_field<Type>) {
    slot = word != argparse::negated_flag;
    return {};
  } else if constexpr (FixedSizeValue<Value> && FieldShape<Type>::action == argparse::Action::Append) {
    if (slot.empty()) slot.reserve(words_after / FixedSize<Value>::words + 1);
    return give_element<Value>(
        word, nth, [&](bool begins) -> Value& { return begins || slot.empty() ? slot.emplace_back() : slot.back(); },
        [&] { slot.pop_back(); });
  } else if constexpr (FixedSizeValue<Value> && converting::IsOptional<Type>::value) {
    return give_element<Value>(
        word, nth, [&](bool begins) -> Value& { return begins || !slot ? slot.emplace() : *slot; },
        [&] { slot.reset(); });
  } else if constexpr (FixedSizeValue<Value>) {
    return describing::read_element(word, nth, slot);
  } else if constexpr (FieldShape<Type>::action == argparse::Action::Append) {
    if (slot.empty()) slot.reserve(words_after + 1);
    const Refusal refusal = ValueTypeOf<Value>::read(word, slot.emplace_back());
    if (refusal.refused()) slot.pop_back();
    return refusal;
  } else if constexpr (converting::IsOptional<Type>::value) {
    const Refusal refusal = ValueTypeOf<Value>::read(word, slot.emplace());
    if (refusal.refused()) slot.reset();
    return refusal;
  } else {
    return ValueTypeOf<Value>::read(word, slot);
  }
}

/// @cond INTERNAL
/// The field types most programs declare, whose readers the typed library
/// compiles once (src/typed/readers_*.cpp): a program's unit instantiates
/// only the readers of its other types, and each field's own function is a
/// call. `Each(Type)` for a value, an optional one and a list of them; a
/// flag and the counts are listed apart.
#define VESK_TYPED_TEXT_FIELD_TYPES(Each) Each(std::string) Each(::vesk::typed::Path)
#define VESK_TYPED_INTEGER_FIELD_TYPES(Each)                                                                          \
  Each(std::uint8_t) Each(std::uint16_t) Each(std::uint32_t) Each(std::uint64_t) Each(std::int8_t) Each(std::int16_t) \
      Each(std::int32_t) Each(std::int64_t)
#define VESK_TYPED_COUNT_FIELD_TYPES(Each) \
  Each(std::uint8_t) Each(std::uint16_t) Each(std::uint32_t) Each(std::uint64_t)
// `Prefix template` declares (`extern`) or defines (nothing) the reader of
// `Type`, counted or not.
#define VESK_TYPED_READER(Prefix, Counted, ...) \
  Prefix template Refusal give_slot<Counted, __VA_ARGS__>(__VA_ARGS__&, std::string_view, std::size_t, std::size_t);
#define VESK_TYPED_READERS_OF(Prefix, Type) \
  VESK_TYPED_READER(Prefix, false, Type)    \
  VESK_TYPED_READER(Prefix, false, std::optional<Type>) VESK_TYPED_READER(Prefix, false, std::vector<Type>)
#define VESK_TYPED_EXTERN_READERS_OF(Type) VESK_TYPED_READERS_OF(extern, Type)
#define VESK_TYPED_EXTERN_COUNT_READER(Type) VESK_TYPED_READER(extern, true, Type)
VESK_TYPED_TEXT_FIELD_TYPES(VESK_TYPED_EXTERN_READERS_OF)
VESK_TYPED_INTEGER_FIELD_TYPES(VESK_TYPED_EXTERN_READERS_OF)
VESK_TYPED_COUNT_FIELD_TYPES(VESK_TYPED_EXTERN_COUNT_READER)
VESK_TYPED_READER(extern, false, bool)
/// @endcond

/// `word` for field `I` of the `Record` at `target`.
template <class Record, std::size_t I>
Refusal give_field(void* target, std::string_view word, std::size_t words_after, std::size_t nth) {
  return give_slot<is_counted<Record, I>>(static_cast<Record*>(target)->*FieldAt<Record, I>::member, word, words_after,
                                          nth);
}

/// A field of type `Type` at `slot` was not given, and has no default: false
/// for a flag, 0 for a count. A negatable flag keeps its initializer:
/// `bool compress = true;` is on unless `--no-compress` is given.
template <bool Counted, bool Negatable, class Type>
void absent_slot(Type& slot) {
  if constexpr (is_flag_field<Type> && !Negatable) {
    slot = false;
  } else if constexpr (Counted && !is_flag_field<Type>) {
    slot = 0;
  }
}

/// Field `I` of the `Record` at `target` was not given: its default, or what
/// `absent_slot` leaves.
template <class Record, std::size_t I>
void absent_field(void* target) {
  using Type = typename FieldAt<Record, I>::Type;
  auto& slot = static_cast<Record*>(target)->*FieldAt<Record, I>::member;
  constexpr const ArgSettings& settings = settings_of<Record, I>;
  if constexpr (is_flag_field<Type> || settings.count || !settings.has_default) {
    absent_slot<settings.count, settings.negatable>(slot);
  } else if constexpr (FieldShape<Type>::action == argparse::Action::Append) {
    DefaultOf<Record, I>::assign(slot.emplace_back());
  } else if constexpr (converting::IsOptional<Type>::value) {
    DefaultOf<Record, I>::assign(slot.emplace());
  } else {
    DefaultOf<Record, I>::assign(slot);
  }
}

/// How a record of one type is filled: a function per argument, by its
/// position, for a value given and for none given; and how its command set,
/// if it has one, takes a subcommand.
struct RecordFilling {
  using Give = Refusal (*)(void*, std::string_view, std::size_t, std::size_t);
  using Absent = void (*)(void*);
  using Enter = std::optional<Error> (*)(void*, std::size_t, argparse::SubcommandMatch&);

  /// How a field is taken from a match result, in declaration order.
  struct Field {
    enum class Taken : std::uint8_t { One, Optional, Every, Count, Set, OptionalSet };
    std::string_view id;
    std::uint32_t position = 0;  ///< of its argument; none for a command set
    Taken taken = Taken::One;
    std::uint32_t words = 1;  ///< of one occurrence
  };

  std::span<const Give> give;
  std::span<const Absent> absent;
  Enter enter = nullptr;  ///< nullptr: no subcommands
  std::span<const Field> fields;
  std::span<const std::string_view> subcommand_names;  ///< of the command set, in the variant's order
};

/// How `Record` is filled: `RecordFilling`'s tables, one entry per field.
/// A record whose declaration names a field it does not have is given none.
template <class Record,
          class Fields = std::make_index_sequence<declares_unknown_field<Record> ? 0 : field_count<Record>>>
struct FillingOf;

/// Fills a record as the matcher accepts its words. One class for every
/// record type: what differs is in the record's tables, made when the
/// program compiles.
class RecordSink final : public argparse::MatchSink {
 public:
  RecordSink(void* record, const RecordFilling& filling) : record_(record), filling_(filling) {}

  /// Positions past the declared arguments are the built-in options, which
  /// end matching before anything is given to them.
  Refusal give(argparse::Arg arg, std::size_t position, std::string_view word, std::size_t words_after,
               std::size_t nth) override;
  /// The field's default, or what an absent field of its type holds.
  void absent(argparse::Arg arg, std::size_t position) override;
  /// A command without subcommands names none.
  std::optional<Error> enter(argparse::Command sub, std::size_t index, argparse::SubcommandMatch& rest) override;

  /// Takes the record's values out of a match result of its command, field
  /// by field in declaration order; the first field that fails ends it.
  std::optional<Error> take_from(argparse::ArgMatches& matches);

 private:
  void take_value(argparse::Arg arg, std::size_t position, const argparse::Value& value, std::size_t more,
                  std::size_t nth = 0);
  // The later words of a value of several whose first is taken.
  void take_rest(argparse::ArgMatches& matches, std::size_t at, const RecordFilling::Field& field);

  void* record_;
  const RecordFilling& filling_;
};

/// Makes alternative `J` of the command set at `slot` and matches the rest
/// of the line into it. An optional set is made with that
/// alternative at once, not with the first and then that one.
template <class Set, std::size_t J, class Slot>
std::optional<Error> enter_at(Slot& slot, argparse::SubcommandMatch& rest) {
  using Alternative = std::variant_alternative_t<J, Set>;
  Alternative* made = nullptr;
  if constexpr (converting::IsOptional<Slot>::value) {
    made = &std::get<J>(slot.emplace(std::in_place_index<J>));
  } else {
    made = &slot.template emplace<J>();
  }
  RecordSink sink(made, FillingOf<Alternative>::filling);
  return rest.run(sink);
}

/// The subcommand at `index` is the alternative at `index`: the tree lists a
/// set's commands in the variant's order.
template <class Set, class Slot>
std::optional<Error> enter_set(Slot& slot, std::size_t index, argparse::SubcommandMatch& rest) {
  using EnterAt = std::optional<Error> (*)(Slot&, argparse::SubcommandMatch&);
  static constexpr auto alternatives = []<std::size_t... J>(std::index_sequence<J...>) {
    return std::array<EnterAt, sizeof...(J)>{&enter_at<Set, J, Slot>...};
  }
  (std::make_index_sequence<std::variant_size_v<Set>>{});
  if (index >= alternatives.size()) return std::nullopt;
  return alternatives[index](slot, rest);
}

template <class Record>
std::optional<Error> enter_subcommand(void* target, std::size_t index, argparse::SubcommandMatch& rest) {
  using Field = FieldAt<Record, deriving::subcommands_field<Record>()>;
  return enter_set<typename Field::Set>(static_cast<Record*>(target)->*Field::member, index, rest);
}

template <class Record>
constexpr std::span<const std::string_view> subcommand_names() {
  if constexpr (deriving::has_subcommands<Record>) {
    return whole(converting::Alternatives<typename FieldAt<Record, deriving::subcommands_field<Record>()>::Set>::names);
  } else {
    return {};
  }
}

template <class Record>
constexpr RecordFilling::Enter entering() {
  if constexpr (deriving::has_subcommands<Record>) {
    return &enter_subcommand<Record>;
  } else {
    return nullptr;
  }
}

/// The fields' entries in declaration order, and without the command set's
/// the arguments' in their positions.
template <std::size_t CommandSet, class Entry, std::size_t Count>
constexpr auto without_command_set(const std::array<Entry, Count>& entries) {
  std::array<Entry, Count - (CommandSet < Count ? 1 : 0)> kept{};
  for (std::size_t i = 0, at = 0; i < Count; ++i)
    if (i != CommandSet) kept[at++] = entries[i];
  return kept;
}

template <class Record, std::size_t I>
constexpr RecordFilling::Field field_plan() {
  using Taken = RecordFilling::Field::Taken;
  using Field = FieldAt<Record, I>;
  if constexpr (Field::is_subcommands) {
    return {Field::id, 0, Field::optional ? Taken::OptionalSet : Taken::Set};
  } else {
    using Shape = FieldShape<typename Field::Type>;
    const Taken taken = is_counted<Record, I>                                                           ? Taken::Count
                        : Shape::action == argparse::Action::Append || settings_of<Record, I>.negatable ? Taken::Every
                        : field_at<Record, I>().must_be_given()                                         ? Taken::One
                                                                : Taken::Optional;
    return {Field::id, static_cast<std::uint32_t>(deriving::arg_position<Record, I>), taken,
            static_cast<std::uint32_t>(FixedSize<typename Shape::Value>::words)};
  }
}

template <class Record, std::size_t I>
constexpr RecordFilling::Give give_of() {
  if constexpr (FieldAt<Record, I>::is_subcommands) {
    return nullptr;
  } else {
    return &give_field<Record, I>;
  }
}

template <class Record, std::size_t I>
constexpr RecordFilling::Absent absent_of() {
  if constexpr (FieldAt<Record, I>::is_subcommands) {
    return nullptr;
  } else {
    return &absent_field<Record, I>;
  }
}

template <class Record, std::size_t... I>
struct FillingOf<Record, std::index_sequence<I...>> {
  static constexpr std::size_t command_set = deriving::subcommands_field<Record>();
  static constexpr auto give =
      without_command_set<command_set>(std::array<RecordFilling::Give, sizeof...(I)>{give_of<Record, I>()...});
  static constexpr auto absent =
      without_command_set<command_set>(std::array<RecordFilling::Absent, sizeof...(I)>{absent_of<Record, I>()...});
  static constexpr std::array<RecordFilling::Field, sizeof...(I)> fields{field_plan<Record, I>()...};

  static constexpr RecordFilling filling{
      .give = whole(give),
      .absent = whole(absent),
      .enter = entering<Record>(),
      .fields = whole(fields),
      .subcommand_names = subcommand_names<Record>(),
  };
};

/// Removes the matched subcommand of `matches` and, when its name is among
/// `names` (the first alternative that carries it), hands its match result
/// to `enter`, which makes that alternative in `target`.
std::optional<Error> take_subcommand(argparse::ArgMatches& matches, std::span<const std::string_view> names,
                                     RecordFilling::Enter enter, void* target);

/// Makes alternative `index` of the command set at `target` and takes the
/// rest of a match result into it.
template <class Set>
std::optional<Error> enter_set_at(void* target, std::size_t index, argparse::SubcommandMatch& rest) {
  return enter_set<Set>(*static_cast<Set*>(target), index, rest);
}

}  // namespace filling

namespace colouring {

/// Whether field `I` of `Root` is a colour choice. One of the plain type
/// could not tell a choice not given from `auto`.
template <class Root, std::size_t I>
constexpr bool is_colour_choice() {
  using Type = typename FieldAt<Root, I>::Type;
  static_assert(!std::is_same_v<Type, ColourChoice>,
                "a program's colour choice is a std::optional<ColourChoice>: not given, it is auto");
  return std::is_same_v<Type, std::optional<ColourChoice>>;
}

/// The position among `Root`'s fields of its colour choice; `field_count`
/// where it has none.
template <class Root>
constexpr std::size_t find_colour_field() {
  if constexpr (declares_unknown_field<Root>) {
    return field_count<Root>;
  } else {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      constexpr std::array<bool, sizeof...(I)> is{is_colour_choice<Root, I>()...};
      static_assert(std::count(is.begin(), is.end(), true) <= 1, "a program has one colour choice");
      return static_cast<std::size_t>(std::find(is.begin(), is.end(), true) - is.begin());
    }
    (std::make_index_sequence<field_count<Root>>{});
  }
}

/// The position among `Root`'s fields of its colour choice, found once.
template <class Root>
inline constexpr std::size_t colour_field = find_colour_field<Root>();

/// Whether the root record `Root` holds the program's colour choice.
template <class Root>
inline constexpr bool has_colour_choice = colour_field<Root> < field_count<Root>;

/// The choice where no word gave one: from its variable where that is set
/// (auto where its word is refused), else its default, else auto.
template <class Root>
ColourChoice unless_given(const argparse::Environment& env) {
  constexpr std::size_t at = colour_field<Root>;
  constexpr const ArgSettings& settings = filling::settings_of<Root, at>;
  ColourChoice choice = ColourChoice::Auto;
  if constexpr (!settings.env.empty()) {
    if (const std::optional<std::string> value = env.setting(settings.env))
      return ValueTypeOf<ColourChoice>::read(*value, choice).refused() ? ColourChoice::Auto : choice;
  }
  if constexpr (settings.has_default) filling::DefaultOf<Root, at>::assign(choice);
  return choice;
}

/// Notes in `colour`, where given, the choice of a line parsed into `record`.
template <class Root>
void note_record(ColourChoice* colour, const Root& record) {
  if constexpr (has_colour_choice<Root>)
    if (colour != nullptr) *colour = (record.*FieldAt<Root, colour_field<Root>>::member).value_or(ColourChoice::Auto);
}

/// Whether `name` is a long name of the choice's option.
template <class Root>
constexpr bool names_the_choice(std::string_view name) {
  const argparse::Arg arg = command_tree<Root>().args()[deriving::arg_position<Root, colour_field<Root>>];
  if (name == arg.long_name()) return true;
  for (const argparse::NameList names : {arg.visible_aliases(), arg.deprecated_names()})
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  return false;
}

/// The choice given after a request for help, which ends matching at its
/// word `help_at`: the last `--color=WHEN` (or `--color WHEN`, where the
/// value may be the next word) among the words after it, before any `--`.
/// A word the choice refuses gives none.
template <class Root>
std::optional<ColourChoice> given_after_help(std::span<const std::string_view> words, std::size_t help_at) {
  const bool next_word_too =
      !command_tree<Root>().args()[deriving::arg_position<Root, colour_field<Root>>].requires_equals();
  std::optional<ColourChoice> given;
  for (std::size_t at = help_at + 1; at < words.size() && words[at] != "--"; ++at) {
    const std::string_view word = words[at];
    const std::size_t equals = word.find('=');
    if (!word.starts_with("--") || !names_the_choice<Root>(word.substr(2, equals - 2))) continue;
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (next_word_too && at + 1 < words.size()) {
      value = words[++at];
    } else {
      continue;
    }
    ColourChoice choice{};
    if (!ValueTypeOf<ColourChoice>::read(value, choice).refused()) given = choice;
  }
  return given;
}

/// Notes in `colour`, where given, the choice of the line `words` refused by
/// `stop`: for help, what the words after its request give, as a user may
/// write `--help --color=never`; auto where the stop is at the choice itself
/// (its word refused, it given twice); else what the words matched before the
/// stop gave it in `partial` (none where none was matched); else what
/// `unless_given` finds. Otherwise the words after the stop are not read:
/// past a refused word, whether the next is its value or an option of its own
/// is not known.
template <class Root>
void note_stop(ColourChoice* colour, const Root* partial, const Error& stop, const argparse::Environment& env,
               std::span<const std::string_view> words) {
  if constexpr (has_colour_choice<Root>) {
    if (colour == nullptr) return;
    constexpr std::size_t at = colour_field<Root>;
    const std::optional<ColourChoice> after_help =
        stop.problem() == argparse::Problem::Help ? given_after_help<Root>(words, stop.word_at()) : std::nullopt;
    if (after_help) {
      *colour = *after_help;
    } else if (stop.argument() == command_tree<Root>().args()[deriving::arg_position<Root, at>]) {
      *colour = ColourChoice::Auto;
    } else if (partial != nullptr && (partial->*FieldAt<Root, at>::member).has_value()) {
      *colour = *(partial->*FieldAt<Root, at>::member);
    } else {
      *colour = unless_given<Root>(env);
    }
  }
}

}  // namespace colouring

namespace converting {

template <class Root>
Result<Root> match_and_convert(std::span<const std::string_view> args, const argparse::Environment& env,
                               argparse::Warnings* warnings, ColourChoice* colour) {
  if (colour != nullptr) *colour = ColourChoice::Auto;  // where the parse is cut short
  // Filled where it lies, and returned as made: no record is moved.
  const auto match_into = [&](Root& record, std::span<const std::string_view> words,
                              argparse::Warnings* noted) -> std::optional<Error> {
    filling::RecordSink sink(&record, filling::FillingOf<Root>::filling);
    std::optional<Error> failure = argparse::match(command_tree<Root>(), words, sink, env, noted);
    if (failure) {
      colouring::note_stop(colour, &record, *failure, env, words);
    } else {
      colouring::note_record(colour, record);
    }
    return failure;
  };
  if constexpr (command_tree<Root>().response_files()) {
    // The words of argument files are read first; the record copies what it
    // keeps of them.
    argparse::ExpandedLine line;
    std::optional<Error> unread = argparse::expand_response_files(command_tree<Root>(), args, line);
    const std::vector<std::string_view> views(line.words.begin(), line.words.end());
    if (unread) {
      // The choice is that of the words before the file not read.
      if constexpr (colouring::has_colour_choice<Root>)
        if (colour != nullptr)
          (void)Result<Root>(std::in_place, [&](Root& record) { return match_into(record, views, nullptr); });
      return *std::move(unread);
    }
    return Result<Root>(std::in_place, [&](Root& record) {
      std::optional<Error> failure = match_into(record, views, warnings);
      if (failure) line.locate(*failure);
      return failure;
    });
  } else {
    return Result<Root>(std::in_place, [&](Root& record) { return match_into(record, args, warnings); });
  }
}

/// Parses views of `count` words, on the stack when few.
template <class Root, class WordAt>
Result<Root> parse_viewed(std::size_t count, WordAt word_at, const argparse::Environment& env,
                          argparse::Warnings* warnings, ColourChoice* colour) {
  constexpr std::size_t on_stack = 32;
  if (count <= on_stack) {
    // Only the views used are made: an array's would all be zeroed first.
    union Views {
      Views() {}  // NOLINT(modernize-use-equals-default): a defaulted one would make every view
      std::string_view at[on_stack];
    } views;
    for (std::size_t i = 0; i < count; ++i) views.at[i] = word_at(i);
    return guarded<Root>([&] { return match_and_convert<Root>(std::span(views.at, count), env, warnings, colour); });
  }
  return guarded<Root>([&] {
    std::vector<std::string_view> views(count);
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return match_and_convert<Root>(views, env, warnings, colour);
  });
}

}  // namespace converting

/// Converts a match result of `Record`'s command into the record. Values are
/// taken out of `matches`; each is read as the parse entry reads it, by the
/// same functions of the record's fields.
template <class Record>
Result<Record> from_matches(argparse::ArgMatches& matches) {
  return Result<Record>(std::in_place, [&](Record& record) {
    filling::RecordSink sink(&record, filling::FillingOf<Record>::filling);
    return sink.take_from(matches);
  });
}

/// Converts a command set: the matched subcommand's name chooses the
/// alternative, the first in the variant's order that carries it. The set
/// is made where it is returned, as a record's command set is.
template <class Set>
Result<Set> set_from_matches(argparse::ArgMatches& matches) {
  return Result<Set>(std::in_place, [&](Set& set) {
    return filling::take_subcommand(matches, whole(converting::Alternatives<Set>::names), &filling::enter_set_at<Set>,
                                    &set);
  });
}

/// @{
/// The record of type `Root` that a command line parses into, filled as the
/// matcher accepts each word, or the error; never throws. `args[0]` is the
/// name the program was called by. Arguments that fall back on a variable
/// read it from `env`: the process's environment unless another is given.
/// Warnings (an old name used) are added to `warnings` where given, and the
/// program's colour choice (colour.hpp) is put in `colour` where given: the
/// record's, or, for a refused line, what the words before the refusal chose;
/// auto for a program that has none.
template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string_view> args,
                                 const argparse::Environment& env = argparse::process_environment(),
                                 argparse::Warnings* warnings = nullptr, ColourChoice* colour = nullptr) {
  return converting::guarded<Root>([&] { return converting::match_and_convert<Root>(args, env, warnings, colour); });
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string> args,
                                 const argparse::Environment& env = argparse::process_environment(),
                                 argparse::Warnings* warnings = nullptr, ColourChoice* colour = nullptr) {
  return converting::parse_viewed<Root>(
      args.size(), [&](std::size_t i) { return std::string_view(args[i]); }, env, warnings, colour);
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::initializer_list<std::string_view> args,
                                 const argparse::Environment& env = argparse::process_environment(),
                                 argparse::Warnings* warnings = nullptr, ColourChoice* colour = nullptr) {
  return parse<Root>(std::span(args.begin(), args.size()), env, warnings, colour);
}

template <class Root>
[[nodiscard]] Result<Root> parse(int argc, const char* const* argv,
                                 const argparse::Environment& env = argparse::process_environment(),
                                 argparse::Warnings* warnings = nullptr, ColourChoice* colour = nullptr) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  return converting::parse_viewed<Root>(
      count, [&](std::size_t i) { return std::string_view(argv[i] != nullptr ? argv[i] : ""); }, env, warnings, colour);
}
/// @}

}  // namespace vesk::typed
