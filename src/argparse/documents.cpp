#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <system_error>

#include <vesk/argparse/completion.hpp>
#include <vesk/argparse/documents.hpp>
#include <vesk/argparse/text.hpp>

namespace vesk::argparse {
namespace {

// The last second of 9999-12-31: a later date has no four-digit year.
constexpr std::uint64_t last_second = 253402300799;
constexpr std::uint64_t seconds_a_day = 86400;

// `2026-12-16`, the day `days` after 1970-01-01 (the civil calendar's
// arithmetic, counted from 0000-03-01 so that the leap day ends a year).
std::string civil_date(std::uint64_t days) {
  const std::uint64_t from_march = days + 719468;
  const std::uint64_t era = from_march / 146097;
  const std::uint64_t day_of_era = from_march - era * 146097;
  const std::uint64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::uint64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::uint64_t month_from_march = (5 * day_of_year + 2) / 153;
  const std::uint64_t day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  const std::uint64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  const std::uint64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  std::string date;
  const auto append = [&](std::uint64_t number, std::size_t digits) {
    std::string text = std::to_string(number);
    date.append(digits > text.size() ? digits - text.size() : 0, '0');
    date += text;
  };
  append(year, 4);
  date += '-';
  append(month, 2);
  date += '-';
  append(day, 2);
  return date;
}

// The seconds `text` counts, digits alone and no later than `last_second`.
std::optional<std::uint64_t> read_seconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + static_cast<std::uint64_t>(c - '0');
    if (seconds > last_second) return std::nullopt;
  }
  return seconds;
}

// A path for a message, in UTF-8 wherever it comes from.
std::string shown(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A path from UTF-8, as the tree's names are, with the system's separators
// (so that a message names it as the system does).
std::filesystem::path from_utf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end())).make_preferred();
}

// The reason a stream failed: what the system said, where it said anything.
std::string stream_reason(int error) {
  return error != 0 ? std::generic_category().message(error) : std::make_error_code(std::errc::io_error).message();
}

// Writes `text` to `path` through a file beside it; the reason it could
// not, or nothing.
std::string write_file(const std::filesystem::path& path, const std::string& text) {
  std::error_code code;
  const std::filesystem::path folder = path.parent_path();
  std::filesystem::create_directories(folder, code);
  if (code) return "cannot create " + shown(folder) + ": " + code.message();
  std::filesystem::path beside = path;
  beside += ".new";
  errno = 0;
  std::ofstream file(beside, std::ios::binary | std::ios::trunc);
  if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (file) file.close();
  if (!file) {
    const std::string reason = stream_reason(errno);
    std::filesystem::remove(beside, code);
    return "cannot write " + shown(path) + ": " + reason;
  }
  std::filesystem::rename(beside, path, code);
  if (code) {
    const std::string reason = code.message();
    std::filesystem::remove(beside, code);
    return "cannot write " + shown(path) + ": " + reason;
  }
  return {};
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> manual_date(const Environment& environment, std::string& error) {
  const std::optional<std::string> epoch = environment.setting("SOURCE_DATE_EPOCH");
  if (!epoch) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return civil_date(static_cast<std::uint64_t>(now.count() < 0 ? 0 : now.count()) / seconds_a_day);
  }
  const std::optional<std::uint64_t> seconds = read_seconds(*epoch);
  if (!seconds) {
    // The variable's value comes from outside: escaped, as messages quote words.
    error = "SOURCE_DATE_EPOCH is '";
    append_for_display(error, *epoch);
    error += "', not a count of seconds since 1970 before the year 10000";
    return std::nullopt;
  }
  return civil_date(*seconds / seconds_a_day);
}

DocumentsWritten write_documents(Command root, const std::filesystem::path& prefix, const ManualInfo& info,
                                 const Environment& environment) {
  DocumentsWritten written;
  const std::string_view name = root.name();
  for (const std::string_view part : {name, info.section}) {
    if (is_plain_file_name(part)) continue;
    written.error = "cannot name a file after '";
    append_for_display(written.error, part);
    written.error += "': it is no plain file name";
    return written;
  }
  ManualInfo dated = info;
  std::optional<std::string> date;
  if (dated.date.empty()) {
    date = manual_date(environment, written.error);
    if (!date) return written;
    dated.date = *date;
  }
  const std::filesystem::path share = prefix / "share";
  const auto write = [&](const std::filesystem::path& path, const std::string& text) {
    if (!written.ok()) return;
    written.error = write_file(path, text);
    if (written.ok()) written.files.push_back(path);
  };
  for (const Shell shell : all_shells)
    write(share / from_utf8(completion_script_path(shell, name)), completion_script(shell, name));
  const std::string section(info.section);
  write(share / from_utf8("man/man" + section + "/" + std::string(name) + "." + section), manual_page(root, dated));
  return written;
}

}  // namespace vesk::argparse
