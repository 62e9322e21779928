// SPDX-License-Identifier: MIT
// The export's file, written whole as every file the user names is.
#include "export/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "machine/failure.h"
#include "machine/user_file.h"

namespace clv {

namespace {

// The reason a write of a file of `dir` failed with `code`.
std::string reason_of(int code, const std::filesystem::path& dir) {
    switch (code) {
        case fail::disk_full:
            return "the disk is full";
        case fail::write_protected:
            // errno means something only once access has failed, so the order of the two tests
            // matters; EROFS tells a read-only disk from a lack of permission.
            return ::access(dir.c_str(), W_OK) != 0 && errno == EROFS
                       ? "the disk is write-protected"
                       : "no permission to write it";
        case fail::file_not_found:
            return "there is no folder " + dir.string();
        case fail::not_regular_file:
            return "it is not a regular file";
        default:
            return "the disk is not ready";
    }
}

}  // namespace

std::optional<std::string> write_export_file(const std::string& path, std::string_view bytes,
                                             FileSystem& files) {
    const std::string head = "cannot write " + path + ": ";
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    // A path ending in a slash has an empty file name and is refused here, before the disk is
    // touched.
    if (name.empty() || name == "." || name == "..") return head + "name a file, not a folder";
    // A bare name has no parent, so the current folder stands in for the permission test.
    const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : ".";
    if (auto refused = not_a_plain_file(path, "the export"))
        return head + *refused + "; nothing was written";
    struct stat st {};
    // Taken before the write, so that a failure message mentions a previous file only if there was
    // one; lstat looks at the name itself and follows no link.
    const bool replacing = ::lstat(path.c_str(), &st) == 0;
    try {
        replace_user_file(path, bytes, "the export", files);
    } catch (const Failure& f) {
        std::string reason =
            f.code() == fail::not_regular_file
                ? not_a_plain_file(path, "the export").value_or(reason_of(f.code(), dir))
                : reason_of(f.code(), dir);
        return head + reason +
               (replacing ? "; the previous " + name + " is left as it was" : std::string());
    }
    return std::nullopt;
}

}  // namespace clv
