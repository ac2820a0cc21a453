#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/response_files.hpp>

namespace vesk::argparse {
namespace {

bool names_a_file(std::string_view word) { return word.size() > 1 && word.front() == '@'; }

// The file's text, or why it cannot be had.
std::optional<std::string> read_file(std::string_view name, std::string& reason) {
  const std::filesystem::path path(std::u8string(name.begin(), name.end()));
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  if (code) {
    reason = code.message();
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    reason = "it is a directory";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    reason = "it cannot be opened";
    return std::nullopt;
  }
  return std::move(text).str();
}

class Expander {
 public:
  Expander(Command root, std::span<const std::string_view> args, std::vector<std::string>& out)
      : root_(root), args_(args), out_(out) {}

  std::optional<Error> add(std::string_view word, std::size_t depth) {
    if (ended_ || !names_a_file(word)) {
      if (word == "--") ended_ = true;
      out_.emplace_back(word);
      return std::nullopt;
    }
    const std::string_view name = word.substr(1);
    if (depth == max_response_file_depth)
      return failure(Problem::ResponseFilesTooDeep, name).with_count(max_response_file_depth);
    std::string reason;
    const std::optional<std::string> text = read_file(name, reason);
    if (!text) return failure(Problem::UnreadableResponseFile, name).with_owned_detail(std::move(reason));
    for (const std::string& inner : response_file_words(*text))
      if (auto refused = add(inner, depth + 1)) return refused;
    return std::nullopt;
  }

 private:
  Error failure(Problem problem, std::string_view name) const {
    return Error(problem, CommandPath(root_), program_name(root_, args_)).with_word(name);
  }

  Command root_;
  std::span<const std::string_view> args_;
  std::vector<std::string>& out_;
  bool ended_ = false;  // after `--`
};

}  // namespace

std::vector<std::string> response_file_words(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    words.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}

std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                           std::vector<std::string>& out) {
  out.clear();
  if (args.empty()) return std::nullopt;
  out.emplace_back(args.front());
  Expander expander(root, args, out);
  for (std::string_view word : args.subspan(1))
    if (auto failure = expander.add(word, 0)) return failure;
  return std::nullopt;
}

}  // namespace vesk::argparse
