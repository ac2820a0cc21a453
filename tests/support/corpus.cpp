#include "support/corpus.hpp"

#include <fstream>
#include <stdexcept>

namespace corpus {
namespace {

void append_utf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

Words parse_line(const std::string& line) {
  Words words;
  std::size_t pos = line.find('[');
  while (pos != std::string::npos && pos < line.size()) {
    pos = line.find_first_of("\"]", pos + 1);
    if (pos == std::string::npos || line[pos] == ']') break;
    std::string word;
    for (++pos; pos < line.size() && line[pos] != '"'; ++pos) {
      if (line[pos] != '\\') {
        word += line[pos];
        continue;
      }
      const char escaped = line.at(++pos);
      switch (escaped) {
        case 'n':
          word += '\n';
          break;
        case 't':
          word += '\t';
          break;
        case 'u':
          append_utf8(word, static_cast<unsigned>(std::stoul(line.substr(pos + 1, 4), nullptr, 16)));
          pos += 4;
          break;
        default:
          word += escaped;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<Words> read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the corpus " + path);
  std::vector<Words> lines;
  for (std::string line; std::getline(in, line);)
    if (line.find('[') != std::string::npos) lines.push_back(parse_line(line));
  return lines;
}

}  // namespace corpus
