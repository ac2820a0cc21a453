/// @file
/// A declared program's documents written whole (argparse/documents.hpp):
///
///     const auto written = vesk::typed::write_documents<Bk>(prefix);
///     if (!written.ok()) report(written.error);
#pragma once

#include <filesystem>

#include <vesk/argparse/documents.hpp>
#include <vesk/typed/tree.hpp>

namespace vesk::typed {

/// Writes the completion scripts and the manual page of the program whose
/// root record is `Root` under `prefix`, as `argparse::write_documents` does.
template <class Root>
[[nodiscard]] argparse::DocumentsWritten write_documents(const std::filesystem::path& prefix,
                                                         const argparse::ManualInfo& info = {}) {
  return argparse::write_documents(command_tree<Root>(), prefix, info);
}

}  // namespace vesk::typed
