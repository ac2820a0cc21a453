#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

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
// past the bytes left to the line's files, and at the first NUL byte. The
// text is read into its own string, so reading takes no room on the stack.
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
  constexpr std::size_t chunk = 16384;
  std::string text;
  while (text.size() <= bytes_left) {
    const std::size_t had = text.size();
    const std::size_t want = std::min(chunk, bytes_left + 1 - had);
    text.resize(had + want);
    const std::size_t got = std::fread(text.data() + had, 1, want, file.get());
    text.resize(had + got);
    if (const std::size_t nul = text.find('\0', had); nul != std::string::npos) {
      text.resize(nul);
      reason = "line " + std::to_string(last_line(text)) + " holds a NUL byte";
      return std::nullopt;
    }
    if (got < want) break;
  }
  if (std::ferror(file.get()) != 0) {
    reason = system_reason();
    return std::nullopt;
  }
  return text;
}

// The lines of an argument file's text, its byte-order mark and line ends
// dropped, one at a time.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {
    if (rest_.starts_with(byte_order_mark)) rest_.remove_prefix(byte_order_mark.size());
  }

  // The next line, or none at the end of the text.
  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    ++number_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  // The number of the line `next` gave last, from 1.
  [[nodiscard]] std::uint32_t number() const { return number_; }

 private:
  std::string_view rest_;
  std::uint32_t number_ = 0;
};

// How many words `Lines` finds in `text`.
std::size_t line_count(std::string_view text) {
  const auto feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  const bool unended = !text.empty() && text.back() != '\n' && text != byte_order_mark;
  return feeds + (unended ? 1 : 0);
}

// Whether `cmd` or a command below it declares a trailing list.
bool declares_a_list(Command cmd) {
  for (const Arg arg : cmd.args())
    if (arg.trailing()) return true;
  for (const Command sub : cmd.subcommands())
    if (declares_a_list(sub)) return true;
  return false;
}

// Expands the line's words in order. A file's words are taken from a stack
// of the files being read, not by recursion, so files nested deep need no
// room on the stack.
//
// Where a word is taken as it stands (after `--`, inside a trailing list),
// `@NAME` names no file, and the matcher decides that from the words before
// it. It is asked before any file is opened, so none is opened where it is a
// word. A file read already is expanded again without asking: that reads
// nothing, and those places are asked about at once at the end, or before
// the next file is opened; as a word once taken as it stands makes every
// later one so, one answer for the last of them settles all that come
// before. Where it says one of them was a word after all, halving finds the
// first such place, and a second pass takes every word from there on as it
// stands, with the files it needs read already. The matcher is asked only
// where its answer may have changed (a `--` came, or a trailing list may yet
// begin), so a file not read yet costs a walk of the words before it only
// in a command that may still begin a list.
class Expander {
 public:
  Expander(Command root, std::span<const std::string_view> args, ExpandedLine& out)
      : root_(root),
        limits_(root.response_file_limits()),
        args_(args),
        out_(out),
        list_may_begin_(declares_a_list(root)) {}

  std::optional<Error> run() {
    std::optional<Error> failure = pass();
    const std::size_t upto = (failure || stopped_) ? stopped_at_ : guessed_last_;
    if (guessed_from_ == none || !words_taken_as_they_stand(upto)) return failure;
    literal_from_ = first_taken_as_it_stands(guessed_from_, upto);
    return pass();
  }

 private:
  static constexpr std::size_t none = SIZE_MAX;

  // A file whose words are being added.
  struct Reading {
    Lines lines;
    std::uint32_t file;  // in `ExpandedLine::files`
  };

  // The words of the line, from the start, with the files' words in place.
  std::optional<Error> pass() {
    out_.words.resize(1);
    out_.origins.resize(1);
    reading_.clear();
    words_left_ = limits_.words;
    bytes_left_ = limits_.bytes;
    stopped_ = false;
    for (const std::string_view word : args_.subspan(1)) {
      if (auto failure = add(word, {})) return failure;
      while (!reading_.empty() && !stopped_) {
        Lines& lines = reading_.back().lines;
        const std::optional<std::string_view> line = lines.next();
        if (!line) {
          reading_.pop_back();
        } else if (auto failure = add(*line, WordOrigin{reading_.back().file, lines.number()})) {
          return failure;
        }
      }
      if (stopped_) return std::nullopt;
    }
    return std::nullopt;
  }

