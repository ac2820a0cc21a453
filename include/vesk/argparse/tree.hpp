/// @file
/// A command tree compiled for matching: the declarations of model.hpp laid
/// out at compile time in a few flat tables that refer to each other by index,
/// and read through small handles (`Command`, `Arg`, `Group`).
///
/// Declarations are made of string views and spans, that is of pointers, and
/// a position-independent program has to relocate every pointer of its
/// constant data while it loads, writing to each page that holds one. A
/// compiled tree holds no pointer at all: it is read-only data that costs
/// nothing until a page of it is read. Only the table views (`TreeTables`),
/// the table of each argument's value description (one pointer per
/// argument, at the tree's end), the descriptions of the few arguments
/// that describe each of their words apart and, in the extras of an argument
/// that declares one, the program's function that completes its value are
/// relocated.
///
///   inline constexpr argparse::CommandSpec tool{...};
///   inline constexpr auto tool_tree = argparse::compile<tool>();
///   inline constexpr argparse::TreeTables tool_tables = tool_tree.tables();
///   argparse::parse(argparse::root_of(tool_tables), words);
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <vesk/argparse/attributes.hpp>
#include <vesk/argparse/builtins.hpp>
#include <vesk/argparse/model.hpp>
#include <vesk/argparse/validate.hpp>

namespace vesk::argparse {

/// @cond INTERNAL
/// Where a text lies in the character table.
struct TextSlot {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

/// A run of consecutive entries of one table.
struct Run {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

/// How a compiled tree keeps an attribute declared as `Type`: a text as its
/// slot, a list of names as their run, anything else as it is.
template <class Type>
struct KeptAs {
  using type = Type;
};
template <>
struct KeptAs<std::string_view> {
  using type = TextSlot;
};
template <>
struct KeptAs<std::span<const std::string_view>> {
  using type = Run;
};
template <class Type>
using Kept = typename KeptAs<Type>::type;

/// What every argument keeps: the attributes kept `Common`.
struct ArgRecord {
#define VESK_ARGPARSE_COMMON_MEMBER(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_COMMON_##kept(Kept<type> name = unset;)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_COMMON_MEMBER)
#undef VESK_ARGPARSE_COMMON_MEMBER
  std::uint16_t extras = UINT16_MAX;  ///< in the extras table; `no_extras` for most arguments
};

/// `ArgRecord::extras` of an argument that declares none.
inline constexpr std::uint16_t no_extras = UINT16_MAX;

/// What few arguments declare, kept apart so that the records of the others
/// stay small: a tree that declares none of it holds none. The attributes
/// kept `Extras`, unset as declared where an argument has none.
struct ArgExtras {
#define VESK_ARGPARSE_EXTRAS_MEMBER(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_EXTRAS_##kept(Kept<type> name = unset;)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_EXTRAS_MEMBER)
#undef VESK_ARGPARSE_EXTRAS_MEMBER
};

/// The extras of an argument that declares none.
inline constexpr ArgExtras no_arg_extras{};

struct GroupRecord {
  TextSlot id;
  Run members;  ///< in the name table
  bool multiple = true;
  bool required = false;
};
/// @endcond

/// Two arguments of one command that may not be given together, by their
/// positions among the command's arguments: one conflicts with the other, or
/// both belong to `group` (`no_group` for a conflict), which allows one member.
struct Exclusion {
  static constexpr std::uint32_t no_group = UINT32_MAX;  ///< `group` of a conflict
  std::uint32_t arg = 0;                                 ///< the argument refused
  std::uint32_t other = 0;                               ///< the argument given before it
  std::uint32_t group = no_group;                        ///< the group of the pair, or `no_group`
};

/// @cond INTERNAL
/// A slot of a command's table of its subcommands' names or of its options'
/// long names: a hash table, open to the next slot, keyed by a name's first
/// eight characters and its size, so that a word is found by comparing
/// numbers, and its characters only past the eighth.
struct NameEntry {
  static constexpr std::uint32_t empty = UINT32_MAX;  ///< `target` of a slot that holds no name
  std::uint64_t key = 0;                              ///< `name_key` of the name
  TextSlot name;                                      ///< the name's characters
  std::uint32_t target = empty;  ///< the subcommand or argument it names, by position in its command's run
};

/// The first eight characters of `name`, the first in the highest byte and
/// 0 past its end.
[[nodiscard]] constexpr std::uint64_t name_key(std::string_view name) {
  const std::size_t size = std::min<std::size_t>(name.size(), 8);
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < size; ++i) key = key << 8U | static_cast<unsigned char>(name[i]);
  return size == 0 ? 0 : key << (8 * (8 - size));
}

/// The slot a name of key `key` and `size` characters is looked for from,
/// in a table of `slots` slots (a power of two).
[[nodiscard]] constexpr std::size_t first_slot(std::uint64_t key, std::size_t size, std::size_t slots) {
  return static_cast<std::size_t>(((key ^ size) * 0x9E3779B97F4A7C15U) >> 40U) & (slots - 1);
}

/// The slots a table of `names` names takes: a power of two with an empty
/// slot at least, which a word not in it meets.
[[nodiscard]] constexpr std::size_t slots_for(std::size_t names) {
  if (names == 0) return 0;
  std::size_t slots = 1;
  while (slots < names + 1) slots *= 2;
  return slots;
}

struct CommandRecord {
  TextSlot name, about, long_about, version;
  Run aliases;                       ///< in the name table: the hidden ones, the visible ones, then the deprecated ones
  std::uint8_t visible_aliases = 0;  ///< how many of `aliases`
  std::uint8_t deprecated_names = 0;  ///< how many of `aliases`, last
  Run args, groups, subcommands, exclusions;
  Run subcommand_names;  ///< in the lookup table: the names and aliases of the subcommands
  Run long_names;        ///< in the lookup table: the long names and aliases of the arguments
  Run positionals;       ///< in the table of places: where among the arguments each positional is
  Run stand_ins;         ///< in the table of places: the declared arguments that, not given, take a value still
  // What finishing the command has to look at, known when the tree compiles.
  std::uint32_t declared_args = 0;  ///< the arguments declared, before the built-in options
  bool any_required = false;        ///< an argument is required
  bool any_env = false;             ///< an argument falls back on a variable
  bool any_global = false;          ///< an option is global
  bool any_requirement = false;     ///< a group is required, or an argument requires others
  bool hidden = false;
  bool subcommand_required = false;
  bool arg_required_else_help = false;
  bool is_help_command = false;
  bool response_files = false;
};
/// @endcond

/// @cond INTERNAL
struct MatcherEntry;
/// @endcond

/// Views of a compiled tree's tables; the root is the first command.
struct TreeTables {
  std::span<const char> chars;                      ///< every text, one after another
  std::span<const TextSlot> names;                  ///< aliases, conflicts and group members
  std::span<const ArgRecord> args;                  ///< every command's arguments, a run each
  std::span<const GroupRecord> groups;              ///< every command's groups, a run each
  std::span<const CommandRecord> commands;          ///< the root, then the subcommands
  std::span<const Exclusion> exclusions;            ///< every command's excluded pairs, a run each
  std::span<const ValueDescription* const> values;  ///< per argument, in the order of `args`
  std::span<const ArgExtras> extras;                ///< what few arguments declare beyond the rest
  std::span<const NameEntry> lookup;                ///< every command's names to look words up by, a run each
  std::span<const std::uint32_t> places;            ///< runs of positions among a command's arguments
  const MatcherEntry* matcher = nullptr;            ///< what matches words against the tree
  ResponseFileLimits response_file_limits{};        ///< the root's

