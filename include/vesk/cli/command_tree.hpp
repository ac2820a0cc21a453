// The vesk command tree, derived at compile time from the declarations in
// grammar.hpp and compiled into constant tables: building it costs nothing at
// run time, and no parse can change what another parse sees.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/cli/grammar.hpp>

namespace vesk::cli {
namespace declare {

template <class Record>
inline constexpr std::string_view command_name = Declaration<Record>::text.name.empty()
                                                     ? Declaration<Record>::kebab_name
                                                     : Declaration<Record>::text.name;

template <class Record>
inline constexpr std::size_t field_count =
    std::tuple_size_v<std::remove_cvref_t<decltype(Declaration<Record>::fields)>>;

template <class Record, std::size_t I>
using FieldAt =
    std::remove_cvref_t<std::tuple_element_t<I, std::remove_cvref_t<decltype(Declaration<Record>::fields)>>>;

// The nested command set a record holds, if any: `Live` holds `LiveCommands`.
template <class Record>
constexpr bool holds_subcommands() {
  if constexpr (field_count<Record> == 0) {
    return false;
  } else {
    return FieldAt<Record, 0>::is_subcommands;
  }
}

template <class Record>
constexpr std::size_t arg_count() {
  return holds_subcommands<Record>() ? 0 : field_count<Record>;
}

template <class Record>
inline constexpr auto arg_specs = []<std::size_t... I>(std::index_sequence<I...>) {
  if constexpr (holds_subcommands<Record>()) {
    return std::array<argparse::ArgSpec, 0>{};
  } else {
    return std::array<argparse::ArgSpec, sizeof...(I)>{std::get<I>(Declaration<Record>::fields).arg_spec()...};
  }
}
(std::make_index_sequence<field_count<Record>>{});

template <class Record>
inline constexpr auto group_members = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{arg_specs<Record>[I].id...};
}
(std::make_index_sequence<arg_count<Record>()>{});

// One group per record with fields, named after its variant, restricting
// nothing; a record whose only field is a command set gets an empty group.
template <class Record>
inline constexpr auto group_specs = [] {
  if constexpr (field_count<Record> == 0) {
    return std::array<argparse::GroupSpec, 0>{};
  } else {
    return std::array<argparse::GroupSpec, 1>{argparse::GroupSpec{
        .id = Declaration<Record>::variant_name, .multiple = true, .members = group_members<Record>}};
  }
}();

template <class Record>
constexpr argparse::CommandSpec make_command_spec();

template <class Set>
struct CommandSpecs;
template <class... Records>
struct CommandSpecs<std::variant<Records...>> {
  static constexpr std::array<argparse::CommandSpec, sizeof...(Records)> commands{make_command_spec<Records>()...};
};

template <class Record>
constexpr argparse::CommandSpec make_command_spec() {
  static_assert(
      []<std::size_t... I>(std::index_sequence<I...>) {
        return ((I == 0 || !FieldAt<Record, I>::is_subcommands) && ...);
      }(std::make_index_sequence<field_count<Record>>{}),
      "a nested command set must be the first field of its record");
  static_assert(!holds_subcommands<Record>() || field_count<Record> == 1,
                "a record with a nested command set has no other fields: they would never reach the parser");
  argparse::CommandSpec command{
      .name = command_name<Record>,
      .about = Declaration<Record>::text.about,
      .hidden = Declaration<Record>::text.hidden,
      .aliases = Declaration<Record>::text.aliases,
      .args = arg_specs<Record>,
      .groups = group_specs<Record>,
  };
  if constexpr (holds_subcommands<Record>()) {
    using Set = typename FieldAt<Record, 0>::Type;
    command.subcommands = CommandSpecs<Set>::commands;
    command.subcommand_required = true;
    command.arg_required_else_help = true;
  }
  return command;
}

inline constexpr std::array<argparse::GroupSpec, 1> root_groups{argparse::GroupSpec{.id = "Cli", .multiple = true}};

}  // namespace declare

// Returns `parent` with the commands of `Set` added, in declaration order.
template <class Set>
[[nodiscard]] constexpr argparse::CommandSpec add_commands(argparse::CommandSpec parent) {
  parent.subcommands = declare::CommandSpecs<Set>::commands;
  return parent;
}

inline constexpr argparse::CommandSpec root_command = add_commands<Commands>(argparse::CommandSpec{
    .name = declare::root_name,
    .about = declare::root_about,
    .version = declare::root_version,
    .groups = declare::root_groups,
    .arg_required_else_help = true,
});

// The vesk command tree compiled for matching: read-only tables without
// pointers, so loading the program relocates nothing of it.
inline constexpr auto compiled_command_tree = argparse::compile<root_command>();
inline constexpr argparse::TreeTables command_tree_tables = compiled_command_tree.tables();

// The root of the vesk command tree. The tree is constant, so every caller
// gets the same immutable tree.
[[nodiscard]] constexpr argparse::Command build_command_tree() { return argparse::root_of(command_tree_tables); }

}  // namespace vesk::cli
