// Checks that a compiled command tree says what its declarations say.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>

namespace test_support {

// The names of a compiled run against the declared ones, in order.
inline bool same_names(const vesk::argparse::NameList& compiled, std::span<const std::string_view> declared) {
  return std::equal(compiled.begin(), compiled.end(), declared.begin(), declared.end());
}

// Every field of `compiled` equals that of `declared`, all the way down.
inline void expect_compiled_as_declared(const vesk::argparse::CommandSpec& declared, vesk::argparse::Command compiled) {
  SCOPED_TRACE("command " + std::string(declared.name));
  EXPECT_EQ(compiled.name(), declared.name);
  EXPECT_EQ(compiled.about(), declared.about);
  EXPECT_EQ(compiled.long_about(), declared.long_about);
  EXPECT_EQ(compiled.version(), declared.version);
  EXPECT_EQ(compiled.hidden(), declared.hidden);
  EXPECT_EQ(compiled.subcommand_required(), declared.subcommand_required);
  EXPECT_EQ(compiled.arg_required_else_help(), declared.arg_required_else_help);
  EXPECT_TRUE(same_names(compiled.aliases(), declared.aliases));

  // The built-in options follow the declared arguments.
  const std::size_t builtins = declared.version.empty() ? 1 : 2;
  ASSERT_EQ(compiled.args().size(), declared.args.size() + builtins);
  EXPECT_EQ(compiled.args()[declared.args.size()].action(), vesk::argparse::Action::ShowHelp);
  EXPECT_EQ(compiled.args()[declared.args.size()].short_name(), 'h');
  if (builtins == 2) {
    EXPECT_EQ(compiled.args()[declared.args.size() + 1].long_name(), "version");
  }
  for (std::size_t i = 0; i < declared.args.size(); ++i) {
    const vesk::argparse::ArgSpec& want = declared.args[i];
    const vesk::argparse::Arg got = compiled.args()[i];
    SCOPED_TRACE("argument " + std::string(want.id));
    EXPECT_EQ(got.id(), want.id);
    EXPECT_EQ(got.value_name(), want.value_name);
    EXPECT_EQ(got.long_name(), want.long_name);
    EXPECT_EQ(got.short_name(), want.short_name);
    EXPECT_EQ(got.help(), want.help);
    EXPECT_EQ(got.long_help(), want.long_help);
    EXPECT_EQ(got.default_value(), want.default_value);
    EXPECT_EQ(got.has_default(), want.has_default);
    EXPECT_EQ(&got.value(), want.value);
    EXPECT_EQ(got.action(), want.action);
    EXPECT_EQ(got.required(), want.required);
    EXPECT_EQ(got.trailing(), want.trailing);
    EXPECT_EQ(got.is_positional(), want.is_positional());
    EXPECT_TRUE(same_names(got.conflicts_with(), want.conflicts_with));
  }

  ASSERT_EQ(compiled.groups().size(), declared.groups.size());
  for (std::size_t i = 0; i < declared.groups.size(); ++i) {
    EXPECT_EQ(compiled.groups()[i].id(), declared.groups[i].id);
    EXPECT_EQ(compiled.groups()[i].multiple(), declared.groups[i].multiple);
    EXPECT_TRUE(same_names(compiled.groups()[i].members(), declared.groups[i].members));
  }

  // `help` follows the declared subcommands.
  ASSERT_EQ(compiled.subcommands().size(), declared.subcommands.size() + (declared.has_subcommands() ? 1 : 0));
  if (declared.has_subcommands()) {
    EXPECT_TRUE(compiled.subcommands()[declared.subcommands.size()].is_help_command());
    EXPECT_EQ(compiled.subcommands()[declared.subcommands.size()].name(), "help");
  }
  for (std::size_t i = 0; i < declared.subcommands.size(); ++i)
    expect_compiled_as_declared(declared.subcommands[i], compiled.subcommands()[i]);
}

}  // namespace test_support