  /// The text at `slot`.
  [[nodiscard]] constexpr std::string_view text(TextSlot slot) const { return {chars.data() + slot.offset, slot.size}; }
};

/// @cond INTERNAL
/// The records of `run` in `table`.
template <class Record>
constexpr std::span<const Record> slice(std::span<const Record> table, Run run) {
  return table.subspan(run.first, run.count);
}
/// @endcond

/// A run of records of one table, iterated by value as what `Read` makes of
/// each: a handle, or a text.
template <class Record, class Read>
class TableRun {
 public:
  /// What an entry is read as.
  using value_type = decltype(Read{}(std::declval<const TreeTables&>(), std::declval<const Record&>()));

  /// @cond INTERNAL
  class iterator {
   public:
    using value_type = TableRun::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    using iterator_category = std::forward_iterator_tag;

    constexpr iterator() = default;
    constexpr iterator(const TreeTables* tables, const Record* record) : tables_(tables), record_(record) {}
    constexpr value_type operator*() const { return Read{}(*tables_, *record_); }
    constexpr iterator& operator++() {
      ++record_;
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator before = *this;
      ++record_;
      return before;
    }
    friend constexpr bool operator==(const iterator& a, const iterator& b) { return a.record_ == b.record_; }

   private:
    const TreeTables* tables_ = nullptr;
    const Record* record_ = nullptr;
  };
  /// @endcond

  /// Views `records` of `tables`.
  constexpr TableRun(const TreeTables& tables, std::span<const Record> records) : tables_(&tables), records_(records) {}

  /// How many there are.
  [[nodiscard]] constexpr std::size_t size() const { return records_.size(); }
  /// Whether there are none.
  [[nodiscard]] constexpr bool empty() const { return records_.empty(); }
  /// The `i`th, from 0.
  constexpr value_type operator[](std::size_t i) const { return Read{}(*tables_, records_[i]); }
  /// The first.
  [[nodiscard]] constexpr iterator begin() const { return {tables_, records_.data()}; }
  /// Past the last.
  [[nodiscard]] constexpr iterator end() const { return {tables_, records_.data() + records_.size()}; }
  /// The position in this run of a handle taken from it.
  [[nodiscard]] constexpr std::size_t index_of(const value_type& handle) const {
    return static_cast<std::size_t>(&handle.record() - records_.data());
  }

 private:
  const TreeTables* tables_;
  std::span<const Record> records_;
};

/// @cond INTERNAL
struct ReadText {
  constexpr std::string_view operator()(const TreeTables& tables, const TextSlot& slot) const {
    return tables.text(slot);
  }
};

template <class Handle>
struct ReadHandle {
  template <class Record>
  constexpr Handle operator()(const TreeTables& tables, const Record& record) const {
    return Handle(tables, record);
  }
};

/// @endcond
/// A run of names, iterated as texts: aliases, conflicts or a group's members.
using NameList = TableRun<TextSlot, ReadText>;

/// @cond INTERNAL
/// What `Arg` reads an attribute declared as `Type` as: a list of names as a
/// `NameList`, anything else as declared.
template <class Type>
struct ReadAs {
  using type = Type;
};
template <>
struct ReadAs<std::span<const std::string_view>> {
  using type = NameList;
};
template <class Type>
using AsRead = typename ReadAs<Type>::type;

/// The record that keeps the attributes kept `Where`.
template <ArgKept Where>
using KeptRecord = std::conditional_t<Where == ArgKept::Common, ArgRecord, ArgExtras>;
/// @endcond

/// An argument of a compiled tree: an option, a flag or a positional.
class Arg {
 public:
  /// A handle to `record` of `tables`, which must outlive it.
  constexpr Arg(const TreeTables& tables, const ArgRecord& record) : tables_(&tables), record_(&record) {}
  Arg(const TreeTables&& tables, const ArgRecord& record) = delete;

  /// @cond INTERNAL
  // `name()` for each attribute read as it is declared: a text, a list of
  // names or a value.
#define VESK_ARGPARSE_ACCESSOR(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_READ_##reader([[nodiscard]] constexpr AsRead<type> name()        \
                                  const { return read(kept_in<ArgKept::kept>().name); })
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_ACCESSOR)
#undef VESK_ARGPARSE_ACCESSOR
  /// @endcond

