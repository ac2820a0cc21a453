// The grammar of `greet`: its records, and beside each its declaration.
//
//   greet [--verbose] hello NAME [--times N] [--loud | --quiet]
//   greet [--verbose] shift BY WORD...
//   greet [--verbose] card PHOTO... [--style plain|framed|gilded] [--scale FACTOR] [--margin PERCENT]
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// A fixed set: the names on the command line, and what each means.
enum class Style : std::uint8_t { Plain, Framed, Gilded };
inline constexpr vesk::typed::Named<Style> style_names[] = {
    {"plain", Style::Plain, "Just the photos"},
    {"framed", Style::Framed, "A thin frame around each"},
    {"gilded", Style::Gilded, "A golden frame, for the grandest occasions"},
};
vesk::typed::FixedSet<style_names> vesk_value_type(vesk::typed::ValueTag<Style>);

// A type of greet's own: a share of the card's width, written `10%`.
struct Percent {
  std::uint8_t value = 0;
};
struct PercentValue {
  static constexpr vesk::typed::Refusal read(std::string_view word, Percent& out) {
    if (!word.ends_with('%')) return vesk::typed::Refusal::rejected("expected a percentage, such as 10%");
    std::uint8_t value = 0;
    const vesk::typed::Refusal refusal = vesk::typed::read_integer(word.substr(0, word.size() - 1), value);
    if (refusal.refused() || value > 100) return vesk::typed::Refusal::rejected("not in 0%..=100%");
    out.value = value;
    return {};
  }
  static constexpr bool dash_value(std::string_view /*word*/) { return false; }  // `-5%` is no percentage
  static constexpr std::string_view value_name = "PERCENT";
  static constexpr vesk::typed::ValueHint completion = vesk::typed::ValueHint::Free;
  static void render(std::string& out, const Percent& percent) {
    vesk::typed::append_decimal(out, std::uint64_t{percent.value});
    out += '%';
  }
};
PercentValue vesk_value_type(vesk::typed::ValueTag<Percent>);

struct Card {
  std::vector<std::filesystem::path> photos{};
  Style style = Style::Plain;
  double scale = 1;
  std::optional<Percent> margin{};
};

using Commands = std::variant<Hello, Shift, Card>;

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
  static constexpr auto fields = Fields{
      VESK_ARG(Greet, verbose).short_option('v').help("Say what is done"),
      VESK_SUBCOMMANDS(Greet, command),
  };
};

VESK_DECLARE(Hello) {
  static constexpr CommandText text{.about = "Say hello to someone"};
  static constexpr auto fields = Fields{
      VESK_ARG(Hello, name).help("Whom to greet"),
      VESK_ARG(Hello, times).short_option('n').value_name("N").help("How often"),
      VESK_ARG(Hello, loud).like(loudness),
      VESK_ARG(Hello, quiet).long_option().help("Whisper it").conflicts_with(name_list<"loud">),
  };
};

VESK_DECLARE(Shift) {
  static constexpr CommandText text{.about = "Shift words by a signed amount"};
  static constexpr auto fields = Fields{
      VESK_ARG(Shift, by).help("How far, back when negative"),
      VESK_ARG(Shift, words).trailing().help("The words, taken as they are"),
  };
};

VESK_DECLARE(Card) {
  static constexpr CommandText text{.about = "Make a greeting card of photos"};
  static constexpr auto fields = Fields{
      VESK_ARG(Card, photos).help("The photos, in the order they are laid out"),
      VESK_ARG(Card, style).long_option().default_value("plain").help("How the photos are framed"),
      VESK_ARG(Card, scale).long_option().value_name("FACTOR").default_value("1.0").help("Size of each photo"),
      VESK_ARG(Card, margin).long_option().help("Space around the photos"),
  };
};

}  // namespace greet
