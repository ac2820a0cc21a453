#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <vesk/argparse/error.hpp>
#include <vesk/argparse/program_candidates.hpp>
#include <vesk/argparse/utf8.hpp>
#include <vesk/unicode/escape.hpp>

namespace vesk::argparse {
namespace {

// What a shell could not be given as it stands: the characters that drive a
// terminal, hide text or reorder it (controls, among them a line break or a
// tab, which split a reply's lines and fields; bidirectional overrides,
// zero-width characters), as messages escape them.
bool is_unsafe(char32_t code_point) { return unicode::unsafe_in_terminal(code_point); }

// Whether a shell can be given `text` as a candidate as it stands.
bool is_sound_text(std::string_view text) {
  if (text.empty() || text.size() > ValueCandidates::max_text) return false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(text, at, code_point);
    if (length == 0 || is_unsafe(code_point)) return false;
    at += length;
  }
  return true;
}

// `description` as one line of at most `max_description` bytes, cut between
// characters, each unsafe character made a space; empty where it is not
// UTF-8.
std::string sound_description(std::string_view description) {
  if (!is_valid_utf8(description)) return {};
  std::size_t end = description.size();
  if (end > ValueCandidates::max_description) {
    end = ValueCandidates::max_description;
    while (end > 0 && (static_cast<unsigned char>(description[end]) & 0xC0U) == 0x80U) --end;
  }
  std::string out;
  out.reserve(end);
  for (std::size_t at = 0; at < end;) {
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(description, at, code_point);
    if (is_unsafe(code_point)) {
      out += ' ';
    } else {
      out.append(description.substr(at, length));
    }
    at += length;
  }
  return out;
}

// What a call on its own thread shares with the thread that waits for it.
// The request's words and values are copied, so that the call owns all it
// reads.
struct PendingCall {
  explicit PendingCall(const ValueRequest& request)
      : typed(request.typed), words(request.words.begin(), request.words.end()) {
    views.assign(words.begin(), words.end());
    given_texts.reserve(2 * request.given.size());  // no reallocation: `given` views them
    for (const GivenValue& value : request.given) {
      const std::string& id = given_texts.emplace_back(value.id);
      given.push_back(GivenValue{id, given_texts.emplace_back(value.text)});
    }
  }
  [[nodiscard]] ValueRequest request() const { return ValueRequest{typed, views, given}; }

  std::string typed;
  std::vector<std::string> words;
  std::vector<std::string_view> views;
  std::vector<std::string> given_texts;  // each value's identifier, then its text
  std::vector<GivenValue> given;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;                  // guarded by `mutex`
  std::vector<ProgramCandidate> got;  // guarded by `mutex`
};

}  // namespace

bool ValueCandidates::add(std::string_view text, std::string_view description) {
  if (full()) return false;
  if (text.starts_with(typed_) && is_sound_text(text))
    kept_.push_back(ProgramCandidate{std::string(text), sound_description(description)});
  return !full();
}

std::vector<ProgramCandidate> call_program(ValueCompleter function, const ValueRequest& request) {
  try {
    ValueCandidates out(request.typed);
    function(request, out);
    return std::move(out).take();
  } catch (...) {  // the program's own failure: nothing to offer
    return {};
  }
}

std::vector<ProgramCandidate> call_program_within_deadline(ValueCompleter function, const ValueRequest& request) {
  std::shared_ptr<PendingCall> pending;
  std::thread worker;
  try {
    pending = std::make_shared<PendingCall>(request);
    worker = std::thread([function, pending] {
      std::vector<ProgramCandidate> got = call_program(function, pending->request());
      {
        const std::lock_guard lock(pending->mutex);
        pending->got = std::move(got);
        pending->done = true;
      }
      pending->answered.notify_one();
    });
  } catch (...) {  // no memory or no thread: nothing to offer
    return {};
  }
  std::unique_lock lock(pending->mutex);
  if (!pending->answered.wait_for(lock, program_deadline, [&] { return pending->done; })) std::_Exit(exit_success);
  std::vector<ProgramCandidate> got = std::move(pending->got);
  lock.unlock();
  worker.join();
  return got;
}

}  // namespace vesk::argparse
