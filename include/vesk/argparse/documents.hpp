/// @file
/// A program's documents written whole: its completion script for every
/// shell and its manual page, into a prefix in the layout the shells and
/// `man` read them from, as a build or an installer writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/argparse/environment.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/tree.hpp>

namespace vesk::argparse {

/// What `write_documents` wrote, or why it stopped.
struct DocumentsWritten {
  std::vector<std::filesystem::path> files{};  ///< those written, in the order written
  /// Why it stopped, naming the file or folder and the system's reason:
  /// `cannot create FOLDER: Not a directory`; empty where every file was
  /// written.
  std::string error{};

  /// Whether every file was written.
  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Whether `name` can be a file's name as it stands: not empty, not one dot
/// or two, and without a slash, a backslash or a NUL byte.
[[nodiscard]] bool is_plain_file_name(std::string_view name);

/// The date a manual page written now shows, `2026-12-16` (UTC): that of
/// `SOURCE_DATE_EPOCH` (seconds since 1970) where `environment` sets it, so
/// that two builds of one source give the same page, else today's. A value
/// that is no such count is refused: nothing, and `error` says why.
[[nodiscard]] std::optional<std::string> manual_date(const Environment& environment, std::string& error);

/// Writes the completion script of every shell for `root`'s program and its
/// manual page under `prefix`, creating the folders:
/// `share/` + `completion_script_path(shell, NAME)` and
/// `share/man/man1/NAME.1` (the section is `info.section`). The page is
/// `manual_page(root, info)`, dated `manual_date` where `info.date` is empty.
/// Each file is written beside its place and then renamed into it, so that a
/// failure leaves in place the file there was. A name of the program that is
/// no plain file name is refused before anything is written.
[[nodiscard]] DocumentsWritten write_documents(Command root, const std::filesystem::path& prefix,
                                               const ManualInfo& info = {},
                                               const Environment& environment = process_environment());

}  // namespace vesk::argparse
