// SPDX-License-Identifier: MIT
// Files the user names, written whole as the class files are.
#include "machine/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

std::optional<std::string> not_a_plain_file(const std::string& path, std::string_view writer) {
    struct stat st {};
    // lstat looks at the link itself rather than its target. Any failure of it counts as no
    // objection, so a missing file can be made and other errors come from the later open or write.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISLNK(st.st_mode))
        return "it is a symbolic link, which " + std::string(writer) + " never writes through";
    if (S_ISFIFO(st.st_mode)) return "it is a FIFO (a named pipe), not a file";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

void replace_user_file(const std::string& path, std::string_view bytes, std::string_view writer,
                       FileSystem& files) {
    if (auto refused = not_a_plain_file(path, writer)) {
        throw Failure(fail::not_regular_file, *refused, path);
    }
    const std::filesystem::path p(path);
    // A bare name such as "list.txt" has no parent path, so the current directory stands in. Disk
    // gets the directory and the file name separately.
    const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : ".";
    Disk(dir, files).write_other(p.filename().string(), bytes);
}

std::string read_user_file(const std::string& path, std::string_view writer) {
    if (auto refused = not_a_plain_file(path, writer)) {
        throw Failure(fail::not_regular_file, *refused, path);
    }
    // The file may be replaced after the check above, so the flags repeat its main points: a link
    // fails to open, and a FIFO does not make the open wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file and an empty one give the same result, so callers cannot tell them apart.
        if (errno == ENOENT) return {};
        throw Failure(failure_code_from_errno(errno, Access::Read), path, path);
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Kept before close, which may change errno.
            const int err = errno;
            ::close(fd);
            throw Failure(failure_code_from_errno(err, Access::Read), path, path);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace clv
