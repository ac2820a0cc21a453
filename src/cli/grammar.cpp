// Compile-time checks of the declarations: every record field is declared,
// and identifiers are unique within each command.
#include <algorithm>

#include <vesk/cli/command_tree.hpp>

namespace vesk::cli::declare {
namespace member_counting {

// Converts to anything; only ever named in unevaluated brace lists.
struct AnyValue {
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor)
};

}  // namespace member_counting

namespace {

using member_counting::AnyValue;

// Counts the members of an aggregate by trying ever longer brace lists.
template <class Record, class... Values>
constexpr std::size_t member_count() {
  if constexpr (requires { Record{Values{}..., AnyValue{}}; }) {
    return member_count<Record, Values..., AnyValue>();
  } else {
    return sizeof...(Values);
  }
}

template <class Record>
constexpr bool identifiers_unique() {
  const auto& args = arg_specs<Record>;
  for (std::size_t i = 0; i < args.size(); ++i)
    for (std::size_t j = i + 1; j < args.size(); ++j)
      if (args[i].id == args[j].id || (!args[i].long_name.empty() && args[i].long_name == args[j].long_name))
        return false;
  return true;
}

template <class Record>
constexpr bool declared_whole() {
  static_assert(member_count<Record>() == field_count<Record>, "every field of a record must be declared");
  static_assert(identifiers_unique<Record>(), "argument identifiers must be unique within a command");
  return true;
}

template <class... Records>
constexpr bool all_declared_whole(std::type_identity<std::variant<Records...>>) {
  return (declared_whole<Records>() && ...);
}

static_assert(all_declared_whole(std::type_identity<Commands>{}));
static_assert(all_declared_whole(std::type_identity<LiveCommands>{}));
static_assert(root_command.subcommands.size() == 31);

}  // namespace
}  // namespace vesk::cli::declare
