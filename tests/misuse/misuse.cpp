// Mistakes that must not compile. tests/CMakeLists.txt compiles this file
// once per mistake, with the mistake's macro defined, and expects the
// compiler to refuse it with a message that names it; and once with none, to
// show that the rest compiles.
#include <string>
#include <tuple>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/cli/command_tree.hpp>

namespace misuse {

using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;

#if defined(HANDLE_TO_TEMPORARY_TABLES)
// The tables are a temporary: the handle would dangle at once.
const auto root = vesk::argparse::root_of(vesk::cli::compiled_command_tree.tables());
#elif defined(TABLES_OF_A_TEMPORARY_TREE)
constexpr CommandSpec tool{.name = "tool"};
const vesk::argparse::TreeTables tables = vesk::argparse::compile<tool>().tables();
#elif defined(IDENTIFIER_DECLARED_TWICE)
constexpr ArgSpec args[] = {{.id = "name", .value_name = "NAME"}, {.id = "name", .value_name = "OTHER"}};
constexpr CommandSpec tool{.name = "tool", .args = args};
constexpr auto tree = vesk::argparse::compile<tool>();
#elif defined(DEFAULT_REFUSED_BY_ITS_KIND)
constexpr ArgSpec args[] = {{.id = "count",
                             .value_name = "COUNT",
                             .long_name = "count",
                             .default_value = "4294967296",
                             .has_default = true,
                             .kind = vesk::argparse::ValueKind::U32}};
constexpr CommandSpec tool{.name = "tool", .args = args};
constexpr auto tree = vesk::argparse::compile<tool>();
#else
constexpr CommandSpec tool{.name = "tool"};
constexpr auto tree = vesk::argparse::compile<tool>();
constexpr vesk::argparse::TreeTables tables = tree.tables();
constexpr vesk::argparse::Command root = vesk::argparse::root_of(tables);
static_assert(root.name() == "tool");
#endif

}  // namespace misuse

#if defined(NESTED_SET_NOT_FIRST)
// Its `id` would never reach the parser.
namespace vesk::cli::declare {
struct Mixed {
  std::string id;
  LiveCommands command;
};
VESK_DECLARE(Mixed) {
  static constexpr CommandText text{.about = "Mixed"};
  static constexpr auto fields = std::tuple{VESK_ARG(Mixed, id), VESK_SUBCOMMANDS(Mixed, command)};
};
constexpr argparse::CommandSpec mixed = make_command_spec<Mixed>();
}  // namespace vesk::cli::declare
#endif
