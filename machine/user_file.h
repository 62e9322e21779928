// SPDX-License-Identifier: MIT
// A file the user names (an export, a printer file): replaced whole through a
// temporary file beside it, as the class files are, and never written through a
// symbolic link, a FIFO or a device planted in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/file_system.h"

namespace clv {

// What stands at `path` when it is not a file that `writer` ("the export") may
// replace: a sentence ("it is a symbolic link, which the export never writes
// through"); nothing for a regular file or none at all.
std::optional<std::string> not_a_plain_file(const std::string& path, std::string_view writer);

// Replace the file at `path` (or make it) with `bytes`: a temporary file beside
// it, synced and renamed over it. Failure 75 (not a regular file) for what
// not_a_plain_file refuses, before anything is opened; else the failures of
// Disk::write_other. The file there before is left as it was on every failure.
void replace_user_file(const std::string& path, std::string_view bytes, std::string_view writer,
                       FileSystem& files = posix_files());

// What a regular file at `path` holds (empty when there is none), read without
// following a link or waiting on a FIFO; failures as Disk's reads.
std::string read_user_file(const std::string& path, std::string_view writer);

}  // namespace clv
