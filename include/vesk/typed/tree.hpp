/// @file
/// The command tree of a declared program, derived at compile time from the
/// declarations (declare.hpp) and compiled into constant tables, with the
/// checks that make a broken declaration a build error naming the record and
/// the field at fault.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/argparse/validate.hpp>
#include <vesk/argparse/values.hpp>
#include <vesk/typed/declare.hpp>
#include <vesk/typed/fields.hpp>

namespace vesk::typed {
namespace deriving {

/// The position of the record's command-set field; `field_count` when none.
template <class Record>
constexpr std::size_t subcommands_field() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    std::size_t at = field_count<Record>;
    ((FieldAt<Record, I>::is_subcommands && at == field_count<Record> ? void(at = I) : void()), ...);
    return at;
  }
  (std::make_index_sequence<field_count<Record>>{});
}

template <class Record>
inline constexpr bool has_subcommands = subcommands_field<Record>() < field_count<Record>;

template <class Record>
inline constexpr std::size_t arg_count = field_count<Record> - (has_subcommands<Record> ? 1 : 0);

/// The position among the command's arguments of field `I` (the command-set
/// field is not one).
template <class Record, std::size_t I>
inline constexpr std::size_t arg_position = I - (I > subcommands_field<Record>() ? 1 : 0);

/// Converts to anything; only ever named in unevaluated brace lists.
struct AnyValue {
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor)
};

/// Counts the members of an aggregate by trying ever longer brace lists.
template <class Record, class... Values>
constexpr std::size_t member_count() {
  if constexpr (requires { Record{Values{}..., AnyValue{}}; }) {
    return member_count<Record, Values..., AnyValue>();
  } else {
    return sizeof...(Values);
  }
}

/// The checks of one field, made where the record and the field are template
/// arguments, so that the compiler's message names both.
template <class Record, class Field>
constexpr bool field_is_sound() {
  static_assert(std::is_same_v<typename Field::Record, Record>, "a declaration declares fields of its own record only");
  return true;
}

/// The checks of the settings of `Field`, field `I`, that its type makes
/// wrong: a value of several words takes one word per element, given after
/// an option, and no default or variable, each of which is one word. (The
/// field is a template argument, so that the compiler's message names it.)
template <class Record, class Field, std::size_t I>
constexpr bool settings_fit_the_type() {
  if constexpr (!Field::is_subcommands) {
    if constexpr (is_fixed_size_field<typename Field::Type>) {
      constexpr const ArgSettings& settings = field_at<Record, I>().settings;
      static_assert(settings.is_option, "a value of several words is an option's: a positional takes one word a time");
      static_assert(settings.value_count_min == 1 && settings.value_count_max == 1,
                    "a value of several words takes one per element: it has no value_count");
      static_assert(!settings.has_default, "a value of several words has no default: a default is one word");
      static_assert(settings.env.empty(), "a value of several words is not read from a variable, which is one word");
    }
  }
  return true;
}

/// The build error for field `Position` (from 0) of `Record`, left out of
/// its declaration: the compiler's message names the record, the position
/// and, where the compiler writes a field's path (GCC), the field's name.
template <class Record, std::size_t Position, FixedString Name>
struct field_left_undeclared {
  static_assert(Position == static_cast<std::size_t>(-1), "every field of a record must be declared");
};

template <class Record>
constexpr bool fields_are_declared() {
  constexpr std::size_t members = member_count<Record>();
  constexpr std::size_t at = [] {
    if constexpr (members > field_count<Record> && members <= finding::most_fields) {
      return finding::undeclared_field<Record, members>();
    } else {
      return members;
    }
  }();
  if constexpr (at < members) {
    [[maybe_unused]] constexpr field_left_undeclared<Record, at, finding::field_name_text<Record, at, members>>
        undeclared{};
    return false;
  } else {
    static_assert(members == field_count<Record>, "every field of a record must be declared");
    return true;
  }
}

template <class Record>
constexpr bool record_is_sound() {
  static_assert(Declared<Record>, "every record in a command set needs its VESK_DECLARE, beside the record");
  (void)fields_are_declared<Record>();
  return []<std::size_t... I>(std::index_sequence<I...>) {
    static_assert((0 + ... + (FieldAt<Record, I>::is_subcommands ? 1 : 0)) <= 1,
                  "a record holds at most one command set");
    return ((field_is_sound<Record, FieldAt<Record, I>>() && settings_fit_the_type<Record, FieldAt<Record, I>, I>()) &&
            ...);
  }
  (std::make_index_sequence<field_count<Record>>{});
}

template <class Record>
inline constexpr auto arg_specs = []<std::size_t... I>(std::index_sequence<I...>) {
  std::array<argparse::ArgSpec, arg_count<Record>> arguments{};
  const auto place = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
    if constexpr (!FieldAt<Record, J>::is_subcommands)
      arguments[arg_position<Record, J>] = field_at<Record, J>().arg_spec();
  };
  (void)place;  // unused for records without fields
  (place(std::integral_constant<std::size_t, I>{}), ...);
  return arguments;
}
(std::make_index_sequence<field_count<Record>>{});

/// Notes whether the engine's checks find a mistake; or, given an argument,
/// stops the build at a mistake about it (by its identifier or long name).
struct MistakeFinder {
  const argparse::ArgSpec* arg = nullptr;
  bool found = false;
  constexpr void operator()(argparse::Mistake mistake, const argparse::checking::Where& where,
                            std::string_view subject) {
    found = true;
    if (arg != nullptr && (subject == arg->id || (!arg->long_name.empty() && subject == arg->long_name)))
      argparse::checking::StopTheBuild{}(mistake, where, subject);
  }
};

