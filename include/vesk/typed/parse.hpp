// The parse entry of a declared program: an argument vector in, the root
// record or an error out. Nothing is thrown across it, a record is built
// whole or not at all, and nothing is shared between calls.
//
//   vesk::argparse::Result<Cli> parsed = vesk::typed::parse<Cli>(argc, argv);
//
// One pass: the matcher hands each word it accepts to the field it belongs
// to, which reads it with its value type's description, so a record is
// filled as the words are matched, with no match result between. Defaults
// are read when the tree compiles (or, for types read only at run time, from
// their text when the argument is absent).
//
// The match result and its conversion (`from_matches`) remain for programs
// that want the untyped result: `argparse::parse` fills it with the same
// matcher, and the conversion reads its checked words into records.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/matches.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/result.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

template <class T>
using Result = argparse::Result<T>;
using Error = argparse::Error;

template <class Record>
[[nodiscard]] Result<Record> from_matches(argparse::ArgMatches& matches);

template <class Set>
[[nodiscard]] Result<Set> set_from_matches(argparse::ArgMatches& matches);

namespace converting {

inline Error missing_argument(std::string_view id) {
  std::string message = "the following required argument was not provided: ";
  message += id;
  return Error::raw(argparse::ErrorKind::RequiredArgumentMissing, std::move(message));
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Record>
std::optional<Error> fill_record(argparse::ArgMatches& matches, Record& record);

// Builds the alternative `Record` of `Set` in place.
template <class Set, class Record>
Result<Set> build_alternative(argparse::ArgMatches& matches) {
  Set set(std::in_place_type<Record>);
  if (auto failure = fill_record(matches, std::get<Record>(set))) return *std::move(failure);
  return set;
}

template <class Set>
struct Alternatives;
template <class... Records>
struct Alternatives<std::variant<Records...>> {
  using Set = std::variant<Records...>;
  static constexpr std::array<Result<Set> (*)(argparse::ArgMatches&), sizeof...(Records)> build{
      &build_alternative<Set, Records>...};

  // The position of the first alternative, in the variant's order, whose
  // command is called `name`; the number of alternatives when none is.
  static std::size_t named(std::string_view name) {
    std::size_t index = 0;
    const bool found = ((name == command_name<Records> || (++index, false)) || ...);
    return found ? index : sizeof...(Records);
  }
  static bool has(std::string_view name) { return named(name) < sizeof...(Records); }
};

// Reads `word`, which the value's description has accepted, into `out`.
template <class Value>
void read_accepted(std::string_view word, Value& out) {
  [[maybe_unused]] const Refusal refusal = ValueTypeOf<Value>::read(word, out);
}

// Takes field `I` of `Record` out of `matches` into `record`.
template <class Record, std::size_t I>
std::optional<Error> take_field(argparse::ArgMatches& matches, Record& record) {
  using Field = FieldAt<Record, I>;
  using Type = typename Field::Type;
  auto& slot = record.*Field::member;
  if constexpr (Field::is_subcommands) {
    // An optional set is left empty unless one of its commands was matched.
    if constexpr (Field::optional) {
      const std::optional<std::string_view> name = matches.subcommand_name();
      if (!name || !Alternatives<typename Field::Set>::has(*name)) return std::nullopt;
    }
    Result<typename Field::Set> nested = set_from_matches<typename Field::Set>(matches);
    if (!nested) return std::move(nested).error();
    slot = std::move(nested).value();
  } else {
    constexpr std::size_t position = deriving::arg_position<Record, I>;
    using Shape = FieldShape<Type>;
    if constexpr (Shape::action == argparse::Action::Append) {
      slot.reserve(matches.count(position));
      matches.take_each(position,
                        [&](const argparse::Value& value) { read_accepted(value.text, slot.emplace_back()); });
    } else if constexpr (IsOptional<Type>::value) {
      if (auto value = matches.take_one(position)) read_accepted(value->text, slot.emplace());
    } else {
      auto value = matches.take_one(position);
      if (!value) return missing_argument(Field::id);
      if constexpr (is_flag_field<Type>) {
        slot = value->flag;
      } else {
        read_accepted(value->text, slot);
      }
    }
  }
  return std::nullopt;
}

// Fills a record field by field in declaration order; the first field that
// fails ends the conversion with its error.
template <class Record>
std::optional<Error> fill_record(argparse::ArgMatches& matches, Record& record) {
  std::optional<Error> failure;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((failure ? void() : void(failure = take_field<Record, I>(matches, record))), ...);
  }
  (std::make_index_sequence<field_count<Record>>{});
  return failure;
}

// Runs `parse`, handing allocation failure (the one thing that can throw in
// there) back as an error like any other. None of the seventeen kinds is
// about memory; FormattingFailure, composing the result failed, is the
// nearest, and the message says what happened. Built without exceptions,
// running out of memory ends the process instead.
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

// Whether the description reads a word in a constant expression, so that a
// default is read once, when the program is compiled.
template <class Description>
inline constexpr bool reads_at_compile_time = false;
template <class Int>
inline constexpr bool reads_at_compile_time<IntegerValue<Int>> = true;
template <const auto& Names>
inline constexpr bool reads_at_compile_time<FixedSet<Names>> = true;

// The declared default of field `I` of `Record`, as its value type.
template <class Record, std::size_t I>
struct DefaultOf {
  using Value = typename FieldShape<typename FieldAt<Record, I>::Type>::Value;
  static constexpr std::string_view text = std::get<I>(DeclarationOf<Record>::fields).settings.default_value;

