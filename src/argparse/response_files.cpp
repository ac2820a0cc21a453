#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/response_files.hpp>

#include "cursor.hpp"

#ifdef _WIN32
#include "../unicode/utf16.hpp"
#endif

namespace vesk::argparse {
namespace {

bool names_a_file(std::string_view word) { return word.size() > 1 && word.front() == '@'; }

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The number of the line that the end of `text` is on, from 1.
std::size_t last_line(std::string_view text) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

#ifdef _WIN32
// Words arrive as UTF-8, a lone surrogate of a Windows command line kept in
// its three-byte form, so such a name opens the file it names; bytes that
// are not UTF-8 at all name no file.
File open_file(std::string_view name) {
  std::wstring wide;
  if (!unicode::append_utf16_from_utf8(wide, name)) {
    errno = ENOENT;
    return nullptr;
  }
  return File(_wfopen(wide.c_str(), L"rb"));
}
#else
File open_file(std::string_view name) { return File(std::fopen(std::string(name).c_str(), "rbe")); }
#endif

// The system's reason for the last failed call.
std::string system_reason() { return std::generic_category().message(errno); }

// Reads a file whole, or says why it cannot be had. Reading stops one byte
// past the bytes left to the line's files, and at the first NUL byte.
std::optional<std::string> read_file(std::string_view name, std::size_t bytes_left, std::string& reason) {
  if (name.find('\0') != std::string_view::npos) {
    reason = "its name holds a NUL byte";
    return std::nullopt;
  }
  errno = 0;
  const File file = open_file(name);
  if (!file) {
    reason = system_reason();
    return std::nullopt;
  }
  std::string text;
  std::array<char, 16384> chunk{};
  while (text.size() <= bytes_left) {
    const std::size_t want = std::min(chunk.size(), bytes_left + 1 - text.size());
    const std::size_t got = std::fread(chunk.data(), 1, want, file.get());
    const std::string_view read(chunk.data(), got);
    if (const std::size_t nul = read.find('\0'); nul != std::string_view::npos) {
      text.append(read.substr(0, nul));
      reason = "line " + std::to_string(last_line(text)) + " holds a NUL byte";
      return std::nullopt;
    }
    text.append(read);
    if (got < want) break;
  }
  if (std::ferror(file.get()) != 0) {
    reason = system_reason();
    return std::nullopt;
  }
  return text;
}

// The lines of an argument file's text, its byte-order mark and line ends
// dropped, handed to `take` in turn until it refuses one.
template <class Take>
std::optional<Error> for_each_line(std::string_view text, Take take) {
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  for (std::uint32_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (auto refused = take(line, number)) return refused;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// How many words `for_each_line` finds in `text`.
std::size_t line_count(std::string_view text) {
  const auto feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  const bool unended = !text.empty() && text.back() != '\n' && text != byte_order_mark;
  return feeds + (unended ? 1 : 0);
}

class Expander {
 public:
  static constexpr std::size_t none = SIZE_MAX;

  // Words from position `literal_from` of the line on are kept as they are.
  Expander(Command root, std::span<const std::string_view> args, ExpandedLine& out, std::size_t literal_from)
      : root_(root),
        limits_(root.response_file_limits()),
        args_(args),
        out_(out),
        words_left_(limits_.words),
        bytes_left_(limits_.bytes),
        literal_from_(literal_from) {}

  // A word of the command line, or of a line of a file.
  std::optional<Error> add(std::string_view word, WordOrigin origin, std::size_t depth) {
    if (!names_a_file(word) || out_.words.size() >= literal_from_) {
      out_.words.emplace_back(word);
      out_.origins.push_back(origin);
      return std::nullopt;
    }
    last_file_at_ = out_.words.size();
    const std::string_view name = word.substr(1);
    if (depth == limits_.depth) return failure(Problem::ResponseFilesTooDeep, name, origin).with_count(limits_.depth);
    const auto [read, reason] = text_of(name);
    if (read == nullptr) return unreadable(name, origin, reason);
    // Each time a file is named its words are added again, and counted again.
    if (read->text.size() > bytes_left_) return unreadable(name, origin, over_limit(limits_.bytes, "bytes"));
    if (read->lines > words_left_) return unreadable(name, origin, over_limit(limits_.words, "lines"));
    bytes_left_ -= read->text.size();
    words_left_ -= read->lines;
    return for_each_line(read->text, [&, file = read->file](std::string_view line, std::uint32_t number) {
      return add(line, WordOrigin{file, number}, depth + 1);
    });
  }

  // Where on the line the last file was named; `none` if none was.
  [[nodiscard]] std::size_t last_file_at() const { return last_file_at_; }

 private:
  static std::string over_limit(std::uint32_t limit, std::string_view what) {
    std::string reason = "the argument files of one command line may hold no more than ";
    reason += std::to_string(limit);
    reason += ' ';
    reason += what;
    return reason;
  }

  Error unreadable(std::string_view name, WordOrigin origin, std::string_view reason) const {
    return failure(Problem::UnreadableResponseFile, name, origin).with_owned_detail(reason);
  }

  Error failure(Problem problem, std::string_view name, WordOrigin origin) const {
    Error error = Error(problem, CommandPath(root_), program_name(root_, args_)).with_word(name);
    if (origin.file != WordOrigin::command_line) error.with_origin(out_.files[origin.file], origin.line);
    return error;
  }

  // A file read, kept for the line: one named again is not read again.
  struct ReadFile {
    std::string text;
    std::size_t lines = 0;
    std::uint32_t file = 0;  // in `ExpandedLine::files`
  };

  // The file called `name`, read now or before; else why it cannot be had.
  std::pair<const ReadFile*, std::string> text_of(std::string_view name) {
    if (const auto known = read_.find(name); known != read_.end()) return {&known->second, {}};
    std::string reason;
    std::optional<std::string> text = read_file(name, bytes_left_, reason);
    if (!text) return {nullptr, std::move(reason)};
    if (text->size() > bytes_left_) return {nullptr, over_limit(limits_.bytes, "bytes")};
    const std::size_t lines = line_count(*text);
    const auto file = static_cast<std::uint32_t>(out_.files.size());
    out_.files.emplace_back(name);
    const auto placed = read_.emplace(std::string(name), ReadFile{std::move(*text), lines, file});
    return {&placed.first->second, {}};
  }

  Command root_;
  ResponseFileLimits limits_;
  std::span<const std::string_view> args_;
  ExpandedLine& out_;
  std::size_t words_left_;
  std::size_t bytes_left_;
  std::size_t literal_from_;
  std::size_t last_file_at_ = none;
  std::map<std::string, ReadFile, std::less<>> read_;
};

}  // namespace

std::vector<std::string> response_file_words(std::string_view text) {
  std::vector<std::string> words;
  words.reserve(line_count(text));
  (void)for_each_line(text, [&](std::string_view line, std::uint32_t /*number*/) -> std::optional<Error> {
    words.emplace_back(line);
    return std::nullopt;
  });
  return words;
}

void ExpandedLine::locate(Error& error) const {
  if (!error.is_about_a_word() || error.word_at() >= origins.size() || !error.origin_file().empty()) return;
  const WordOrigin origin = origins[error.word_at()];
  if (origin.file != WordOrigin::command_line) error.with_origin(files[origin.file], origin.line);
}

namespace {

// Expands every `@NAME` before position `literal_from` of the line; `last_file_at`
// is where the last file was named.
std::optional<Error> expand_before(Command root, std::span<const std::string_view> args, ExpandedLine& out,
                                   std::size_t literal_from, std::size_t& last_file_at) {
  out = {};
  if (args.empty()) return std::nullopt;
  out.words.emplace_back(args.front());
  out.origins.emplace_back();
  Expander expander(root, args, out, literal_from);
  std::optional<Error> failure;
  for (std::string_view word : args.subspan(1))
    if ((failure = expander.add(word, {}, 0))) break;
  last_file_at = expander.last_file_at();
  return failure;
}

// The first position, up to `last`, from which the words of `line` are taken
// as they stand (after `--`, inside a trailing list); `last + 1` if none is.
// Once taken so they stay so, which lets halving find it in a few walks of
// the line rather than a walk for each file named.
std::size_t first_taken_as_they_stand(Command root, const std::vector<std::string>& line, std::size_t last) {
  const std::vector<std::string_view> words(line.begin(), line.end());
  std::size_t low = 1, high = last + 1;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (taken_as_it_stands(root, std::span(words).first(middle)))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace

std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args, ExpandedLine& out) {
  std::size_t last_file_at = Expander::none;
  std::optional<Error> failure = expand_before(root, args, out, Expander::none, last_file_at);
  if (last_file_at == Expander::none) return failure;
  // Files read where a word was to be taken as it stands are read again as
  // words; what comes before is the same, so this settles it.
  const std::size_t literal_from = first_taken_as_they_stand(root, out.words, last_file_at);
  if (literal_from > last_file_at) return failure;
  return expand_before(root, args, out, literal_from, last_file_at);
}

std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                           std::vector<std::string>& out) {
  ExpandedLine line;
  std::optional<Error> failure = expand_response_files(root, args, line);
  out = std::move(line.words);
  return failure;
}

}  // namespace vesk::argparse
