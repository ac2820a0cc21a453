// Checks that a compiled command tree says what its declarations say.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>

namespace test_support {

// The names of a compiled run against the declared ones, in order.
inline bool same_names(const vesk::argparse::NameList& compiled, std::span<const std::string_view> declared) {
  // With both ends given, `std::equal` compares lengths too: a missing or an extra name gives
  // false instead of a read past the shorter list.
  return std::equal(compiled.begin(), compiled.end(), declared.begin(), declared.end());
}

// Every field of `compiled` equals that of `declared`, all the way down.
inline void expect_compiled_as_declared(const vesk::argparse::CommandSpec& declared, vesk::argparse::Command compiled) {
  // Traces pile up through the recursion, so a failure deep in the tree is reported with each
  // command on the way down to it.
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
  // Fatal because the lines below index by these sizes. With three declared arguments and a
  // version, five are expected: the declared ones at 0 to 2, help at 3 and version at 4. Without a
  // version there are four. A failure leaves only this call; the caller goes on with the next
  // subcommand.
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
    // Addresses are compared: the compiled argument must refer to the very object the declaration
    // names, not to an equal one.
    EXPECT_EQ(&got.value(), want.value);
    EXPECT_EQ(got.action(), want.action);
    EXPECT_EQ(got.required(), want.required);
    EXPECT_EQ(got.trailing(), want.trailing);
    EXPECT_EQ(got.is_positional(), want.is_positional());
    EXPECT_TRUE(same_names(got.conflicts_with(), want.conflicts_with));
  }

  // The sizes must agree before the loop indexes both lists with one counter.
  ASSERT_EQ(compiled.groups().size(), declared.groups.size());
  for (std::size_t i = 0; i < declared.groups.size(); ++i) {
    EXPECT_EQ(compiled.groups()[i].id(), declared.groups[i].id);
    EXPECT_EQ(compiled.groups()[i].multiple(), declared.groups[i].multiple);
    EXPECT_TRUE(same_names(compiled.groups()[i].members(), declared.groups[i].members));
  }

  // `help` follows the declared subcommands.
  ASSERT_EQ(compiled.subcommands().size(), declared.subcommands.size() + (declared.has_subcommands() ? 1 : 0));
  // The added command sits just past the declared ones, so its index is their count. A command
  // without subcommands gets none, and the size check above then expects zero.
  if (declared.has_subcommands()) {
    EXPECT_TRUE(compiled.subcommands()[declared.subcommands.size()].is_help_command());
    EXPECT_EQ(compiled.subcommands()[declared.subcommands.size()].name(), "help");
  }
  // Only declared subcommands are descended into, since the added `help` has no declaration to be
  // compared with.
  for (std::size_t i = 0; i < declared.subcommands.size(); ++i)
    expect_compiled_as_declared(declared.subcommands[i], compiled.subcommands()[i]);
}

// The words a lookup of `names` is tried with: each name, and words a
// character off it (longer, shorter, its last or its ninth changed).
inline std::vector<std::string> near_words(const std::vector<std::string_view>& names) {
  // The empty word is tried even where there are no names at all.
  std::vector<std::string> words{""};
  for (const std::string_view name : names) {
    const std::string whole(name);
    words.push_back(whole);
    words.push_back(whole + "x");
    // An empty name has no last character to drop or change, and `size() - 1` would wrap around.
    if (whole.empty()) continue;
    words.push_back(whole.substr(0, whole.size() - 1));
    std::string last = whole;
    // The replacement depends on the character so that the word always differs: `run` gives `rux`,
    // and a name ending in `x` gets a `y`.
    last.back() = last.back() == 'x' ? 'y' : 'x';
    words.push_back(last);
    // Index 8 exists only from nine characters on. `sync-pull-async` gives `sync-pulx-async`: same
    // length, same first eight characters, same ending. For a name of exactly nine this repeats
    // the word above, which does no harm.
    if (whole.size() > 8) {
      std::string ninth = whole;
      ninth[8] = ninth[8] == 'x' ? 'y' : 'x';
      words.push_back(ninth);
    }
  }
  // A changed word may happen to be another real name. That is fine, as the expected answer comes
  // from a scan and not from how the word was made.
  return words;
}

