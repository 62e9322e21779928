// SPDX-License-Identifier: MIT
// The folder watch of the real machine: inotify, with the terminal's input
// (standard input) polled beside it.
#pragma once

#include <memory>

#include "machine/folder_watch.h"

namespace clv::real {

// A watch on this machine. Folders on a network file system (NFS, SMB, 9P,
// FUSE), whose changes on another machine inotify never sees, are not watched.
std::unique_ptr<FolderWatch> make_inotify_watch();

}  // namespace clv::real