  /// Whether it has a short name.
  [[nodiscard]] constexpr bool has_short_name() const { return record_->short_name != 0; }
  /// What a value of this argument is: how a word is checked, the possible
  /// values, what completion offers.
  [[nodiscard]] constexpr const ValueDescription& value() const {
    return *tables_->values[static_cast<std::size_t>(record_ - tables_->args.data())];
  }
  /// What word `i` (from 0) of one occurrence is: its own description where
  /// the argument gives each word one, else `value()`.
  [[nodiscard]] constexpr const ValueDescription& value_at(std::size_t i) const {
    if (record_->extras == no_extras) return value();
    const std::span<const ValueDescription* const> types = extras().value_types;
    return i < types.size() ? *types[i] : value();
  }
  /// Whether its words differ in what they are, each described apart.
  [[nodiscard]] constexpr bool describes_each_value() const { return !extras().value_types.empty(); }
  /// Whether it is named by position rather than by a name.
  [[nodiscard]] constexpr bool is_positional() const { return record_->long_name.size == 0 && short_name() == 0; }
  /// Whether it takes no value: its presence is the value.
  [[nodiscard]] constexpr bool is_flag() const { return value().flag; }
  /// Whether giving it again adds a value rather than being refused.
  [[nodiscard]] constexpr bool may_repeat() const {
    return action() == Action::Append || action() == Action::Count || negatable();
  }
  /// Whether its value comes only after `=`.
  [[nodiscard]] constexpr bool requires_equals() const { return extras().require_equals; }
  /// How many words one occurrence takes at least: 1 but for option lists
  /// that declare more.
  [[nodiscard]] constexpr std::size_t value_count_min() const { return extras().value_count_min; }
  /// How many words one occurrence takes at most.
  [[nodiscard]] constexpr std::size_t value_count_max() const { return extras().value_count_max; }
  /// Whether one occurrence takes other than exactly one word.
  [[nodiscard]] constexpr bool takes_several_values() const { return value_count_max() > 1; }
  /// The name of word `i` (from 0) of one occurrence, in help.
  [[nodiscard]] constexpr std::string_view value_name_at(std::size_t i) const {
    const NameList names = read(extras().value_names);
    return i < names.size() ? names[i] : value_name();
  }
  /// `-h`/`--help` or `-V`/`--version`, which every command has without declaring.
  [[nodiscard]] constexpr bool is_builtin() const {
    return action() == Action::ShowHelp || action() == Action::ShowVersion;
  }

  /// @cond INTERNAL
  [[nodiscard]] constexpr const ArgRecord& record() const { return *record_; }
  /// The tables it is of.
  [[nodiscard]] constexpr const TreeTables& tables() const { return *tables_; }
  /// What it declares beyond the rest; all unset for most arguments.
  [[nodiscard]] constexpr const ArgExtras& extras() const {
    return record_->extras == no_extras ? no_arg_extras : tables_->extras[record_->extras];
  }
  friend constexpr bool operator==(const Arg& a, const Arg& b) { return a.record_ == b.record_; }
  /// @endcond

 private:
  // The record that keeps the attributes kept `Where`.
  template <ArgKept Where>
  [[nodiscard]] constexpr const KeptRecord<Where>& kept_in() const {
    static_assert(Where != ArgKept::Values, "the table of values is read by value()");
    if constexpr (Where == ArgKept::Common) {
      return *record_;
    } else {
      return extras();
    }
  }
  [[nodiscard]] constexpr std::string_view read(TextSlot slot) const { return tables_->text(slot); }
  [[nodiscard]] constexpr NameList read(Run run) const { return {*tables_, slice(tables_->names, run)}; }
  template <class Value>
  [[nodiscard]] static constexpr Value read(Value value) {
    return value;
  }

  const TreeTables* tables_;
  const ArgRecord* record_;
};

/// A group of arguments of one command, at most one of which may be given where it allows one.
class Group {
 public:
  /// A handle to `record` of `tables`, which must outlive it.
  constexpr Group(const TreeTables& tables, const GroupRecord& record) : tables_(&tables), record_(&record) {}
  Group(const TreeTables&& tables, const GroupRecord& record) = delete;

  /// The group's identifier.
  [[nodiscard]] constexpr std::string_view id() const { return tables_->text(record_->id); }
  /// Whether more than one member may be given.
  [[nodiscard]] constexpr bool multiple() const { return record_->multiple; }
  /// Whether one of its members must be given.
  [[nodiscard]] constexpr bool required() const { return record_->required; }
  /// The identifiers of its members.
  [[nodiscard]] constexpr NameList members() const { return {*tables_, slice(tables_->names, record_->members)}; }
  /// @cond INTERNAL
  [[nodiscard]] constexpr const GroupRecord& record() const { return *record_; }
  /// @endcond

 private:
  const TreeTables* tables_;
  const GroupRecord* record_;
};

class Command;
/// A command's arguments, in declaration order.
using ArgList = TableRun<ArgRecord, ReadHandle<Arg>>;
/// A command's groups.
using GroupList = TableRun<GroupRecord, ReadHandle<Group>>;
/// A command's subcommands, in declaration order.
using CommandList = TableRun<CommandRecord, ReadHandle<Command>>;

/// A command of a compiled tree: the root or a subcommand.
class Command {
 public:
  /// A handle to `record` of `tables`, which must outlive it.
  constexpr Command(const TreeTables& tables, const CommandRecord& record) : tables_(&tables), record_(&record) {}
  Command(const TreeTables&& tables, const CommandRecord& record) = delete;

