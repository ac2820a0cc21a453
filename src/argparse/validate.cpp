/*
 * Turns each mistake that checking::check_command reports through the collect callback into one
 * line, the command path followed by the wording; an empty result means none was reported.
 */
#include <vesk/argparse/validate.hpp>

namespace vesk::argparse {
namespace {

std::string describe(Mistake mistake, std::string_view subject) {
  // Indexed by the enumerator's value, so the table must keep the order of Mistake.
  std::string out(mistake_wordings[static_cast<std::size_t>(mistake)]);
  const std::size_t mark = out.find("{}");
  if (mark != std::string::npos) out.replace(mark, 2, subject);
  return out;
}

}  // namespace

std::vector<std::string> validate(const CommandSpec& root) {
  std::vector<std::string> problems;
  auto collect = [&](Mistake mistake, const checking::Where& where, std::string_view subject) {
    std::string line;
    for (std::size_t i = 0; i < where.depth && i < where.names.size(); ++i) {
      if (i > 0) line += ' ';
      line += where.names[i];
    }
    line += ": ";
    line += describe(mistake, subject);
    problems.push_back(std::move(line));
  };
  checking::check_command(root, {}, collect);
  return problems;
}

}  // namespace vesk::argparse