  static void assign(Value& out) {
    if constexpr (reads_at_compile_time<ValueTypeOf<Value>>) {
      static constexpr Value read = [] {
        Value value{};
        (void)ValueTypeOf<Value>::read(text, value);
        return value;
      }();
      out = read;
    } else {
      converting::read_accepted(text, out);  // checked when the tree compiled
    }
  }
};

// `word` for field `I` of the `Record` at `target`; why it is refused, if it
// is. A value refused leaves the field as it was. A list makes room, at its
// first value, for the `words_after` that may follow.
template <class Record, std::size_t I>
Refusal give_field(void* target, std::string_view word, std::size_t words_after) {
  using Type = typename FieldAt<Record, I>::Type;
  auto& slot = static_cast<Record*>(target)->*FieldAt<Record, I>::member;
  using Value = typename FieldShape<Type>::Value;
  if constexpr (is_flag_field<Type>) {
    slot = true;
    return {};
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

// Field `I` of the `Record` at `target` was not given: its default, or false
// for a flag.
template <class Record, std::size_t I>
void absent_field(void* target) {
  using Type = typename FieldAt<Record, I>::Type;
  auto& slot = static_cast<Record*>(target)->*FieldAt<Record, I>::member;
  if constexpr (is_flag_field<Type>) {
    slot = false;
  } else if constexpr (std::get<I>(DeclarationOf<Record>::fields).settings.has_default) {
    if constexpr (FieldShape<Type>::action == argparse::Action::Append) {
      DefaultOf<Record, I>::assign(slot.emplace_back());
    } else if constexpr (converting::IsOptional<Type>::value) {
      DefaultOf<Record, I>::assign(slot.emplace());
    } else {
      DefaultOf<Record, I>::assign(slot);
    }
  }
}

// How a record of one type is filled: a function per argument, by its
// position, for a value given and for none given; and how its command set,
// if it has one, takes a subcommand.
struct RecordFilling {
  using Give = Refusal (*)(void*, std::string_view, std::size_t);
  using Absent = void (*)(void*);
  using Enter = std::optional<Error> (*)(void*, std::size_t, argparse::SubcommandMatch&);

  std::span<const Give> give;
  std::span<const Absent> absent;
  Enter enter = nullptr;  // nullptr: no subcommands
};

template <class Record>
struct FillingOf;

// Fills a record as the matcher accepts its words. One class for every
// record type: what differs is in the record's tables, made when the
// program compiles.
class RecordSink final : public argparse::MatchSink {
 public:
  RecordSink(void* record, const RecordFilling& filling) : record_(record), filling_(filling) {}

  // Positions past the declared arguments are the built-in options, which
  // end matching before anything is given to them.
  Refusal give(argparse::Arg /*arg*/, std::size_t position, std::string_view word, std::size_t words_after) override {
    return position < filling_.give.size() ? filling_.give[position](record_, word, words_after) : Refusal{};
  }

  void absent(argparse::Arg /*arg*/, std::size_t position) override {
    if (position < filling_.absent.size()) filling_.absent[position](record_);
  }

  // A command without subcommands names none.
  std::optional<Error> enter(argparse::Command /*sub*/, std::size_t index, argparse::SubcommandMatch& rest) override {
    return filling_.enter != nullptr ? filling_.enter(record_, index, rest) : std::nullopt;
  }

 private:
  void* record_;
  const RecordFilling& filling_;
};

// Makes alternative `J` of the command set in field `Field` of the `Record`
// at `target`, and matches the rest of the line into it.
template <class Record, class Field, std::size_t J>
std::optional<Error> enter_at(void* target, argparse::SubcommandMatch& rest) {
  using Set = typename Field::Set;
  using Alternative = std::variant_alternative_t<J, Set>;
  auto& slot = static_cast<Record*>(target)->*Field::member;
  Set* set = nullptr;
  if constexpr (Field::optional) {
    set = &slot.emplace(std::in_place_index<J>);
  } else {
    slot.template emplace<J>();
    set = &slot;
  }
  RecordSink sink(&std::get<J>(*set), FillingOf<Alternative>::filling);
  return rest.run(sink);
}

// The subcommand at `index` is the alternative at `index`: the tree lists a
// set's commands in the variant's order.
template <class Record>
std::optional<Error> enter_subcommand(void* target, std::size_t index, argparse::SubcommandMatch& rest) {
  using Field = FieldAt<Record, deriving::subcommands_field<Record>()>;
  using EnterAt = std::optional<Error> (*)(void*, argparse::SubcommandMatch&);
  static constexpr auto alternatives = []<std::size_t... J>(std::index_sequence<J...>) {
    return std::array<EnterAt, sizeof...(J)>{&enter_at<Record, Field, J>...};
  }
  (std::make_index_sequence<std::variant_size_v<typename Field::Set>>{});
  return index < alternatives.size() ? alternatives[index](target, rest) : std::nullopt;
}

template <class Record>
constexpr RecordFilling::Enter entering() {
  if constexpr (deriving::has_subcommands<Record>) {
    return &enter_subcommand<Record>;
  } else {
    return nullptr;
  }
}

template <class Record>
struct FillingOf {
  // The functions of each argument field, at its argument's position.
  template <class Function, class Make>
  static constexpr auto by_position(Make make) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::array<Function, deriving::arg_count<Record>> table{};
      const auto place = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
        if constexpr (!FieldAt<Record, J>::is_subcommands)
          table[deriving::arg_position<Record, J>] = make(std::integral_constant<std::size_t, J>{});
      };
      (void)place;  // unused for records without fields
      (place(std::integral_constant<std::size_t, I>{}), ...);
      return table;
    }
    (std::make_index_sequence<field_count<Record>>{});
  }

