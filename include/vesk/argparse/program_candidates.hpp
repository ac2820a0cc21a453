/// @file
/// Values completed by the program itself: an argument may name a function
/// (`complete_with`) that offers candidates for its value, profile names from
/// a folder or branch names, each with a description. Completion calls it
/// when the word under the cursor is that value, and only then: never while
/// parsing, for help or for the manual page.
///
///   void profile_names(const vesk::argparse::ValueRequest& request, vesk::argparse::ValueCandidates& out) {
///     for (const std::string& name : list_profiles())
///       if (!out.add(name, "a profile")) return;
///   }
///
/// What it offers is checked before a shell sees it: only candidates that
/// start with the word typed so far are kept, at most `max_count` of them;
/// one whose text is longer than `max_text` bytes, is not UTF-8 or holds a
/// control character is left out, and a description is cut to
/// `max_description` bytes, its control characters made spaces. An exception
/// from it offers nothing. When a shell asks, it has `program_deadline` to
/// answer; past that the program ends at once, having written nothing, and
/// the shell offers nothing. It must not write to standard output, which is
/// the shell's answer.
#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::argparse {

/// A value the line gave before the word completed, as the parser took it.
struct GivenValue {
  std::string_view id;    ///< the argument's identifier: in a typed record, the field's name
  std::string_view text;  ///< the value as given; for a flag, `true` or `false` (`--no-NAME`)
};

/// What a program's function is asked.
struct ValueRequest {
  /// The value typed so far: the word under the cursor less what names the
  /// option (`--profile=`, `-p`).
  std::string_view typed;
  /// The words before it, the program's name first, as the shell gave them.
  std::span<const std::string_view> words;
  /// What those words gave, in order, of every command the line passes
  /// through: the options already given (`--repo` to list profiles under).
  /// Variables are not read, nor argument files.
  std::span<const GivenValue> given{};

  /// The last value given for the argument `id`, if any was.
  [[nodiscard]] constexpr std::optional<std::string_view> value_of(std::string_view id) const {
    std::optional<std::string_view> last;
    for (const GivenValue& value : given)
      if (value.id == id) last = value.text;
    return last;
  }
};

/// One candidate a program offers, as kept.
struct ProgramCandidate {
  std::string text;         ///< the value
  std::string description;  ///< shown beside it where the shell shows one; may be empty
};

/// Where a program's function puts its candidates, which checks and bounds
/// them as they come.
class ValueCandidates {
 public:
  static constexpr std::size_t max_count = 1000;       ///< candidates kept, at most
  static constexpr std::size_t max_text = 1024;        ///< bytes of a candidate's text, at most
  static constexpr std::size_t max_description = 200;  ///< bytes of a description kept, at most

  /// Collects candidates for a value of which `typed` is typed so far.
  explicit ValueCandidates(std::string_view typed) : typed_(typed) {}

  /// Offers `text`, with `description` beside it. Left out unless it starts
  /// with the word typed so far and its text is sound (see above). False once
  /// no more will be kept: the function may stop.
  bool add(std::string_view text, std::string_view description = {});

  /// Whether no more will be kept.
  [[nodiscard]] bool full() const { return kept_.size() >= max_count; }
  /// What was kept, in the order offered.
  [[nodiscard]] const std::vector<ProgramCandidate>& kept() const { return kept_; }
  /// What was kept, taken out.
  [[nodiscard]] std::vector<ProgramCandidate> take() && { return std::move(kept_); }

 private:
  std::string_view typed_;
  std::vector<ProgramCandidate> kept_;
};

/// A program's function that completes a value: it offers candidates for
/// `request.typed` to `out`. It may throw (nothing is offered) and is given
/// `program_deadline` when a shell asks.
using ValueCompleter = void (*)(const ValueRequest& request, ValueCandidates& out);

/// What `complete_with` declares: the program's function, or none. (Whether
/// one is declared is kept beside it: comparing a function's address with
/// null is no constant expression under the sanitizers, and declarations are
/// checked in constant expressions.)
struct ProgramCompleter {
  ValueCompleter function = nullptr;  ///< called when a shell completes the value
  bool declared = false;              ///< whether `function` was given

  /// None.
  constexpr ProgramCompleter() = default;
  /// `function`, which the program declares: `.complete_with(profile_names)`,
  /// or a lambda that captures nothing. (A template, so that `{}` makes none
  /// rather than a null function.)
  template <class Function>
  requires(
      std::convertible_to<Function, ValueCompleter> &&
      !std::same_as<Function,
                    std::nullptr_t>) constexpr ProgramCompleter(Function given)  // NOLINT(google-explicit-constructor):
                                                                                 // declared by name
      : function(given), declared(true) {}
  /// Anything else, refused with a message that says what to give.
  template <class Function>
  requires(!std::convertible_to<Function, ValueCompleter>) constexpr ProgramCompleter(
      Function /*function*/) {  // NOLINT(google-explicit-constructor): declared by name
    static_assert(sizeof(Function) == 0,
                  "complete_with takes a function `void name(const vesk::argparse::ValueRequest&, "
                  "vesk::argparse::ValueCandidates&)`, or a lambda of that form that captures nothing");
  }
  /// Whether the two name the same function.
  friend bool operator==(const ProgramCompleter&, const ProgramCompleter&) = default;
};

/// How the engine calls a program's function: it gives what `function` kept
/// of its candidates for `request`, nothing where it threw.
using ProgramCall = std::vector<ProgramCandidate> (*)(ValueCompleter function, const ValueRequest& request);

/// Calls `function` on this thread, for as long as it takes.
[[nodiscard]] std::vector<ProgramCandidate> call_program(ValueCompleter function, const ValueRequest& request);

/// Calls `function` on a thread of its own and waits `program_deadline` for
/// it. Past that the process ends at once with status 0, having written
/// nothing: the function may never return, and a thread still running while
/// static objects are destroyed would be undefined. For a process that
/// answers a shell and does nothing else.
[[nodiscard]] std::vector<ProgramCandidate> call_program_within_deadline(ValueCompleter function,
                                                                         const ValueRequest& request);

/// How long a shell waits for a program's function: long enough for a folder
/// on a slow disk, short enough that TAB does not seem stuck.
inline constexpr std::chrono::milliseconds program_deadline{1000};

}  // namespace vesk::argparse