  // A word of the command line, or of a line of a file.
  std::optional<Error> add(std::string_view word, WordOrigin origin) {
    const std::size_t at = out_.words.size();
    if (!names_a_file(word) || stands(word.substr(1), at)) {
      if (word == "--") dashes_unasked_ = dashes_seen_ = true;
      out_.words.emplace_back(word);
      out_.origins.push_back(origin);
      return std::nullopt;
    }
    stopped_at_ = at;
    const std::string_view name = word.substr(1);
    if (reading_.size() == limits_.depth)
      return failure(Problem::ResponseFilesTooDeep, name, origin).with_count(limits_.depth);
    const auto [read, reason] = text_of(name);
    if (read == nullptr) return unreadable(name, origin, reason);
    // Each time a file is named its words are added again, and counted again.
    if (read->text.size() > bytes_left_) return unreadable(name, origin, over_limit(limits_.bytes, "bytes"));
    if (read->lines > words_left_) return unreadable(name, origin, over_limit(limits_.words, "lines"));
    bytes_left_ -= read->text.size();
    words_left_ -= read->lines;
    reading_.push_back(Reading{Lines(read->text), read->file});
    return std::nullopt;
  }

  // Whether `@name`, the word at `at`, is taken as it stands. In the first
  // pass a file not read yet waits for the matcher's answer; one read
  // already is expanded, to be asked about later. When an answer shows an
  // earlier such guess wrong, the pass stops, for the second.
  bool stands(std::string_view name, std::size_t at) {
    if (literal_from_ != none) return at >= literal_from_;
    if (literal_) return true;
    if (!may_have_changed(at)) {
      asked_at_ = at;
      guessed_from_ = none;
      return false;
    }
    if (read_.find(name) != read_.end()) {
      if (guessed_from_ == none) guessed_from_ = at;
      guessed_last_ = at;
      return false;
    }
    const bool taken = words_taken_as_they_stand(at);
    if (taken && guessed_from_ != none) {
      stopped_ = true;
      stopped_at_ = at;
      return true;
    }
    literal_ = taken;
    if (!taken) guessed_from_ = none;
    return taken;
  }

  // Whether a word since the matcher last answered may have changed its
  // answer: a `--`, or any word while a trailing list may yet begin.
  [[nodiscard]] bool may_have_changed(std::size_t at) const {
    return at != asked_at_ && (list_may_begin_ || dashes_unasked_);
  }

  // Whether the word after the first `at` words is taken as it stands, as
  // the matcher reads them. Once so, every later word is too.
  bool words_taken_as_they_stand(std::size_t at) {
    const std::vector<std::string_view> words(out_.words.begin(), out_.words.begin() + static_cast<std::ptrdiff_t>(at));
    bool taken = dashes_seen_;  // where the matcher refuses the words, a `--` among them still ends the files
    if (const std::optional<Cursor> cursor = walk_to_cursor(root_, words)) {
      taken = cursor->only_positionals;
      list_may_begin_ = cursor->command && declares_a_list(*cursor->command);
    }
    asked_at_ = at;
    dashes_unasked_ = false;
    return taken;
  }

  // The first place from `low` to `high` after whose words a word is taken
  // as it stands; the words after `high` are.
  std::size_t first_taken_as_it_stands(std::size_t low, std::size_t high) {
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (words_taken_as_they_stand(middle))
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  }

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
  std::size_t words_left_ = 0;
  std::size_t bytes_left_ = 0;
  std::vector<Reading> reading_;  // the files being read, the innermost last
  // Files' texts, by name; a map's texts stay where they are as it grows,
  // so `reading_` may look into them.
  std::map<std::string, ReadFile, std::less<>> read_;

  // What the matcher said last, and about how many words.
  bool literal_ = false;         // the words from here on are taken as they stand
  bool list_may_begin_;          // a trailing list may begin at a later word
  bool dashes_seen_ = false;     // a `--` is among the words
  bool dashes_unasked_ = false;  // one came since the matcher last answered
  std::size_t asked_at_ = none;  // how many words there were then
  // Files read already, expanded since, without asking; where the first
  // and the last of them were named.
  std::size_t guessed_from_ = none;
  std::size_t guessed_last_ = none;
  bool stopped_ = false;             // the first pass stopped: a guess was wrong
  std::size_t stopped_at_ = none;    // where it stopped, or a file was refused
  std::size_t literal_from_ = none;  // in the second pass, where words begin to be taken as they stand
};

}  // namespace

void ExpandedLine::locate(Error& error) const {
  if (!error.is_about_a_word() || error.word_at() >= origins.size() || !error.origin_file().empty()) return;
  const WordOrigin origin = origins[error.word_at()];
  if (origin.file != WordOrigin::command_line) error.with_origin(files[origin.file], origin.line);
}

std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args, ExpandedLine& out) {
  out = {};
  if (args.empty()) return std::nullopt;
  out.words.emplace_back(args.front());
  out.origins.emplace_back();
  return Expander(root, args, out).run();
}

std::optional<Error> expand_response_files(Command root, std::span<const std::string_view> args,
                                           std::vector<std::string>& out) {
  ExpandedLine line;
  std::optional<Error> failure = expand_response_files(root, args, line);
  out = std::move(line.words);
  return failure;
}

}  // namespace vesk::argparse
