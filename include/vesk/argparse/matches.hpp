/// @file
/// The result of matching: checked values per argument identifier, and the
/// matched subcommand with its own result. It is one consumer of the matcher
/// (parser.hpp); a typed program's records are another, filled in the same
/// pass without it.
///
/// Values borrow their text from the argument vector and the command tree;
/// a match result must not outlive either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// A value as the matcher accepted it: the word, which the argument's value
/// description has checked, typed by whoever takes it (the typed layer reads
/// it with the same description).
struct Value {
  std::string_view text{};    ///< the word as given, or the default
  bool flag = false;          ///< for flags: given
  bool from_default = false;  ///< the argument was not given: `text` is its default
};

/// What a match gave each argument of a command, and the subcommand named.
class ArgMatches {
 public:
  /// Nothing given yet, for `command`.
  explicit ArgMatches(Command command) : command_(command) {}

  /// The command matched.
  [[nodiscard]] Command command() const { return command_; }

  /// The matched subcommand's declared name, also when an alias was typed.
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const;

  /// Removes the matched subcommand, handing over its name and its matches.
  [[nodiscard]] std::optional<std::pair<std::string_view, ArgMatches>> remove_subcommand();

  /// Takes the first value held under `id`; a taken value is gone.
  [[nodiscard]] std::optional<Value> take_one(std::string_view id);

  /// Takes every value held under `id`, in command-line order; nullopt when
  /// none is held.
  [[nodiscard]] std::optional<std::vector<Value>> take_all(std::string_view id);

  /// Whether any value (taken or not) was recorded under `id`.
  [[nodiscard]] bool contains(std::string_view id) const;

  /// The same, by the argument's position among the command's arguments,
  /// which a typed caller knows when it compiles.
  [[nodiscard]] std::optional<Value> take_one(std::size_t position);
  /// How many values not yet taken are held at `position`.
  [[nodiscard]] std::size_t count(std::size_t position) const {
    std::size_t count = 0;
    for (const Entry& entry : values_) count += !entry.taken && entry.position == position ? 1 : 0;
    return count;
  }
  /// Calls `take(value)` for every value held at `position`, in command-line
  /// order, and takes them; returns how many there were.
  template <class Take>
  std::size_t take_each(std::size_t position, Take take) {
    std::size_t count = 0;
    for (Entry& entry : values_) {
      if (entry.taken || entry.position != position) continue;
      entry.taken = true;
      take(entry.value);
      ++count;
    }
    return count;
  }

  /// Filled by the matcher.
  void reserve(std::size_t count) { values_.reserve(count); }
  /// Records `value` for `arg`.
  void add(Arg arg, Value value) {
    values_.push_back(Entry{arg, value, static_cast<std::uint32_t>(command_.args().index_of(arg)), false});
  }
  /// Records the subcommand named and what it was given.
  void set_subcommand(ArgMatches sub) { sub_ = std::make_unique<ArgMatches>(std::move(sub)); }
  /// A copy of `value` (one read from a variable) that lives as long as the
  /// result, for a value to view.
  std::string_view keep(const std::string& value) { return kept_.emplace_front(value); }

 private:
  struct Entry {
    Arg arg;
    Value value;
    std::uint32_t position;
    bool taken;
  };

  Command command_;
  std::vector<Entry> values_;
  std::unique_ptr<ArgMatches> sub_;
  std::forward_list<std::string> kept_;  ///< values read from variables
};

}  // namespace vesk::argparse
