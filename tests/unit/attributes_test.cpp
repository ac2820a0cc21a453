// Every attribute of the one list reaches every writer: declared on an
// argument it comes out of the compiled tree as it went in, the typed
// builder sets it, and one that only the extended matcher handles gives its
// tree that matcher. The checks walk the list, so an attribute added to it
// is checked without a line here, but for a subject that declares it.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/attributes.hpp>
#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>
#include <vesk/typed/declare.hpp>

namespace {

using vesk::argparse::Action;
using vesk::argparse::Arg;
using vesk::argparse::ArgSpec;
using vesk::argparse::CommandSpec;
using vesk::argparse::declares;
using vesk::argparse::MatchedBy;
namespace values = vesk::argparse::values;
namespace compiling = vesk::argparse::compiling;

constexpr std::string_view word_names[] = {"X", "Y"};
constexpr std::string_view one_word_name[] = {"WHO"};
constexpr std::string_view spot[] = {"spot"};
constexpr std::string_view place[] = {"place"};
constexpr std::string_view level_id[] = {"level"};
constexpr std::string_view quiet_id[] = {"quiet"};
constexpr const vesk::argparse::ValueDescription* size_types[] = {&values::integer<int>, &values::path};

void offer_nothing(const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& /*out*/) {}

// Between them, the subjects declare every attribute (checked below), each
// where the declaration is sound.
constexpr ArgSpec subjects[] = {
    {.id = "point",
     .value_name = "N",
     .long_name = "point",
     .short_name = 'p',
     .help = "Where",
     .long_help = "Where, at length",
     .action = Action::Append,
     .requires_args = level_id,
     .conflicts_with = quiet_id,
     .value_count_min = 2,
     .value_count_max = 3,
     .value_names = word_names,
     .visible_aliases = spot,
     .deprecated_names = place},
    {.id = "level",
     .value_name = "LEVEL",
     .long_name = "level",
     .default_value = "3",
     .has_default = true,
     .value = &values::integer<std::int64_t>,
     .missing_value = "6",
     .has_missing_value = true,
     .env = "TOOL_LEVEL",
     .global = true,
     .least = vesk::argparse::Number::of(-1),
     .most = vesk::argparse::Number::of(9)},
    {.id = "tag",
     .value_name = "TAG",
     .long_name = "tag",
     .action = Action::Append,
     .require_equals = true,
     .value_delimiter = ',',
     .complete_with = offer_nothing},
    {.id = "quiet",
     .long_name = "quiet",
     .value = &values::flag,
     .action = Action::SetTrue,
     .negatable = true,
     .negated_help = "Speak"},
    {.id = "size",
     .value_name = "SIZE",
     .long_name = "size",
     .value_count_min = 2,
     .value_count_max = 2,
     .value_types = size_types},
    {.id = "target", .value_name = "TARGET", .required = true},
    {.id = "rest", .value_name = "REST", .action = Action::Append, .trailing = true},
};
constexpr CommandSpec below[] = {{.name = "sub"}};
constexpr CommandSpec subjects_root{.name = "tool", .args = subjects, .subcommands = below};
constexpr auto subjects_tree = vesk::argparse::compile<subjects_root>();
constexpr vesk::argparse::TreeTables subjects_tables = subjects_tree.tables();

constexpr ArgSpec unset{};

// Every attribute is declared by a subject, so that each test below covers
// it. (Checked when run: the sanitizers make comparing the value
// descriptions' addresses no constant expression.)
TEST(Attributes, EachIsDeclaredByASubject) {
#define ATTRIBUTES_TEST_DECLARED(name, type, unset_value, kept, matcher, setter, reader)   \
  EXPECT_TRUE(std::any_of(std::begin(subjects), std::end(subjects), [](const ArgSpec& s) { \
    return declares(s.name, unset.name);                                                   \
  })) << "no subject declares " #name;
  VESK_ARGPARSE_ARG_ATTRIBUTES(ATTRIBUTES_TEST_DECLARED)
#undef ATTRIBUTES_TEST_DECLARED
}

// The subject that declares an attribute, by a test of it.
template <class Declares>
const ArgSpec& subject_declaring(Declares declares_it) {
  return *std::find_if(std::begin(subjects), std::end(subjects), declares_it);
}

template <class Got, class Want>
void expect_same(const Got& got, const Want& want, std::string_view attribute) {
  if constexpr (std::is_same_v<Want, std::span<const std::string_view>> ||
                std::is_same_v<Want, vesk::argparse::ValueTypeList>) {
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << attribute;
  } else {
    EXPECT_EQ(got, want) << attribute;
  }
}

// How the attributes `Arg` reads with accessors of its own are read back.
namespace read_by_hand {
const vesk::argparse::ValueDescription* value(Arg arg, const ArgSpec& /*declared*/) { return &arg.value(); }
bool require_equals(Arg arg, const ArgSpec& /*declared*/) { return arg.requires_equals(); }
std::uint8_t value_count_min(Arg arg, const ArgSpec& /*declared*/) {
  return static_cast<std::uint8_t>(arg.value_count_min());
}
std::uint8_t value_count_max(Arg arg, const ArgSpec& /*declared*/) {
  return static_cast<std::uint8_t>(arg.value_count_max());
}
std::vector<std::string_view> value_names(Arg arg, const ArgSpec& declared) {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < declared.value_names.size(); ++i) names.push_back(arg.value_name_at(i));
  return names;
}
std::vector<const vesk::argparse::ValueDescription*> value_types(Arg arg, const ArgSpec& declared) {
  std::vector<const vesk::argparse::ValueDescription*> types;
  for (std::size_t i = 0; i < declared.value_types.size(); ++i) types.push_back(&arg.value_at(i));
  return types;
}
}  // namespace read_by_hand