  /// The name it is called by.
  [[nodiscard]] constexpr std::string_view name() const { return tables_->text(record_->name); }
  /// Its help, a line.
  [[nodiscard]] constexpr std::string_view about() const { return tables_->text(record_->about); }
  /// Its longer help, for `--help`; empty for none.
  [[nodiscard]] constexpr std::string_view long_about() const { return tables_->text(record_->long_about); }
  /// Empty: no `-V`/`--version` on this command.
  [[nodiscard]] constexpr std::string_view version() const { return tables_->text(record_->version); }
  /// Whether help, completion and the manual page leave it out (it still parses).
  [[nodiscard]] constexpr bool hidden() const { return record_->hidden; }
  /// Its other names, all accepted: hidden ones, visible ones, then
  /// deprecated ones.
  [[nodiscard]] constexpr NameList aliases() const { return {*tables_, slice(tables_->names, record_->aliases)}; }
  /// Its other names that are listed beside its name.
  [[nodiscard]] constexpr NameList visible_aliases() const {
    const Run all = record_->aliases;
    const Run visible{all.first + all.count - record_->deprecated_names - record_->visible_aliases,
                      record_->visible_aliases};
    return {*tables_, slice(tables_->names, visible)};
  }
  /// Its old names, taken with a warning.
  [[nodiscard]] constexpr NameList deprecated_names() const {
    const Run all = record_->aliases;
    return {*tables_,
            slice(tables_->names, Run{all.first + all.count - record_->deprecated_names, record_->deprecated_names})};
  }
  /// Its arguments, in declaration order.
  [[nodiscard]] constexpr ArgList args() const { return {*tables_, slice(tables_->args, record_->args)}; }
  /// Its groups.
  [[nodiscard]] constexpr GroupList groups() const { return {*tables_, slice(tables_->groups, record_->groups)}; }
  /// Its subcommands, in declaration order.
  [[nodiscard]] constexpr CommandList subcommands() const {
    return {*tables_, slice(tables_->commands, record_->subcommands)};
  }
  /// Whether a line that stops at it is refused.
  [[nodiscard]] constexpr bool subcommand_required() const { return record_->subcommand_required; }
  /// Whether a line that names nothing after it shows its help, as an error.
  [[nodiscard]] constexpr bool arg_required_else_help() const { return record_->arg_required_else_help; }
  /// Whether it has subcommands.
  [[nodiscard]] constexpr bool has_subcommands() const { return record_->subcommands.count != 0; }
  /// The built-in `help` subcommand, last among its parent's subcommands.
  [[nodiscard]] constexpr bool is_help_command() const { return record_->is_help_command; }
  /// Whether `@NAME` words stand for the words of file NAME (the root's).
  [[nodiscard]] constexpr bool response_files() const { return record_->response_files; }
  /// What the argument files of one command line may add (the tree's).
  [[nodiscard]] constexpr const ResponseFileLimits& response_file_limits() const {
    return tables_->response_file_limits;
  }
  /// The pairs of this command's arguments that may not be given together,
  /// conflicts first, in declaration order, then the pairs of each group.
  [[nodiscard]] constexpr std::span<const Exclusion> exclusions() const {
    return slice(tables_->exclusions, record_->exclusions);
  }

  /// The positions among its arguments of those declared that, not given,
  /// still take a value: a default, a flag's false, a count's 0.
  [[nodiscard]] constexpr std::span<const std::uint32_t> stand_ins() const {
    return slice(tables_->places, record_->stand_ins);
  }

  /// Whether `word` is its name or one of its aliases.
  [[nodiscard]] constexpr bool answers_to(std::string_view word) const {
    if (word == name()) return true;
    for (std::string_view alias : aliases())
      if (word == alias) return true;
    return false;
  }

  /// @cond INTERNAL
  [[nodiscard]] constexpr const CommandRecord& record() const { return *record_; }
  /// The tables it is read from.
  [[nodiscard]] constexpr const TreeTables& tables() const { return *tables_; }
  /// Same command: same record.
  friend constexpr bool operator==(const Command& a, const Command& b) { return a.record_ == b.record_; }
  /// @endcond

 private:
  const TreeTables* tables_;
  const CommandRecord* record_;
};

/// @cond INTERNAL
class MatchSink;
class Environment;
class Error;
struct Cursor;

/// The matcher a compiled tree is matched with (parser.cpp): the plain one,
/// or the one for every form a tree may declare. A tree refers to the one it
/// needs alone, so that a program whose tree declares none of the rarer
/// forms links none of their code.
struct MatcherEntry {
  std::optional<Error> (*match)(Command root, std::span<const std::string_view> args, MatchSink& sink,
                                const Environment& env, std::vector<std::string>* warnings);
  std::optional<Error> (*walk)(Command root, std::span<const std::string_view> words, Cursor& cursor, MatchSink& sink);
};
extern const MatcherEntry plain_matcher;
extern const MatcherEntry extended_matcher;
/// @endcond

/// Handles refer to the tables they are made from, so those must outlive
/// them: a handle to temporary tables does not compile.
[[nodiscard]] constexpr Command root_of(const TreeTables& tables) { return {tables, tables.commands[0]}; }
Command root_of(const TreeTables&& tables) = delete;

/// The subcommands of a command that people are shown: in help, the manual
/// page, an error's list of subcommands, suggestions and completion. Hidden
/// commands parse like the others and are never shown; this is the one place
/// that says so.
class ShownSubcommands {
 public:
  /// @cond INTERNAL
  class iterator {
   public:
    using value_type = Command;
    using difference_type = std::ptrdiff_t;
    using reference = Command;
    using iterator_category = std::forward_iterator_tag;

    constexpr iterator() = default;
    constexpr iterator(CommandList::iterator at, CommandList::iterator end) : at_(at), end_(end) { skip_hidden(); }
    constexpr Command operator*() const { return *at_; }
    constexpr iterator& operator++() {
      ++at_;
      skip_hidden();
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend constexpr bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    constexpr void skip_hidden() {
      while (at_ != end_ && (*at_).hidden()) ++at_;
    }
    CommandList::iterator at_;
    CommandList::iterator end_;
  };
  /// @endcond

  /// The subcommands of `cmd` that are shown.
  constexpr explicit ShownSubcommands(Command cmd) : all_(cmd.subcommands()) {}
  /// The first shown.
  [[nodiscard]] constexpr iterator begin() const { return {all_.begin(), all_.end()}; }
  /// Past the last.
  [[nodiscard]] constexpr iterator end() const { return {all_.end(), all_.end()}; }

