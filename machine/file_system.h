// SPDX-License-Identifier: MIT
// The file-system calls the class directory's files are made of, each one POSIX
// call (or two, where noted). `Disk` makes every call through this interface:
// the real machine gives it `posix_files()`, the calls themselves; the simulated
// machine puts its fault injection in front of them. Every call returns what the
// POSIX call returns and leaves errno as the call left it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clv {

enum class LockType { Shared, Exclusive, Unlock };

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // openat(2) on a name of the directory `dir_fd`.
    virtual int open_at(int dir_fd, const char* name, int flags, mode_t mode) = 0;
    // A new temporary file of the directory, open for writing, that is to replace
    // `for_name`: unnamed (O_TMPFILE) where the file system has them, and then
    // `temp_name` comes back empty; else a new hidden file named
    // temp_prefix(for_name) plus six characters, which `temp_name` gives back.
    virtual int open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) = 0;
    virtual ssize_t read(int fd, void* buffer, std::size_t count) = 0;
    virtual ssize_t write(int fd, const void* bytes, std::size_t count) = 0;
    // pread(2): `count` bytes at `offset`, the file position left as it is.
    virtual ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) = 0;
    // ftruncate(2).
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int fstat(int fd, struct stat* st) = 0;
    // fstatat(2) without following a final symbolic link.
    virtual int stat_at(int dir_fd, const char* name, struct stat* st) = 0;
    // faccessat(2) with the effective ids.
    virtual int access_at(int dir_fd, const char* name, int mode) = 0;
    // linkat(2): gives the unnamed file open at `fd` the name `name`.
    virtual int link_at(int fd, int dir_fd, const char* name) = 0;
    virtual int rename_at(int dir_fd, const char* from, const char* to) = 0;
    virtual int unlink_at(int dir_fd, const char* name) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
    // fcntl(2) record lock on the whole file, waiting for it (open file
    // description locks where the kernel has them, else process locks).
    virtual int lock(int fd, LockType type) = 0;
    // The same lock without waiting: -1 with errno EAGAIN (or EACCES) when
    // another run holds it.
    virtual int try_lock(int fd, LockType type) = 0;
    // The names in the directory (readdir(3)), hidden ones included, unsorted.
    virtual std::vector<std::string> list(int dir_fd) = 0;
};

// The calls themselves.
FileSystem& posix_files();

// The calls a class directory's files are read and written through: the calls
// themselves unless the start-up has put something in front of them (a
// program that holds its group only around these calls). A file the user
// names (an export, a printer file) never goes through them.
FileSystem& class_files();
// From now on `files` (which outlives every use); null: the calls themselves.
void use_class_files(FileSystem* files);

// The start of the name of every named temporary file of `name`: a point, a
// tilde, the name and a point ("." "~" "REPORT.STU" "."); six characters follow.
std::string temp_prefix(std::string_view name);
// temp_prefix(name) and six random letters and digits.
std::string new_temp_name(std::string_view name);
// Whether `entry` is the name of a temporary file of some class file.
bool is_temp_name(std::string_view entry);

}  // namespace clv
