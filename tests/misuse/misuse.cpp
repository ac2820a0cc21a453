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
                             .value = &vesk::argparse::values::integer<std::uint32_t>}};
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

// Declarations of a program's own, outside any namespace of the library:
// a mistake names the record and the field.
#if defined(FIELD_OF_ANOTHER_RECORD) || defined(DEFAULT_REFUSED_BY_THE_FIELD_TYPE) ||                             \
    defined(FIELD_LEFT_UNDECLARED) || defined(FIELD_MISSPELLED) || defined(FLAG_AS_A_POSITIONAL) ||               \
    defined(TYPE_WITHOUT_DESCRIPTION) || defined(DESCRIPTION_WITHOUT_RENDER) || defined(PAIR_WITH_VALUE_COUNT) || \
    defined(PAIR_AS_A_POSITIONAL) || defined(PAIR_WITH_A_DEFAULT) || defined(PAIR_WITH_A_VARIABLE) ||             \
    defined(PAIR_OF_A_TYPE_WITHOUT_DESCRIPTION) || defined(BOUND_BEYOND_THE_FIELD_TYPE) ||                        \
    defined(RANGE_OF_NO_NUMBER) || defined(RANGE_OUT_OF_ORDER) || defined(DEFAULT_OUTSIDE_THE_RANGE) ||           \
    defined(BARE_VALUE_OUTSIDE_THE_RANGE) || defined(COMPLETER_THAT_CAPTURES)
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include <vesk/typed/tree.hpp>

namespace greet {
#if defined(TYPE_WITHOUT_DESCRIPTION) || defined(DESCRIPTION_WITHOUT_RENDER) || \
    defined(PAIR_OF_A_TYPE_WITHOUT_DESCRIPTION)
struct Size {
  std::uint64_t bytes = 0;
};
#endif
#if defined(DESCRIPTION_WITHOUT_RENDER)
struct SizeValue {
  static constexpr vesk::typed::Refusal read(std::string_view word, Size& out) {
    return vesk::typed::read_integer(word, out.bytes);
  }
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }
  static constexpr vesk::typed::ValueHint completion = vesk::typed::ValueHint::Free;
};
SizeValue vesk_value_type(vesk::typed::ValueTag<Size>);
#endif
struct Hello {
  std::string name{};
  std::optional<std::int64_t> times{};
  bool loud = false;
#if defined(TYPE_WITHOUT_DESCRIPTION) || defined(DESCRIPTION_WITHOUT_RENDER)
  std::optional<Size> size{};
#endif
#if defined(PAIR_OF_A_TYPE_WITHOUT_DESCRIPTION)
  std::optional<std::pair<unsigned, Size>> span{};
#elif defined(PAIR_WITH_VALUE_COUNT) || defined(PAIR_AS_A_POSITIONAL) || defined(PAIR_WITH_A_DEFAULT) || \
    defined(PAIR_WITH_A_VARIABLE)
  std::optional<std::pair<unsigned, unsigned>> span{};
#endif
};
struct Other {
  std::string name{};
};
using Commands = std::variant<Hello>;
struct Greet {
  Commands command;
};
VESK_DECLARE(Greet) {
  static constexpr CommandText text{.name = "greet"};
  static constexpr auto fields = Fields{VESK_SUBCOMMANDS(Greet, command)};
};
VESK_DECLARE(Hello) {
  static constexpr CommandText text{.about = "Say hello"};
#if defined(FIELD_OF_ANOTHER_RECORD)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Other, name), VESK_ARG(Hello, times).long_option(), VESK_ARG(Hello, loud).long_option()};
#elif defined(DEFAULT_REFUSED_BY_THE_FIELD_TYPE)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option().default_value("x"),
                 VESK_ARG(Hello, loud).long_option()};
#elif defined(TYPE_WITHOUT_DESCRIPTION) || defined(DESCRIPTION_WITHOUT_RENDER)
  static constexpr auto fields = Fields{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option(),
                                        VESK_ARG(Hello, loud).long_option(), VESK_ARG(Hello, size).long_option()};