 private:
  CommandList all_;
};

/// The subcommands of `cmd` that people are shown.
[[nodiscard]] constexpr ShownSubcommands shown_subcommands(Command cmd) { return ShownSubcommands(cmd); }

/// The argument of `cmd` with identifier `id`, if any.
[[nodiscard]] constexpr std::optional<Arg> find_arg(Command cmd, std::string_view id) {
  for (Arg arg : cmd.args())
    if (arg.id() == id) return arg;
  return std::nullopt;
}

/// The `n`th positional of `cmd` (from 0), if it has that many.
[[nodiscard]] constexpr std::optional<Arg> nth_positional(Command cmd, std::size_t n) {
  const Run positionals = cmd.record().positionals;
  if (n >= positionals.count) return std::nullopt;
  return cmd.args()[cmd.tables().places[positionals.first + n]];
}

/// @cond INTERNAL
/// The target of the first name of the table `names` (in the lookup table)
/// that is `word`, if any.
[[nodiscard]] constexpr std::optional<std::uint32_t> look_up(const TreeTables& tables, Run names,
                                                             std::string_view word) {
  if (names.count == 0) return std::nullopt;
  const std::span<const NameEntry> slots = slice(tables.lookup, names);
  const std::uint64_t key = name_key(word);
  std::size_t at = first_slot(key, word.size(), slots.size());
  // Equal keys and sizes are equal names up to eight characters.
  for (std::size_t probes = 0; probes < slots.size(); ++probes, at = (at + 1) & (slots.size() - 1)) {
    const NameEntry& entry = slots[at];
    if (entry.target == NameEntry::empty) break;
    if (entry.key == key && entry.name.size == word.size() &&
        (word.size() <= 8 || tables.text(entry.name).substr(8) == word.substr(8)))
      return entry.target;
  }
  return std::nullopt;
}
/// @endcond

/// Whether `word` is an option (or a cluster of short ones) rather than a
/// value; a dash-led word is still a value where `value_of` takes it as one.
[[nodiscard]] constexpr bool looks_like_option(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

/// The subcommand of `cmd` that answers to `word` (its name or an alias).
/// Names are looked through first, aliases after: no alias is another
/// command's name (validate.hpp), and aliases are rare.
[[nodiscard]] constexpr std::optional<Command> find_subcommand(Command cmd, std::string_view word) {
  const std::optional<std::uint32_t> at = look_up(cmd.tables(), cmd.record().subcommand_names, word);
  if (!at) return std::nullopt;
  return cmd.subcommands()[*at];
}

/// The argument of `cmd` called `--name`: by its long name or, where none
/// has it, by another of its long names (an alias, an old name).
[[nodiscard]] constexpr std::optional<Arg> find_long_name(Command cmd, std::string_view name) {
  const std::optional<std::uint32_t> at = look_up(cmd.tables(), cmd.record().long_names, name);
  if (!at) return std::nullopt;
  return cmd.args()[*at];
}

/// The tables of a compiled tree, sized for it.
template <std::size_t Chars, std::size_t Names, std::size_t Args, std::size_t Groups, std::size_t Commands,
          std::size_t Exclusions, std::size_t Extras, std::size_t Lookup, std::size_t Places>
struct CompiledTree {
  /// @cond INTERNAL
  std::array<char, Chars> chars{};
  std::array<TextSlot, Names> names{};
  std::array<ArgRecord, Args> args{};
  std::array<GroupRecord, Groups> groups{};
  std::array<CommandRecord, Commands> commands{};
  std::array<Exclusion, Exclusions> exclusions{};
  std::array<NameEntry, Lookup> lookup{};
  std::array<std::uint32_t, Places> places{};
  // What holds pointers, relocated while the program loads, comes last.
  std::array<const ValueDescription*, Args> values{};
  std::array<ArgExtras, Extras> extras{};
  const MatcherEntry* matcher = &extended_matcher;
  ResponseFileLimits response_file_limits{};
  /// @endcond

  /// Views of the tables, which must outlive them: not of a temporary tree.
  [[nodiscard]] constexpr TreeTables tables() const& {
    return {chars,  names,  args,   groups, commands, exclusions,
            values, extras, lookup, places, matcher,  response_file_limits};
  }
  TreeTables tables() const&& = delete;
};

namespace compiling {

struct TreeSize {
  std::size_t chars = 0, names = 0, args = 0, groups = 0, commands = 0, exclusions = 0, extras = 0;
  std::size_t lookup = 0;  ///< entries of the lookup table
  std::size_t places = 0;  ///< entries of the table of places
  bool extended = false;   ///< declares forms the plain matcher does not match
};

constexpr std::size_t total_size(std::span<const std::string_view> texts) {
  std::size_t size = 0;
  for (std::string_view text : texts) size += text.size();
  return size;
}

/// An argument that declares nothing.
inline constexpr ArgSpec unset_arg{};

/// What the character and the name tables hold of one attribute: a text's
/// characters, a list's names and theirs, nothing of a value kept as it is.
constexpr std::size_t chars_of(std::string_view text) { return text.size(); }
constexpr std::size_t chars_of(std::span<const std::string_view> names) { return total_size(names); }
template <class Value>
constexpr std::size_t chars_of(const Value& /*kept as it is*/) {
  return 0;
}
constexpr std::size_t names_of(std::span<const std::string_view> names) { return names.size(); }
template <class Value>
constexpr std::size_t names_of(const Value& /*not a list of names*/) {
  return 0;
}

/// Whether `arg` declares an attribute kept in the extras.
constexpr bool has_extras(const ArgSpec& arg) {
  bool any = false;
#define VESK_ARGPARSE_DECLARES_EXTRA_EACH(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_EXTRAS_##kept(any = any || declares(arg.name, unset_arg.name);)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_DECLARES_EXTRA_EACH)
#undef VESK_ARGPARSE_DECLARES_EXTRA_EACH
  return any;
}

/// Whether `arg` declares an attribute that only the extended matcher handles.
constexpr bool needs_extended_matcher(const ArgSpec& arg) {
  bool any = false;
#define VESK_ARGPARSE_DECLARES_EXTENDED_EACH(name, type, unset, kept, matcher, setter, reader) \
  any = any || (MatchedBy::matcher == MatchedBy::Extended && declares(arg.name, unset_arg.name));
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_DECLARES_EXTENDED_EACH)
#undef VESK_ARGPARSE_DECLARES_EXTENDED_EACH
  return any;
}

/// The characters of `arg`'s texts and names.
constexpr std::size_t arg_chars(const ArgSpec& arg) {
  std::size_t chars = 0;
#define VESK_ARGPARSE_CHARS_EACH(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_RECORDS_##kept(chars += chars_of(arg.name);)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_CHARS_EACH)
#undef VESK_ARGPARSE_CHARS_EACH
  return chars;
}

/// The entries of `arg`'s lists of names.
constexpr std::size_t arg_names(const ArgSpec& arg) {
  std::size_t names = 0;
#define VESK_ARGPARSE_NAMES_EACH(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_RECORDS_##kept(names += names_of(arg.name);)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_NAMES_EACH)
#undef VESK_ARGPARSE_NAMES_EACH
  return names;
}

/// The table of values holds one attribute, the value description, which
/// `Filler::place` puts there.
static_assert([] {
  std::size_t in_values = 0;
#define VESK_ARGPARSE_IN_VALUES_EACH(name, type, unset, kept, matcher, setter, reader) \
  in_values += ArgKept::kept == ArgKept::Values ? 1 : 0;
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_IN_VALUES_EACH)
#undef VESK_ARGPARSE_IN_VALUES_EACH
  return in_values == 1;
}());

/// The built-in options a command gets: `-h`/`--help`, and `-V`/`--version` when it
/// has a version; the `help` subcommand gets none.
constexpr std::size_t builtin_option_count(const CommandSpec& cmd) {
  if (cmd.is_help_command) return 0;
  return cmd.version.empty() ? 1 : 2;
}

/// The pairs a group that allows one member excludes.
constexpr std::size_t pair_count(const GroupSpec& group) {
  return group.multiple ? 0 : group.members.size() * (group.members.size() - 1) / 2;
}

/// The long names `--NAME` finds `arg` by.
constexpr std::size_t long_names_of(const ArgSpec& arg) {
  return (arg.long_name.empty() ? 0 : 1) + arg.visible_aliases.size() + arg.deprecated_names.size();
}

/// The slots of `cmd`'s own tables of long names and of subcommands' names.
constexpr std::size_t own_lookup_slots(const CommandSpec& cmd) {
  std::size_t long_names = 0;
  for (const ArgSpec& arg : cmd.args) long_names += long_names_of(arg);
  if (!cmd.is_help_command) long_names += long_names_of(builtins::help_option);
  if (!cmd.is_help_command && !cmd.version.empty()) long_names += long_names_of(builtins::version_option);
  std::size_t names = cmd.has_subcommands() ? 1 : 0;  // `help`
  for (const CommandSpec& sub : cmd.subcommands)
    names += 1 + sub.aliases.size() + sub.visible_aliases.size() + sub.deprecated_names.size();
  return slots_for(long_names) + slots_for(names);
}

/// The slots of `cmd`'s tables and, for its `help`, of that command's. Not
/// recursive: clang 14 may evaluate both arms of the condition, which for a
/// call of this function on `help` would never end.
constexpr std::size_t lookup_slots(const CommandSpec& cmd) {
  return own_lookup_slots(cmd) + (cmd.has_subcommands() ? own_lookup_slots(builtins::help_command) : 0);
}

/// Whether `arg` is named by position: it has no name.
constexpr bool is_positional(const ArgSpec& arg) { return arg.long_name.empty() && arg.short_name == 0; }

/// Whether `arg`, not given, still takes a value: its default, a flag's
/// false, a count's 0.
constexpr bool has_stand_in(const ArgSpec& arg) {
  return arg.has_default || arg.action == Action::SetTrue || arg.action == Action::Count;
}

/// The entries of `cmd`'s runs in the table of places.
constexpr std::size_t places_of(const CommandSpec& cmd) {
  return static_cast<std::size_t>(std::count_if(cmd.args.begin(), cmd.args.end(), is_positional) +
                                  std::count_if(cmd.args.begin(), cmd.args.end(), has_stand_in));
}

constexpr void measure(const CommandSpec& cmd, TreeSize& size) {
  size.commands += 1;
  size.places += places_of(cmd) + (cmd.has_subcommands() ? places_of(builtins::help_command) : 0);
  size.args += builtin_option_count(cmd);
  size.lookup += lookup_slots(cmd);
  if (cmd.has_subcommands()) {  // its `help`, whose texts are counted once
    size.commands += 1;
    size.args += builtins::help_command.args.size();
  }
  size.chars += cmd.name.size() + cmd.about.size() + cmd.long_about.size() + cmd.version.size();
  size.names += cmd.aliases.size() + cmd.visible_aliases.size() + cmd.deprecated_names.size();
  if (!cmd.visible_aliases.empty() || !cmd.deprecated_names.empty()) size.extended = true;
  size.chars += total_size(cmd.aliases) + total_size(cmd.visible_aliases) + total_size(cmd.deprecated_names);
  for (const ArgSpec& arg : cmd.args) {
    size.args += 1;
    size.chars += arg_chars(arg);
    size.names += arg_names(arg);
    size.exclusions += arg.conflicts_with.size();
    size.extras += has_extras(arg) ? 1U : 0U;
    if (needs_extended_matcher(arg)) size.extended = true;
  }
  for (const GroupSpec& group : cmd.groups) {
    size.groups += 1;
    size.chars += group.id.size();
    size.names += group.members.size();
    size.chars += total_size(group.members);
    size.exclusions += pair_count(group);
    if (group.required) size.extended = true;
  }
  for (const CommandSpec& sub : cmd.subcommands) measure(sub, size);
}

constexpr TreeSize measure_tree(const CommandSpec& root) {
  TreeSize size;
  measure(root, size);
  // The texts of the built-ins are laid out once, whatever uses them.
  size.chars += arg_chars(builtins::help_option) + arg_chars(builtins::version_option) +
                builtins::help_command.name.size() + builtins::help_command.about.size();
  for (const ArgSpec& arg : builtins::help_command.args) size.chars += arg_chars(arg);
  return size;
}

template <class Tree>
class Filler {
 public:
  constexpr explicit Filler(Tree& tree) : tree_(tree) {}