// The tables a compiled command is looked up by find what a scan of its
// records finds, names before aliases, the first that carries the word:
// subcommands, long options, positionals, and the arguments that, not given,
// still take a value.
inline void expect_tables_as_scanned(vesk::argparse::Command cmd) {
  using vesk::argparse::Arg;
  using vesk::argparse::Command;
  std::vector<std::string_view> command_names;
  for (const Command sub : cmd.subcommands()) command_names.push_back(sub.name());
  for (const Command sub : cmd.subcommands())
    command_names.insert(command_names.end(), sub.aliases().begin(), sub.aliases().end());
  std::vector<std::string_view> long_names;
  // Runs parallel to `long_names`: the argument at an index owns the name at that index, so the
  // two must be appended to together.
  std::vector<Arg> by_long_name;
  for (const Arg arg : cmd.args())
    if (!arg.long_name().empty()) {
      long_names.push_back(arg.long_name());
      by_long_name.push_back(arg);
    }
  // A second pass, so that every long name comes before any alias. The search below takes the
  // first match, hence a word that is one argument's alias and a later argument's long name
  // belongs to the later one.
  for (const Arg arg : cmd.args())
    for (const vesk::argparse::NameList names : {arg.visible_aliases(), arg.deprecated_names()})
      for (const std::string_view name : names) {
        long_names.push_back(name);
        by_long_name.push_back(arg);
      }
  for (const std::string& word : near_words(command_names)) {
    SCOPED_TRACE("subcommand word '" + word + "'");
    // Once set it is not replaced, which makes the first match win. Aliases are looked at in a
    // loop of their own, after the names of all the subcommands.
    std::optional<Command> scanned;
    for (const Command sub : cmd.subcommands())
      if (!scanned && sub.name() == word) scanned = sub;
    for (const Command sub : cmd.subcommands())
      if (!scanned && std::find(sub.aliases().begin(), sub.aliases().end(), word) != sub.aliases().end()) scanned = sub;
    // For a word nobody carries, both sides must be empty.
    EXPECT_EQ(vesk::argparse::find_subcommand(cmd, word), scanned);
  }
  for (const std::string& word : near_words(long_names)) {
    SCOPED_TRACE("long option word '" + word + "'");
    const auto at = std::find(long_names.begin(), long_names.end(), word);
    const std::optional<Arg> scanned =
        at == long_names.end() ? std::nullopt
                               : std::optional<Arg>(by_long_name[static_cast<std::size_t>(at - long_names.begin())]);
    EXPECT_EQ(vesk::argparse::find_long_name(cmd, word), scanned);
  }
  // Counts positionals alone, while `i` counts all arguments: for an option, a positional, an
  // option and a positional, the indexes 1 and 3 are the positionals 0 and 1.
  std::size_t nth = 0;
  std::vector<std::uint32_t> stand_ins;
  for (std::size_t i = 0; i < cmd.args().size(); ++i) {
    const Arg arg = cmd.args()[i];
    if (arg.is_positional()) {
      EXPECT_EQ(vesk::argparse::nth_positional(cmd, nth), arg);
      ++nth;
    }
    // A default is not required: the actions SetTrue and Count qualify by themselves. Built-in
    // options are left out whatever they carry.
    if (!arg.is_builtin() && (arg.has_default() || arg.action() == vesk::argparse::Action::SetTrue ||
                              arg.action() == vesk::argparse::Action::Count))
      stand_ins.push_back(static_cast<std::uint32_t>(i));
  }
  // `nth` is now the number of positionals, so this asks for one past the last.
  EXPECT_FALSE(vesk::argparse::nth_positional(cmd, nth).has_value());
  const auto compiled = cmd.stand_ins();  // libc++ 14 has no std::ranges::equal
  // The order counts as well: the positions must be listed in ascending order, as the loop
  // collected them.
  EXPECT_TRUE(std::equal(compiled.begin(), compiled.end(), stand_ins.begin(), stand_ins.end()));
  // This walks the compiled subcommands, so the tables of the added `help` command are checked
  // too.
  for (const Command sub : cmd.subcommands()) expect_tables_as_scanned(sub);
}

}  // namespace test_support
