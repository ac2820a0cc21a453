#include "support/parse_invariants.hpp"

#include <vesk/argparse/error.hpp>
#include <vesk/cli/parse.hpp>
#include <vesk/cli/render.hpp>

namespace parse_invariants {
namespace {

// The outcome of a parse in comparable form.
std::string outcome(const vesk::cli::ParseResult<vesk::cli::Cli>& parsed) {
  if (!parsed) {
    std::string out = "error ";
    out += vesk::argparse::kind_name(parsed.error().kind());
    out += ": ";
    out += parsed.error().message();
    return out;
  }
  if (!parsed.value().command) return "no command";
  return "record " + vesk::cli::to_string(*parsed.value().command);
}

bool has_raw_control(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  // C1 controls and the Unicode line and paragraph separators, UTF-8 encoded.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
    if (lead == 0xE2 && next == 0x80 && i + 2 < text.size()) {
      const auto last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0xA8 || last == 0xA9) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> words_from_bytes(std::string_view bytes) {
  std::vector<std::string> words{"vesk"};
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    words.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::vector<std::string> violations(std::span<const std::string> words) {
  std::vector<std::string> found;
  const auto first = vesk::cli::parse_command_line(words);
  const auto second = vesk::cli::parse_command_line(words);
  const std::string first_outcome = outcome(first);
  if (first_outcome != outcome(second)) found.push_back("two parses of the same words differ");
  if (first) {
    if (first.value().command) {
      const std::string rendering = vesk::cli::to_string(*first.value().command);
      if (has_raw_control(rendering)) found.push_back("the rendering holds a raw control character: " + rendering);
    }
  } else {
    const auto kind = static_cast<int>(first.error().kind());
    if (kind < 0 || kind >= vesk::argparse::error_kind_count) found.push_back("the error has no valid kind");
    if (first.error().message().empty()) found.push_back("the error message is empty");
    if (first.error().debug_string().empty()) found.push_back("the error has no debug form");
  }
  return found;
}

}  // namespace parse_invariants