  /// Commands go in breadth-first order, so that the subcommands of each
  /// command are consecutive; each command's arguments and groups likewise.
  /// A command's built-in options follow its declared arguments, and its
  /// `help` follows its declared subcommands.
  constexpr void fill(const CommandSpec& root) {
    // The built-ins' texts are laid out once, and their records shared.
    const ArgRecord help_option = arg_record(builtins::help_option);
    const ArgRecord version_option = arg_record(builtins::version_option);
    const CommandRecord help_command = command_record(builtins::help_command);
    std::array<ArgRecord, builtins::help_command_args.size()> help_command_args{};
    for (std::size_t i = 0; i < help_command_args.size(); ++i)
      help_command_args[i] = arg_record(builtins::help_command_args[i]);

    // (Which places hold a `help` is kept apart: comparing a pointer with
    // null is not a constant expression under the sanitizers.)
    std::array<const CommandSpec*, std::tuple_size_v<decltype(tree_.commands)>> in_order{};
    std::array<bool, std::tuple_size_v<decltype(tree_.commands)>> is_help{};
    in_order[0] = &root;
    std::size_t placed = 1;
    for (std::size_t at = 0; at < placed; ++at) {
      CommandRecord& record = tree_.commands[at];
      if (is_help[at]) {
        record = help_command;
        record.args = Run{count(args_), count(builtins::help_command_args.size())};
        record.declared_args = count(builtins::help_command_args.size());
        for (std::size_t i = 0; i < help_command_args.size(); ++i)
          place(help_command_args[i], builtins::help_command_args[i]);
        continue;
      }
      const CommandSpec& declared = *in_order[at];
      record = command_record(declared);
      record.args = Run{count(args_), count(declared.args.size() + builtin_option_count(declared))};
      record.declared_args = count(declared.args.size());
      for (const ArgSpec& arg : declared.args) place(arg_record(arg), arg);
      place(help_option, builtins::help_option);
      if (!declared.version.empty()) place(version_option, builtins::version_option);
      record.groups = Run{count(groups_), count(declared.groups.size())};
      for (const GroupSpec& group : declared.groups) {
        tree_.groups[groups_++] = GroupRecord{.id = text(group.id),
                                              .members = name_run(group.members),
                                              .multiple = group.multiple,
                                              .required = group.required};
        record.any_requirement = record.any_requirement || group.required;
      }
      record.exclusions = exclusions_of(declared);
      const std::size_t subcommands = declared.subcommands.size() + (declared.has_subcommands() ? 1 : 0);
      record.subcommands = Run{count(placed), count(subcommands)};
      for (const CommandSpec& sub : declared.subcommands) in_order[placed++] = &sub;
      if (declared.has_subcommands()) is_help[placed++] = true;
    }
    for (CommandRecord& record : tree_.commands) index_command(record);
  }