  static constexpr auto give = by_position<RecordFilling::Give>(
      []<std::size_t J>(std::integral_constant<std::size_t, J>) { return &give_field<Record, J>; });
  static constexpr auto absent = by_position<RecordFilling::Absent>(
      []<std::size_t J>(std::integral_constant<std::size_t, J>) { return &absent_field<Record, J>; });
  static constexpr RecordFilling filling{
      .give = give,
      .absent = absent,
      .enter = entering<Record>(),
  };
};

}  // namespace filling

namespace converting {

template <class Root>
Result<Root> match_and_convert(std::span<const std::string_view> args) {
  Result<Root> result(std::in_place);  // filled where it lies, and returned without a copy
  filling::RecordSink sink(&result.value(), filling::FillingOf<Root>::filling);
  if (auto failure = argparse::match(command_tree<Root>(), args, sink)) result = std::move(*failure);
  return result;
}

// Parses views of `count` words, on the stack when few.
template <class Root, class WordAt>
Result<Root> parse_viewed(std::size_t count, WordAt word_at) {
  constexpr std::size_t on_stack = 32;
  if (count <= on_stack) {
    std::array<std::string_view, on_stack> views;
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return guarded<Root>([&] { return match_and_convert<Root>(std::span(views.data(), count)); });
  }
  return guarded<Root>([&] {
    std::vector<std::string_view> views(count);
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return match_and_convert<Root>(views);
  });
}

}  // namespace converting

// Converts a match result of `Record`'s command into the record. Values are
// taken out of `matches`.
template <class Record>
Result<Record> from_matches(argparse::ArgMatches& matches) {
  Record record{};
  if (auto failure = converting::fill_record(matches, record)) return *std::move(failure);
  return record;
}

// Converts a command set: the matched subcommand's name chooses the
// alternative, the first in the variant's order that carries it.
template <class Set>
Result<Set> set_from_matches(argparse::ArgMatches& matches) {
  using Alternatives = converting::Alternatives<Set>;
  auto removed = matches.remove_subcommand();
  if (!removed)
    return Error::raw(argparse::ErrorKind::CommandMissing, "a subcommand is required but one was not provided");
  const std::string_view name = removed->first;
  const std::size_t index = Alternatives::named(name);
  // Words of an undeclared, externally handled subcommand would be filed
  // under the empty identifier; no declared grammar has one.
  if (index < Alternatives::build.size() && !removed->second.contains(""))
    return Alternatives::build[index](removed->second);
  std::string message = "the subcommand '";
  message += name;
  message += "' wasn't recognized";
  return Error::raw(argparse::ErrorKind::UnrecognizedCommand, std::move(message));
}

// `args[0]` is the name the program was called by.
template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string_view> args) {
  return converting::guarded<Root>([&] { return converting::match_and_convert<Root>(args); });
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::span<const std::string> args) {
  return converting::parse_viewed<Root>(args.size(), [&](std::size_t i) { return std::string_view(args[i]); });
}

template <class Root>
[[nodiscard]] Result<Root> parse(std::initializer_list<std::string_view> args) {
  return parse<Root>(std::span(args.begin(), args.size()));
}

template <class Root>
[[nodiscard]] Result<Root> parse(int argc, const char* const* argv) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  return converting::parse_viewed<Root>(
      count, [&](std::size_t i) { return std::string_view(argv[i] != nullptr ? argv[i] : ""); });
}

}  // namespace vesk::typed
