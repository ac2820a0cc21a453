// The grammar of `greet`: its records, and beside each its declaration.
//
//   greet [--verbose] hello NAME [--times N] [--loud | --quiet]
//   greet [--verbose] shift BY WORD...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <vesk/typed/declare.hpp>

namespace greet {

struct Hello {
  std::string name{};
  std::optional<std::uint32_t> times{};
  bool loud = false;
  bool quiet = false;
};

struct Shift {
  std::int64_t by = 0;
  std::vector<std::string> words{};
};

using Commands = std::variant<Hello, Shift>;

struct Greet {
  bool verbose = false;
  std::optional<Commands> command{};
};

// Written once, used by two commands.
inline constexpr auto loudness = vesk::typed::shared_arg.long_option().help("Shout it");

VESK_DECLARE(Greet) {
  static constexpr CommandText text{.about = "Greets, as an example of declaring a command line",
                                    .name = "greet",
                                    .version = "1.0.0",
                                    .arg_required_else_help = true};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Greet, verbose).short_option('v').help("Say what is done"),
      VESK_SUBCOMMANDS(Greet, command),
  };
};

VESK_DECLARE(Hello) {
  static constexpr CommandText text{.about = "Say hello to someone"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Hello, name).help("Whom to greet"),
      VESK_ARG(Hello, times).short_option('n').value_name("N").help("How often"),
      VESK_ARG(Hello, loud).like(loudness),
      VESK_ARG(Hello, quiet).long_option().help("Whisper it").conflicts_with(name_list<"loud">),
  };
};

VESK_DECLARE(Shift) {
  static constexpr CommandText text{.about = "Shift words by a signed amount"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Shift, by).help("How far, back when negative"),
      VESK_ARG(Shift, words).trailing().help("The words, taken as they are"),
  };
};

}  // namespace greet