 private:
  static constexpr std::uint32_t count(std::size_t n) { return static_cast<std::uint32_t>(n); }

  static constexpr std::uint32_t position_of(const CommandSpec& cmd, std::string_view id) {
    for (std::size_t i = 0; i < cmd.args.size(); ++i)
      if (cmd.args[i].id == id) return count(i);
    return count(cmd.args.size());  // not reached: validation refuses undeclared names
  }

  constexpr Run exclusions_of(const CommandSpec& cmd) {
    const std::size_t first = exclusions_;
    for (std::size_t i = 0; i < cmd.args.size(); ++i)
      for (std::string_view other : cmd.args[i].conflicts_with)
        tree_.exclusions[exclusions_++] = Exclusion{.arg = count(i), .other = position_of(cmd, other)};
    for (std::size_t g = 0; g < cmd.groups.size(); ++g) {
      const GroupSpec& group = cmd.groups[g];
      if (group.multiple) continue;
      for (std::size_t i = 0; i < group.members.size(); ++i)
        for (std::size_t j = i + 1; j < group.members.size(); ++j)
          tree_.exclusions[exclusions_++] = Exclusion{.arg = position_of(cmd, group.members[i]),
                                                      .other = position_of(cmd, group.members[j]),
                                                      .group = count(g)};
    }
    return Run{count(first), count(exclusions_ - first)};
  }