#elif defined(PAIR_WITH_VALUE_COUNT) || defined(PAIR_AS_A_POSITIONAL) || defined(PAIR_WITH_A_DEFAULT) || \
    defined(PAIR_WITH_A_VARIABLE) || defined(PAIR_OF_A_TYPE_WITHOUT_DESCRIPTION)
  static constexpr auto fields = std::tuple {
    VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option(), VESK_ARG(Hello, loud).long_option(),
#if defined(PAIR_WITH_VALUE_COUNT)
        VESK_ARG(Hello, span).long_option().value_count(2)
  };
#elif defined(PAIR_AS_A_POSITIONAL)
        VESK_ARG(Hello, span)
  };
#elif defined(PAIR_WITH_A_DEFAULT)
        VESK_ARG(Hello, span).long_option().default_value("1")
  };
#elif defined(PAIR_WITH_A_VARIABLE)
        VESK_ARG(Hello, span).long_option().env("SPAN")
  };
#else
        VESK_ARG(Hello, span).long_option()
  };
#endif
#elif defined(BOUND_BEYOND_THE_FIELD_TYPE)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option().at_most(UINT64_MAX),
                 VESK_ARG(Hello, loud).long_option()};
#elif defined(RANGE_OF_NO_NUMBER)
  static constexpr auto fields = Fields{VESK_ARG(Hello, name).range(0, 9), VESK_ARG(Hello, times).long_option(),
                                        VESK_ARG(Hello, loud).long_option()};
#elif defined(RANGE_OUT_OF_ORDER)
  static constexpr auto fields = Fields{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option().range(9, 0),
                                        VESK_ARG(Hello, loud).long_option()};
#elif defined(DEFAULT_OUTSIDE_THE_RANGE)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option().range(0, 9).default_value("10"),
                 VESK_ARG(Hello, loud).long_option()};
#elif defined(BARE_VALUE_OUTSIDE_THE_RANGE)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option().missing_value("6").range(0, 5),
                 VESK_ARG(Hello, loud).long_option()};
#elif defined(COMPLETER_THAT_CAPTURES)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name)
                     .complete_with([n = 1](const vesk::argparse::ValueRequest&, vesk::argparse::ValueCandidates&) {}),
                 VESK_ARG(Hello, times).long_option(), VESK_ARG(Hello, loud).long_option()};
#elif defined(FIELD_LEFT_UNDECLARED)
  static constexpr auto fields = Fields{VESK_ARG(Hello, name), VESK_ARG(Hello, loud).long_option()};
#elif defined(FIELD_MISSPELLED)
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, tims).long_option(), VESK_ARG(Hello, loud).long_option()};
#else
  static constexpr auto fields =
      std::tuple{VESK_ARG(Hello, name), VESK_ARG(Hello, times).long_option(), VESK_ARG(Hello, loud)};
#endif
};
constexpr vesk::argparse::CommandSpec greet_command = vesk::typed::command_spec<Greet>;
}  // namespace greet
#endif

// A colour choice that could not tell auto from not given, or two of them.
#if defined(COLOUR_CHOICE_NOT_OPTIONAL) || defined(TWO_COLOUR_CHOICES)
#include <optional>
#include <tuple>

#include <vesk/typed/colour.hpp>
#include <vesk/typed/parse.hpp>

namespace paint {
struct Paint {
#if defined(COLOUR_CHOICE_NOT_OPTIONAL)
  vesk::typed::ColourChoice color{};
#else
  std::optional<vesk::typed::ColourChoice> color{};
  std::optional<vesk::typed::ColourChoice> fill{};
#endif
};
VESK_DECLARE(Paint) {
  static constexpr CommandText text{.about = "Paint"};
#if defined(COLOUR_CHOICE_NOT_OPTIONAL)
  static constexpr auto fields = Fields{VESK_ARG(Paint, color).long_option()};
#else
  static constexpr auto fields = Fields{VESK_ARG(Paint, color).long_option(), VESK_ARG(Paint, fill).long_option()};
#endif
};
inline const auto parsed = vesk::typed::parse<Paint>({"paint"});
}  // namespace paint
#endif
