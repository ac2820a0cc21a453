// What may come next on a command line: the engine's answer to a shell
// completing a word.
//
// The words before the cursor are matched by the parser itself, so what is
// offered is what the parser would take at that point: never an unknown
// word, an option already given that may not repeat, one excluded by a
// conflict or a group with one of those given, a hidden command or an alias
// (though those complete their own options when typed in full), nor any
// option after `--` or inside a trailing list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

enum class CandidateKind : std::uint8_t { Subcommand, Option };

struct Candidate {
  std::string text;              // `start`, `--period`, `-m`
  std::string_view description;  // the first sentence of its help, or empty
  CandidateKind kind = CandidateKind::Subcommand;
};

// What the word under the cursor is.
enum class Slot : std::uint8_t {
  Names,  // one of `candidates`
  Path,   // a file path, after `prefix`: the shell's own file completion
  Free,   // a value of free form (text or a number): nothing to offer
  None,   // nothing the parser would take
};

struct Completion {
  Slot slot = Slot::None;
  std::vector<Candidate> candidates;  // each starts with the word under the cursor
  std::string_view prefix;            // of the word, before the path: `--message-file=`
};

// What may stand in place of `current`, the word under the cursor, after
// `words` (the program's name first). `current` is the word as typed so far,
// quotes removed.
[[nodiscard]] Completion complete(Command root, std::span<const std::string_view> words, std::string_view current);

// The first sentence of `help` (up to a full stop and a space, or the end of
// the first line), for a description shown beside a candidate.
[[nodiscard]] std::string_view first_sentence(std::string_view help);

}  // namespace vesk::argparse
