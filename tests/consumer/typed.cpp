// A program with a command line of its own, on the typed layer alone: built
// with `pkg-config --cflags --libs vesk-typed`, it links none of vesk's
// grammar.
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include <vesk/typed/declare.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>

namespace tally {

struct Tally {
  std::string name{};
  std::optional<std::uint32_t> times{};
  bool loud = false;
};

VESK_DECLARE(Tally) {
  static constexpr CommandText text{.about = "Counts", .name = "tally"};
  static constexpr auto fields = std::tuple{
      VESK_ARG(Tally, name).help("What to count"),
      VESK_ARG(Tally, times).short_option('n').help("How often"),
      VESK_ARG(Tally, loud).long_option().help("Say it loudly"),
  };
};

}  // namespace tally

int main(int argc, char** argv) {
  const auto parsed = vesk::typed::parse<tally::Tally>(argc, argv);
  if (!parsed) {
    std::fputs(parsed.error().message().c_str(), parsed.error().is_answer() ? stdout : stderr);
    return parsed.error().exit_status();
  }
  std::puts(vesk::typed::to_string(parsed.value()).c_str());
  return 0;
}
