// SPDX-License-Identifier: MIT
// Writing an export to the file the instructor names: whole or not at all, as the
// class files are written, never through a link planted in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/file_system.h"

namespace clv {

// Replace the file at `path` with `bytes`: a temporary file beside it, synced and
// renamed over it. A symbolic link, a FIFO, a directory or a device at `path` is
// refused and never opened. Nothing on success; else a sentence naming the file
// and the reason (the disk is full, no permission, no such folder, ...), the
// file there before left as it was.
std::optional<std::string> write_export_file(const std::string& path, std::string_view bytes,
                                             FileSystem& files = posix_files());

}  // namespace clv
