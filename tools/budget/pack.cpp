// A program of the guide's first shape (a positional, an option, a flag)
// that declares one form more where its build names it: PACK_FORM_FLOATS
// a `double` field, PACK_FORM_FILES argument files, PACK_FORM_COMPLETION a
// value completed by the program's own function, PACK_FORM_ENV a value
// from a variable; PACK_FORM_PLAIN none.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include <vesk/argparse/program_candidates.hpp>
#include <vesk/terminal/run.hpp>
#include <vesk/typed/render.hpp>

[[maybe_unused]] static void profiles(const vesk::argparse::ValueRequest& /*request*/,
                                      vesk::argparse::ValueCandidates& out) {
  for (const char* name : {"daily", "weekly"})
    if (!out.add(name, "A profile")) return;
}

#if defined(PACK_FORM_FILES)
#define PACK_FORM_FILES_DECLARED true
#else
#define PACK_FORM_FILES_DECLARED false
#endif

struct Pack {
  std::string name{};
  std::optional<std::uint32_t> level{};
  bool verbose = false;
#if defined(PACK_FORM_FLOATS)
  double ratio = 1;
#endif
#if defined(PACK_FORM_COMPLETION)
  std::optional<std::string> profile{};
#endif
};
VESK_DECLARE(Pack) {
  static constexpr CommandText text{.about = "Packs files", .name = "pack", .response_files = PACK_FORM_FILES_DECLARED};
#if defined(PACK_FORM_ENV)
  static constexpr auto level = VESK_ARG(Pack, level).long_option().short_option('l').env("PACK_LEVEL");
#else
  static constexpr auto level = VESK_ARG(Pack, level).long_option().short_option('l');
#endif
#if defined(PACK_FORM_FLOATS)
  static constexpr auto more = std::tuple{VESK_ARG(Pack, ratio).long_option().help("Share to keep")};
#elif defined(PACK_FORM_COMPLETION)
  static constexpr auto more =
      std::tuple{VESK_ARG(Pack, profile).long_option().complete_with(profiles).help("The settings to use")};
#else
  static constexpr auto more = std::tuple{};
#endif
  static constexpr auto fields =
      std::tuple_cat(std::tuple{VESK_ARG(Pack, name).help("What to pack"), level.help("How hard"),
                                VESK_ARG(Pack, verbose).long_option().short_option('v').help("Say more")},
                     more);
};

int main(int argc, char** argv) {
  return vesk::terminal::run<Pack>(argc, argv, [](const Pack& line) {
    std::puts(vesk::typed::to_string(line).c_str());
    return 0;
  });
}
