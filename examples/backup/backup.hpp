// The grammar of `bk`, a small backup tool: its records, and beside each its
// declaration. It declares every form the typed layer offers beyond vesk's
// own grammar:
//
//   bk [-v...] [--color=WHEN] [--profile NAME] <COMMAND>    (NAME completed from the files in $BK_PROFILES)
//   bk run [SOURCE...] --dest DIR [-x PATTERN,...] [--compress[=LEVEL]] [--no-verify]
//          [--window FROM TO] [--retain DAILY WEEKLY [MONTHLY]] [--encrypt --key KEY]
//   bk restore ARCHIVE --into DIR (--latest | --at WHEN)
//   bk @FILE...      (the words of FILE, one per line)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/argparse/program_candidates.hpp>
#include <vesk/typed/colour.hpp>
#include <vesk/typed/declare.hpp>

namespace backup {

struct Run {
  std::vector<std::filesystem::path> sources{};
  std::filesystem::path dest{};
  std::vector<std::string> exclude{};
  std::optional<std::uint8_t> compress{};
  bool verify = true;
  std::optional<std::pair<std::string, std::string>> window{};  // two words, once
  std::vector<std::uint32_t> retain{};
  bool encrypt = false;
  std::optional<std::string> key{};
};

VESK_DECLARE(Run) {
  static constexpr CommandText text{.about = "Back the sources up into the destination",
                                    .visible_aliases = name_list<"r">,
                                    .deprecated_names = name_list<"backup">};
  static constexpr auto fields = Fields{
      VESK_ARG(Run, sources).help("Files and folders to back up"),
      VESK_ARG(Run, dest)
          .long_option()
          .short_option('d')
          .env("BK_DEST")
          .visible_aliases(name_list<"to">)
          .deprecated_names(name_list<"target">)
          .value_name("DIR")
          .help("Where the backup goes"),
      VESK_ARG(Run, exclude)
          .long_option()
          .short_option('x')
          .value_delimiter(',')
          .value_name("PATTERN")
          .help("Leave out what matches; several may be given at once, split at commas"),
      VESK_ARG(Run, compress)
          .long_option()
          .short_option('c')
          .missing_value("6")
          .range(0, 9)
          .value_name("LEVEL")
          .help("Compress, at LEVEL or at 6"),
      VESK_ARG(Run, verify)
          .long_option()
          .negatable()
          .help("Read the backup back and compare it (the default)")
          .negated_help("Trust the backup as written, unread"),
      VESK_ARG(Run, window)
          .long_option()
          .value_names(name_list<"FROM", "TO">)
          .help("Only back up between these times of day"),
      VESK_ARG(Run, retain)
          .long_option()
          .value_count(2, 3)
          .value_names(name_list<"DAILY", "WEEKLY", "MONTHLY">)
          .help("How many daily, weekly and monthly backups to keep"),
      VESK_ARG(Run, encrypt).long_option().requires_args(name_list<"key">).help("Encrypt the backup"),
      VESK_ARG(Run, key).long_option().env("BK_KEY").help("The key to encrypt with"),
  };
};

struct Restore {
  std::filesystem::path archive{};
  std::filesystem::path into{};
  bool latest = false;
  std::optional<std::string> at{};
};

VESK_DECLARE(Restore) {
  static constexpr CommandText text{.about = "Restore a backup"};
  static constexpr auto fields = Fields{
      VESK_ARG(Restore, archive).help("The backup to restore from"),
      VESK_ARG(Restore, into).long_option().value_name("DIR").help("Where to restore to"),
      VESK_ARG(Restore, latest).long_option().help("Restore the latest state"),
      VESK_ARG(Restore, at).long_option().value_name("WHEN").help("Restore the state at this time"),
  };
  // One of the two must be given, and not both.
  static constexpr GroupSpec groups[] = {
      {.id = "moment", .multiple = false, .members = name_list<"latest", "at">, .required = true}};
};

using Commands = std::variant<Run, Restore>;

// The profiles `--profile` completes: the names of the files in the folder
// $BK_PROFILES, read only when a shell completes it. A folder of very many
// entries is read no further than the first thousand.
inline void profile_names(const vesk::argparse::ValueRequest& /*request*/, vesk::argparse::ValueCandidates& out) {
  const char* folder = std::getenv("BK_PROFILES");  // NOLINT(concurrency-mt-unsafe): read only
  if (folder == nullptr || *folder == '\0') return;
  constexpr std::size_t most_entries = 1000;
  std::error_code error;
  std::size_t read = 0;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end && read < most_entries;
       entry.increment(error), ++read) {
    if (!entry->is_regular_file(error)) continue;
    const std::u8string name = entry->path().filename().u8string();
    if (!out.add(std::string(name.begin(), name.end()), "profile")) return;
  }
}

struct Bk {
  std::uint8_t verbose = 0;
  // The program's colour choice, a fixed set given only after `=`: help,
  // errors and warnings are coloured by it, a refused line's too.
  std::optional<vesk::typed::ColourChoice> color{};
  std::optional<std::string> profile{};
  Commands command{};
};

VESK_DECLARE(Bk) {
  static constexpr CommandText text{
      .about = "Back files up, and restore them", .version = "1.0.0", .response_files = true};
  static constexpr auto fields = Fields{
      VESK_ARG(Bk, verbose).long_option().short_option('v').count().global().help("Say more; again, say more still"),
      VESK_ARG(Bk, color).long_option().require_equals().value_name("WHEN").help("When to colour the output"),
      VESK_ARG(Bk, profile)
          .long_option()
          .global()
          .env("BK_PROFILE")
          .value_name("NAME")
          .complete_with(profile_names)
          .help("The settings to use"),
      VESK_SUBCOMMANDS(Bk, command),
  };
};

}  // namespace backup
