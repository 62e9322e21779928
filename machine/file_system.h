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
#include <optional>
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

// Every call passed on to `inner()` (by default the calls themselves): the base
// of a file system that changes, counts or delays some calls and leaves the
// rest as they are.
class ForwardingFiles : public FileSystem {
  public:
    int open_at(int d, const char* n, int f, mode_t m) override {
        return inner().open_at(d, n, f, m);
    }
    int open_temp(int d, std::string_view f, std::string& t) override {
        return inner().open_temp(d, f, t);
    }
    ssize_t read(int fd, void* b, std::size_t c) override { return inner().read(fd, b, c); }
    ssize_t write(int fd, const void* b, std::size_t c) override { return inner().write(fd, b, c); }
    ssize_t pread(int fd, void* b, std::size_t c, off_t o) override {
        return inner().pread(fd, b, c, o);
    }
    int ftruncate(int fd, off_t l) override { return inner().ftruncate(fd, l); }
    int fsync(int fd) override { return inner().fsync(fd); }
    int close(int fd) override { return inner().close(fd); }
    int fstat(int fd, struct stat* st) override { return inner().fstat(fd, st); }
    int stat_at(int d, const char* n, struct stat* st) override {
        return inner().stat_at(d, n, st);
    }
    int access_at(int d, const char* n, int m) override { return inner().access_at(d, n, m); }
    int link_at(int fd, int d, const char* n) override { return inner().link_at(fd, d, n); }
    int rename_at(int d, const char* f, const char* t) override {
        return inner().rename_at(d, f, t);
    }
    int unlink_at(int d, const char* n) override { return inner().unlink_at(d, n); }
    int fchmod(int fd, mode_t m) override { return inner().fchmod(fd, m); }
    int fchown(int fd, uid_t o, gid_t g) override { return inner().fchown(fd, o, g); }
    int lock(int fd, LockType t) override { return inner().lock(fd, t); }
    int try_lock(int fd, LockType t) override { return inner().try_lock(fd, t); }
    std::vector<std::string> list(int d) override { return inner().list(d); }

  protected:
    // Where each call goes; called once a call.
    virtual FileSystem& inner() { return posix_files(); }
};

// The calls a class directory's files are read and written through: the calls
// themselves unless the start-up has put something in front of them (a
// program that holds its group only around these calls). A file the user
// names (an export, a printer file) never goes through them.
FileSystem& class_files();
// From now on `files` (which outlives every use); null: the calls themselves.
void use_class_files(FileSystem* files);

// Reads `fd` on to its end into `out`, or until `out` holds more than `cap`
// bytes; with pread from `offset` when one is given, else with read. The bytes
// go straight into the string, sized first from `size_hint` (the file's size):
// a buffer on the stack would put every call made while reading that much
// deeper, stack pages a seat then keeps for its whole run. False on a read
// error, with errno as the call left it.
bool read_to_end(FileSystem& files, int fd, std::string& out, std::size_t cap,
                 std::size_t size_hint, std::optional<off_t> offset = std::nullopt);

// The start of the name of every named temporary file of `name`: a point, a
// tilde, the name and a point ("." "~" "REPORT.STU" "."); six characters follow.
std::string temp_prefix(std::string_view name);
// temp_prefix(name) and six random letters and digits.
std::string new_temp_name(std::string_view name);
// Whether `entry` is the name of a temporary file of some class file.
bool is_temp_name(std::string_view entry);

}  // namespace clv