#define ATTRIBUTES_TEST_READ_Read(arg, declared, name) (arg).name()
#define ATTRIBUTES_TEST_READ_Custom(arg, declared, name) read_by_hand::name(arg, declared)

TEST(Attributes, EachComesOutOfTheCompiledTreeAsDeclared) {
  const vesk::argparse::Command root = vesk::argparse::root_of(subjects_tables);
  for (std::size_t i = 0; i < std::size(subjects); ++i) {
    const ArgSpec& declared = subjects[i];
    const Arg arg = root.args()[i];
    SCOPED_TRACE(std::string(declared.id));
#define ATTRIBUTES_TEST_ROUND_TRIP(name, type, unset_value, kept, matcher, setter, reader) \
  expect_same(ATTRIBUTES_TEST_READ_##reader(arg, declared, name), declared.name, #name);
    VESK_ARGPARSE_ARG_ATTRIBUTES(ATTRIBUTES_TEST_ROUND_TRIP)
#undef ATTRIBUTES_TEST_ROUND_TRIP
  }
}

// Whether a command whose one argument is `arg` is matched by the extended
// matcher.
bool extended_with(const ArgSpec& arg) {
  const ArgSpec args[] = {arg};
  return compiling::measure_tree(CommandSpec{.name = "t", .args = args}).extended;
}

TEST(Attributes, OnlyThoseTheExtendedMatcherHandlesChooseIt) {
  const ArgSpec plain_option{.id = "x", .value_name = "X", .long_name = "x"};
  EXPECT_FALSE(extended_with(plain_option));
#define ATTRIBUTES_TEST_MATCHER(name, type, unset_value, kept, matcher, setter, reader)                \
  {                                                                                                    \
    ArgSpec only = plain_option;                                                                       \
    only.name = subject_declaring([](const ArgSpec& s) { return declares(s.name, unset.name); }).name; \
    EXPECT_EQ(extended_with(only), MatchedBy::matcher == MatchedBy::Extended) << #name;                \
  }
  VESK_ARGPARSE_ARG_ATTRIBUTES(ATTRIBUTES_TEST_MATCHER)
#undef ATTRIBUTES_TEST_MATCHER
  EXPECT_EQ(subjects_tables.matcher, &vesk::argparse::extended_matcher);
}

constexpr ArgSpec plain_subjects[] = {
    {.id = "name",
     .value_name = "NAME",
     .long_name = "name",
     .short_name = 'n',
     .help = "Who",
     .long_help = "Who, at length",
     .default_value = "me",
     .has_default = true,
     .action = Action::Append,
     .conflicts_with = quiet_id,
     .value_names = one_word_name},
    {.id = "quiet", .long_name = "quiet", .value = &values::flag, .action = Action::SetTrue},
    {.id = "rest", .value_name = "REST", .action = Action::Append, .trailing = true},
};
constexpr CommandSpec plain_root{.name = "tool", .args = plain_subjects};
constexpr auto plain_tree = vesk::argparse::compile<plain_root>();

TEST(Attributes, ATreeOfPlainOnesGetsThePlainMatcher) {
  EXPECT_EQ(plain_tree.tables().matcher, &vesk::argparse::plain_matcher);
}

struct Sample {
  std::vector<std::string> items{};
};

// How the attributes the builder sets by hand are set, from a subject.
namespace set_by_hand {
using Field = decltype(VESK_ARG(Sample, items));
Field long_name(Field f, const ArgSpec& s) { return f.long_option(s.long_name); }
Field short_name(Field f, const ArgSpec& s) { return f.short_option(s.short_name); }
Field default_value(Field f, const ArgSpec& s) { return f.default_value(s.default_value); }
Field has_default(Field f, const ArgSpec& s) { return f.default_value(s.default_value); }
Field missing_value(Field f, const ArgSpec& s) { return f.missing_value(s.missing_value); }
Field has_missing_value(Field f, const ArgSpec& s) { return f.missing_value(s.missing_value); }
Field value_count_min(Field f, const ArgSpec& s) { return f.value_count(s.value_count_min, s.value_count_max); }
Field value_count_max(Field f, const ArgSpec& s) { return f.value_count(s.value_count_min, s.value_count_max); }
// The subject's bounds are whole numbers.
std::int64_t whole(vesk::argparse::Number n) {
  return n.negative ? -static_cast<std::int64_t>(n.magnitude) : static_cast<std::int64_t>(n.magnitude);
}
Field least(Field f, const ArgSpec& s) { return f.at_least(whole(s.least)); }
Field most(Field f, const ArgSpec& s) { return f.at_most(whole(s.most)); }
}  // namespace set_by_hand

#define ATTRIBUTES_TEST_SET_Given(field, s, name) (field).name(s.name)
#define ATTRIBUTES_TEST_SET_Switch(field, s, name) (field).name()
#define ATTRIBUTES_TEST_SET_Custom(field, s, name) set_by_hand::name(field, s)

#define ATTRIBUTES_TEST_SETTABLE_Given(...) __VA_ARGS__
#define ATTRIBUTES_TEST_SETTABLE_Switch(...) __VA_ARGS__
#define ATTRIBUTES_TEST_SETTABLE_Custom(...) __VA_ARGS__
#define ATTRIBUTES_TEST_SETTABLE_None(...)

TEST(Attributes, TheTypedBuilderSetsEachItSets) {
  const set_by_hand::Field field{};  // VESK_ARG(Sample, items)
#define ATTRIBUTES_TEST_SETTER(name, type, unset_value, kept, matcher, setter, reader)                   \
  ATTRIBUTES_TEST_SETTABLE_##setter({                                                                    \
    const ArgSpec& s = subject_declaring([](const ArgSpec& d) { return declares(d.name, unset.name); }); \
    expect_same(ATTRIBUTES_TEST_SET_##setter(field, s, name).arg_spec().name, s.name, #name);            \
  })
  VESK_ARGPARSE_ARG_ATTRIBUTES(ATTRIBUTES_TEST_SETTER)
#undef ATTRIBUTES_TEST_SETTER
}

}  // namespace
