// A small grammar of the engine's own, which knows nothing of vesk: the
// engine's tests match against it, and the writers of completions and
// manual pages are shown to follow it.
#pragma once

#include <string_view>

#include <vesk/argparse/model.hpp>
#include <vesk/argparse/tree.hpp>

namespace fixture {

// Only `quiet` points to this list, so the conflict between the two flags is declared on one side.
inline constexpr std::string_view verbose_id[] = {"verbose"};
inline constexpr std::string_view fetch_aliases[] = {"get"};

// `url` and `dest` have neither a long nor a short name, which makes them positionals filled in
// this order: `fetch a b` gives `a` to `url` and `b` to `dest`. The two integer options differ in
// width, so 4294967296 is one too many for `retries` but fits `limit`. A default is the text in
// `default_value` together with `has_default`.
inline constexpr vesk::argparse::ArgSpec fetch_args[] = {
    {.id = "url", .value_name = "URL", .help = "Where to fetch from", .required = true},
    {.id = "dest", .value_name = "DEST", .value = &vesk::argparse::values::path},
    {.id = "retries",
     .value_name = "RETRIES",
     .long_name = "retries",
     .help = "How often to try again",
     .default_value = "3",
     .has_default = true,
     .value = &vesk::argparse::values::integer<std::uint32_t>},
    {.id = "limit",
     .value_name = "LIMIT",
     .long_name = "limit",
     .value = &vesk::argparse::values::integer<std::uint64_t>},
    {.id = "verbose",
     .value_name = "VERBOSE",
     .long_name = "verbose",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue},
    {.id = "quiet",
     .value_name = "QUIET",
     .long_name = "quiet",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue,
     .conflicts_with = verbose_id},
    {.id = "output", .value_name = "OUTPUT", .long_name = "output", .short_name = 'o'},
};
// The appending, trailing `args` collects the words after the program, and may stay empty because
// only `program` is required.
inline constexpr vesk::argparse::ArgSpec run_args[] = {
    {.id = "program", .value_name = "PROGRAM", .required = true},
    {.id = "args", .value_name = "ARGS", .action = vesk::argparse::Action::Append, .trailing = true},
};
// Append lets `--name a --name b` keep both values where a plain option would refuse the second.
inline constexpr vesk::argparse::ArgSpec tag_args[] = {
    {.id = "name", .value_name = "NAME", .long_name = "name", .action = vesk::argparse::Action::Append},
};
// A required argument that is an option, not a positional: `push` alone is incomplete although
// nothing is missing by position.
inline constexpr vesk::argparse::ArgSpec push_args[] = {
    {.id = "remote", .value_name = "REMOTE", .long_name = "remote", .required = true},
};
inline constexpr vesk::argparse::ArgSpec remote_add_args[] = {
    {.id = "name", .value_name = "NAME", .required = true},
};
inline constexpr vesk::argparse::CommandSpec remote_commands[] = {
    {.name = "add", .about = "Add a remote", .args = remote_add_args},
    {.name = "remove", .about = "Remove a remote"},
};
inline constexpr std::string_view fetch_noise[] = {"verbose", "quiet"};
inline constexpr std::string_view fetch_sink[] = {"limit", "output"};
// Only `sink` sets `multiple` to false, so `--limit` and `--output` exclude each other through
// their group. The members of `noise` are kept apart by the `conflicts_with` of `quiet` instead,
// which gives the engine both ways of excluding.
inline constexpr vesk::argparse::GroupSpec fetch_groups[] = {{.id = "noise", .members = fetch_noise},
                                                             {.id = "sink", .multiple = false, .members = fetch_sink}};
// `remote` sets both flags for a missing subcommand: with no words after it the answer is help,
// with words that name no subcommand it is an error.
inline constexpr vesk::argparse::CommandSpec tool_commands[] = {
    {.name = "fetch", .about = "Fetch something", .aliases = fetch_aliases, .args = fetch_args, .groups = fetch_groups},
    {.name = "run", .about = "Run a program", .args = run_args},
    {.name = "secret", .about = "Never listed", .hidden = true},
    {.name = "remote",
     .about = "Manage remotes",
     .subcommands = remote_commands,
     .subcommand_required = true,
     .arg_required_else_help = true},
    {.name = "tag", .about = "Tag things", .args = tag_args},
    {.name = "push", .about = "Push", .args = push_args},
};
inline constexpr vesk::argparse::CommandSpec tool{.name = "tool",
                                                  .about = "A fixture tool",
                                                  .version = "2.0.1",
                                                  .subcommands = tool_commands,
                                                  .arg_required_else_help = true};

// The declaration is a template argument and the result is constexpr, so the whole tree is built
// at compile time and `tool` must stay a constant with static storage.
inline constexpr auto tool_tree = vesk::argparse::compile<tool>();
inline constexpr vesk::argparse::TreeTables tool_tables = tool_tree.tables();
inline constexpr vesk::argparse::Command tool_root = vesk::argparse::root_of(tool_tables);

// `tables` matched by `matcher`. A tree that declares only the common forms
// is matched by the plain matcher; the extended one matches any tree and
// must match such a tree alike, so the engine's tests run through both.
constexpr vesk::argparse::TreeTables matched_by(vesk::argparse::TreeTables tables,
                                                const vesk::argparse::MatcherEntry& matcher) {
  // The tables arrive by value, so the caller's own keep their matcher. Only the address is
  // stored, so `matcher` must outlive every use of the result; a temporary would not do.
  tables.matcher = &matcher;
  return tables;
}
inline constexpr vesk::argparse::TreeTables tool_tables_extended =
    matched_by(tool_tables, vesk::argparse::extended_matcher);
// The matcher travels in the tables, so running a test through the extended one takes nothing more
// than starting from this root.
inline constexpr vesk::argparse::Command tool_root_extended = vesk::argparse::root_of(tool_tables_extended);

}  // namespace fixture