  // The lookup tables of `record`'s subcommands and long names, and what
  // finishing it looks at.
  constexpr void index_command(CommandRecord& record) {
    const std::span<const CommandRecord> subs =
        slice(std::span<const CommandRecord>(tree_.commands), record.subcommands);
    const std::span<const ArgRecord> args = slice(std::span<const ArgRecord>(tree_.args), record.args);
    // Names first, aliases after, each in declaration order: the first slot
    // of a name that a word reaches is what it finds.
    const auto each_subcommand_name = [&](auto take) {
      for (std::size_t i = 0; i < subs.size(); ++i) take(subs[i].name, i);
      for (std::size_t i = 0; i < subs.size(); ++i) each_name(subs[i].aliases, i, take);
    };
    const auto each_long_name = [&](auto take) {
      for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].long_name.size != 0) take(args[i].long_name, i);
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].extras == no_extras) continue;
        each_name(tree_.extras[args[i].extras].visible_aliases, i, take);
        each_name(tree_.extras[args[i].extras].deprecated_names, i, take);
      }
    };
    record.subcommand_names = name_table(each_subcommand_name);
    record.long_names = name_table(each_long_name);
    record.positionals.first = count(places_);
    for (std::size_t i = 0; i < args.size(); ++i)
      if (args[i].long_name.size == 0 && args[i].short_name == 0) tree_.places[places_++] = count(i);
    record.positionals.count = count(places_) - record.positionals.first;
    record.stand_ins.first = count(places_);
    for (std::size_t i = 0; i < record.declared_args; ++i)
      if (args[i].has_default || args[i].action == Action::SetTrue || args[i].action == Action::Count)
        tree_.places[places_++] = count(i);
    record.stand_ins.count = count(places_) - record.stand_ins.first;
    for (const ArgRecord& arg : args) summarize(record, arg);
  }

  // What finishing a command looks at of its argument `arg`.
  constexpr void summarize(CommandRecord& record, const ArgRecord& arg) const {
    record.any_required = record.any_required || arg.required;
    if (arg.extras == no_extras) return;
    const ArgExtras& extras = tree_.extras[arg.extras];
    record.any_env = record.any_env || extras.env.size != 0;
    record.any_global = record.any_global || extras.global;
    record.any_requirement = record.any_requirement || extras.requires_args.count != 0;
  }

  // The hash table of the names `each` hands its function, each with what
  // it names.
  template <class Each>
  constexpr Run name_table(Each each) {
    std::size_t names = 0;
    each([&](TextSlot /*name*/, std::size_t /*target*/) { ++names; });
    const Run table{count(lookup_), count(slots_for(names))};
    lookup_ += table.count;
    each([&](TextSlot name, std::size_t target) { add_name(table, name, target); });
    return table;
  }

  template <class Take>
  constexpr void each_name(Run names, std::size_t target, Take take) const {
    for (std::size_t i = 0; i < names.count; ++i) take(tree_.names[names.first + i], target);
  }

  // `name` into the first empty slot of `table` from where it is looked for.
  constexpr void add_name(Run table, TextSlot name, std::size_t target) {
    const std::uint64_t key = name_key(std::string_view(tree_.chars.data() + name.offset, name.size));
    std::size_t at = first_slot(key, name.size, table.count);
    while (tree_.lookup[table.first + at].target != NameEntry::empty) at = (at + 1) & (table.count - 1);
    tree_.lookup[table.first + at] = NameEntry{.key = key, .name = name, .target = count(target)};
  }

  constexpr CommandRecord command_record(const CommandSpec& declared) {
    CommandRecord record;
    record.name = text(declared.name);
    record.about = text(declared.about);
    record.long_about = text(declared.long_about);
    record.version = text(declared.version);
    record.aliases = name_run(declared.aliases);
    record.aliases.count += name_run(declared.visible_aliases).count;  // laid out after the hidden ones
    record.aliases.count += name_run(declared.deprecated_names).count;
    record.visible_aliases = static_cast<std::uint8_t>(declared.visible_aliases.size());
    record.deprecated_names = static_cast<std::uint8_t>(declared.deprecated_names.size());
    record.hidden = declared.hidden;
    record.subcommand_required = declared.subcommand_required;
    record.arg_required_else_help = declared.arg_required_else_help;
    record.is_help_command = declared.is_help_command;
    record.response_files = declared.response_files;
    return record;
  }

  constexpr TextSlot text(std::string_view source) {
    const TextSlot slot{count(chars_), count(source.size())};
    for (char c : source) tree_.chars[chars_++] = c;
    return slot;
  }

  constexpr Run name_run(std::span<const std::string_view> source) {
    const Run run{count(names_), count(source.size())};
    for (std::string_view name : source) tree_.names[names_++] = text(name);
    return run;
  }

  constexpr void place(const ArgRecord& record, const ArgSpec& declared) {
    tree_.values[args_] = declared.value;
    tree_.args[args_++] = record;
  }

  constexpr ArgRecord arg_record(const ArgSpec& arg) {
    ArgRecord record{};
#define VESK_ARGPARSE_FILL_COMMON_EACH(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_COMMON_##kept(record.name = keep(arg.name);)
    VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_FILL_COMMON_EACH)
#undef VESK_ARGPARSE_FILL_COMMON_EACH
    record.extras = has_extras(arg) ? extras_record(arg) : no_extras;
    return record;
  }

  constexpr std::uint16_t extras_record(const ArgSpec& arg) {
    ArgExtras& extras = tree_.extras[extras_];
#define VESK_ARGPARSE_FILL_EXTRAS_EACH(name, type, unset, kept, matcher, setter, reader) \
  VESK_ARGPARSE_IN_EXTRAS_##kept(extras.name = keep(arg.name);)
    VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_ARGPARSE_FILL_EXTRAS_EACH)
#undef VESK_ARGPARSE_FILL_EXTRAS_EACH
    return static_cast<std::uint16_t>(extras_++);
  }

  // An attribute as the compiled tree keeps it (`Kept`).
  constexpr TextSlot keep(std::string_view source) { return text(source); }
  constexpr Run keep(std::span<const std::string_view> source) { return name_run(source); }
  template <class Value>
  static constexpr Value keep(Value value) {
    return value;
  }

  Tree& tree_;
  std::size_t chars_ = 0, names_ = 0, args_ = 0, groups_ = 0, exclusions_ = 0, extras_ = 0, lookup_ = 0, places_ = 0;
};

}  // namespace compiling

/// Compiles the tree under `Root` (a declaration with static storage). A
/// mistake in the declarations is a build error (see validate.hpp).
template <const CommandSpec& Root>
consteval auto compile() {
  refuse_mistakes(Root);
  constexpr compiling::TreeSize size = compiling::measure_tree(Root);
  static_assert(std::max({size.chars, size.names, size.args, size.groups, size.commands, size.exclusions}) < UINT32_MAX,
                "tree too large to compile");
  static_assert(size.extras < UINT16_MAX, "too many arguments with extras to compile");
  CompiledTree<size.chars, size.names, size.args, size.groups, size.commands, size.exclusions, size.extras, size.lookup,
               size.places>
      tree{};
  compiling::Filler(tree).fill(Root);
  tree.matcher = size.extended ? &extended_matcher : &plain_matcher;
  tree.response_file_limits = Root.response_file_limits;
  return tree;
}

}  // namespace vesk::argparse