/// Stands for a record's subcommands, which are checked where they are
/// declared.
inline constexpr argparse::CommandSpec some_subcommand[] = {{.name = "subcommand"}};

/// The record's own command: its arguments, and a subcommand where it has
/// subcommands.
template <class Record>
inline constexpr argparse::CommandSpec own_command{
    .name = command_name<Record>,
    .args = whole(arg_specs<Record>),
    .subcommands = has_subcommands<Record> ? whole(some_subcommand) : std::span<const argparse::CommandSpec>()};

/// Whether the engine's checks (validate.hpp) find no mistake in the
/// record's own command. They are made once per record; the tree makes them
/// again as it compiles, for what lies between commands.
template <class Record>
inline constexpr bool own_command_is_sound = [] {
  MistakeFinder finder;
  argparse::checking::check_command(own_command<Record>, {}, finder);
  return !finder.found;
}();

/// Where a record's arguments hold a mistake, the checks are made again for
/// each argument where the record and the field are template arguments, so
/// that the compiler's message about it names both.
template <class Record, class Field, std::size_t Position>
constexpr bool argument_is_sound() {
  MistakeFinder stop{.arg = &arg_specs<Record>[Position]};
  argparse::checking::check_command(own_command<Record>, {}, stop);
  return true;
}

template <class Record>
constexpr bool arguments_are_sound() {
  if constexpr (own_command_is_sound<Record>) {
    return true;
  } else {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      const auto check = []<std::size_t J>(std::integral_constant<std::size_t, J>) {
        if constexpr (FieldAt<Record, J>::is_subcommands) {
          return true;
        } else {
          return argument_is_sound<Record, FieldAt<Record, J>, arg_position<Record, J>>();
        }
      };
      return (check(std::integral_constant<std::size_t, I>{}) && ...);
    }
    (std::make_index_sequence<field_count<Record>>{});
  }
}

template <class Record>
inline constexpr auto group_members = []<std::size_t... P>(std::index_sequence<P...>) {
  return std::array<std::string_view, sizeof...(P)>{arg_specs<Record>[P].id...};
}
(std::make_index_sequence<arg_count<Record>>{});

/// One group per record with fields, named after its record, restricting
/// nothing (a record whose only field is a command set gets an empty group),
/// then the groups its declaration declares.
template <class Record>
inline constexpr auto group_specs = [] {
  constexpr auto& declared = DeclarationOf<Record>::groups;
  constexpr std::size_t own = field_count<Record> == 0 ? 0 : 1;
  std::array<argparse::GroupSpec, own + std::size(declared)> groups{};
  if constexpr (own == 1)
    groups[0] = argparse::GroupSpec{.id = DeclarationOf<Record>::variant_name, .members = whole(group_members<Record>)};
  for (std::size_t i = 0; i < std::size(declared); ++i) groups[own + i] = declared[i];
  return groups;
}();

template <class Record>
constexpr argparse::CommandSpec make_command_spec();
template <class Record>
constexpr argparse::CommandSpec make_sound_command_spec();

template <class Set>
struct CommandSpecs;
template <class... Records>
struct CommandSpecs<std::variant<Records...>> {
  static constexpr std::array<argparse::CommandSpec, sizeof...(Records)> commands{make_command_spec<Records>()...};
};

template <class Record>
constexpr argparse::CommandSpec make_command_spec() {
  if constexpr (declares_unknown_field<Record>) {
    return {.name = command_name<Record>};  // its one error is made where it is declared
  } else {
    return make_sound_command_spec<Record>();
  }
}

template <class Record>
constexpr argparse::CommandSpec make_sound_command_spec() {
  static_assert(record_is_sound<Record>());
  static_assert(arguments_are_sound<Record>());
  using Declaration = DeclarationOf<Record>;
  argparse::CommandSpec command{
      .name = command_name<Record>,
      .about = Declaration::text.about,
      .version = Declaration::text.version,
      .hidden = Declaration::text.hidden,
      .aliases = Declaration::text.aliases,
      .visible_aliases = Declaration::text.visible_aliases,
      .deprecated_names = Declaration::text.deprecated_names,
      .args = whole(arg_specs<Record>),
      .groups = whole(group_specs<Record>),
      .arg_required_else_help = Declaration::text.arg_required_else_help,
      .response_files = Declaration::text.response_files,
      .response_file_limits = Declaration::text.response_file_limits,
  };
  if constexpr (has_subcommands<Record>) {
    using Field = FieldAt<Record, subcommands_field<Record>()>;
    command.subcommands = whole(CommandSpecs<typename Field::Set>::commands);
    if constexpr (!Field::optional) {
      command.subcommand_required = true;
      command.arg_required_else_help = true;
    }
  }
  return command;
}

}  // namespace deriving

/// The declaration of the command `Record` (usually the root of a program).
template <class Record>
inline constexpr argparse::CommandSpec command_spec = deriving::make_command_spec<Record>();

/// The tree under `Root` compiled for matching: read-only tables without
/// pointers, so loading the program relocates nothing of it.
template <class Root>
inline constexpr auto compiled_tree = argparse::compile<command_spec<Root>>();
/// The views of its tables, from which `argparse::root_of` gives the root.
template <class Root>
inline constexpr argparse::TreeTables tree_tables = compiled_tree<Root>.tables();

/// The root of the tree under `Root`. The tree is constant: every caller gets
/// the same immutable tree.
template <class Root>
[[nodiscard]] constexpr argparse::Command command_tree() {
  return argparse::root_of(tree_tables<Root>);
}

}  // namespace vesk::typed
