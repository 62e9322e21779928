// SPDX-License-Identifier: MIT
// Each file call of the class directory with the program's group held, and the
// group given back before the call's result (and errno) is returned.
#include "machine/group_guarded_files.h"

#include <fcntl.h>

#include <cerrno>

namespace clv {

namespace {

// The group for the length of one call; errno as the call left it.
class Held {
  public:
    Held(GroupPrivilege& group, std::string_view call, std::string_view name) : m_group(group) {
        // If raise throws, the object was never completed and its destructor does not run, so drop
        // is not called for a group that was not taken.
        m_group.raise(call, name);
    }
    ~Held() {
        // drop may make system calls of its own, which could overwrite the errno the caller is
        // about to read.
        const int err = errno;
        m_group.drop();
        errno = err;
    }
    // A copy would give the group back a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    GroupPrivilege& m_group;
};

}  // namespace

int GroupGuardedFiles::open_at(int dir_fd, const char* name, int flags, mode_t mode) {
    int fd;
    {
        // The inner block ends the hold before the directory is judged, so the check and the close
        // run without the group.
        Held held(m_group, "open", name);
        fd = m_inner.open_at(dir_fd, name, flags, mode);
    }
    // Opens without O_DIRECTORY, and all opens when no check was given, are returned as they are.
    if (fd < 0 || !m_may_use || (flags & O_DIRECTORY) == 0) return fd;
    struct stat st {};
    // The open descriptor is examined, not the name, so the directory judged is the one that will
    // be used even if the name is changed meanwhile. A failing fstat counts as a refusal.
    if (m_inner.fstat(fd, &st) == 0 && m_may_use(st)) return fd;
    m_inner.close(fd);
    // Set after the close, which could change errno itself.
    errno = EACCES;
    return -1;
}

int GroupGuardedFiles::open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) {
    // One hold spans all the attempts the inner call makes. The class file's name is passed on, as
    // the temporary's is not known yet.
    Held held(m_group, "open_temp", for_name);
    return m_inner.open_temp(dir_fd, for_name, temp_name);
}

ssize_t GroupGuardedFiles::read(int fd, void* buffer, std::size_t count) {
    // Held for each read, not for each file: read_to_end takes and returns the group once a step.
    Held held(m_group, "read", {});
    return m_inner.read(fd, buffer, count);
}

ssize_t GroupGuardedFiles::write(int fd, const void* bytes, std::size_t count) {
    Held held(m_group, "write", {});
    return m_inner.write(fd, bytes, count);
}

ssize_t GroupGuardedFiles::pread(int fd, void* buffer, std::size_t count, off_t offset) {
    Held held(m_group, "pread", {});
    return m_inner.pread(fd, buffer, count, offset);
}

int GroupGuardedFiles::ftruncate(int fd, off_t length) {
    Held held(m_group, "ftruncate", {});
    return m_inner.ftruncate(fd, length);
}

int GroupGuardedFiles::fsync(int fd) {
    Held held(m_group, "fsync", {});
    return m_inner.fsync(fd);
}

// Closing, like fstat below, works on an open descriptor and needs no file permission, so the
// group is not taken.
int GroupGuardedFiles::close(int fd) { return m_inner.close(fd); }

int GroupGuardedFiles::fstat(int fd, struct stat* st) { return m_inner.fstat(fd, st); }

int GroupGuardedFiles::stat_at(int dir_fd, const char* name, struct stat* st) {
    Held held(m_group, "stat", name);
    return m_inner.stat_at(dir_fd, name, st);
}

int GroupGuardedFiles::access_at(int dir_fd, const char* name, int mode) {
    // The effective ids are what the inner call tests with, so the answer holds for calls made
    // with the group.
    Held held(m_group, "access", name);
    return m_inner.access_at(dir_fd, name, mode);
}

int GroupGuardedFiles::link_at(int fd, int dir_fd, const char* name) {
    Held held(m_group, "link", name);
    return m_inner.link_at(fd, dir_fd, name);
}

int GroupGuardedFiles::rename_at(int dir_fd, const char* from, const char* to) {
    Held held(m_group, "rename", to);
    return m_inner.rename_at(dir_fd, from, to);
}

int GroupGuardedFiles::unlink_at(int dir_fd, const char* name) {
    Held held(m_group, "unlink", name);
    return m_inner.unlink_at(dir_fd, name);
}

int GroupGuardedFiles::fchmod(int fd, mode_t mode) {
    Held held(m_group, "fchmod", {});
    return m_inner.fchmod(fd, mode);
}

int GroupGuardedFiles::fchown(int fd, uid_t owner, gid_t group) {
    // An owner without privilege may give a file just a group the process belongs to, so the
    // program's group must be in effect here.
    Held held(m_group, "fchown", {});
    return m_inner.fchown(fd, owner, group);
}

// Taken without the group, since a record lock depends on how the descriptor was opened; a long
// wait for another run thus never holds it.
int GroupGuardedFiles::lock(int fd, LockType type) { return m_inner.lock(fd, type); }

int GroupGuardedFiles::try_lock(int fd, LockType type) { return m_inner.try_lock(fd, type); }

std::vector<std::string> GroupGuardedFiles::list(int dir_fd) {
    // `posix_files()` opens the directory anew to list it, which needs read permission again.
    Held held(m_group, "list", {});
    return m_inner.list(dir_fd);
}

}  // namespace clv
