// SPDX-License-Identifier: MIT
// Fault injection in front of the real file-system calls.
#include "sim/sim_files.h"

#include <fcntl.h>

#include <cctype>
#include <cerrno>

#include "machine/failure.h"

namespace clv {

namespace {

// Passes file calls on to an inner file system, failing chosen ones first with a set errno.
// Faults, refused reads and write counts are kept by file name in capitals, so lookups go through
// upper. Opening a temporary file or an append records the descriptor with its target name in
// m_temps, which is how write and fsync, given only a descriptor, find their fault; close drops
// the record. rename_at is the last step and counts the write when it succeeds.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int errno_of(int code) {
    switch (code) {
        case fail::disk_full:
            return ENOSPC;
        case fail::write_protected:
            return EROFS;
        case fail::file_not_found:
            return ENOENT;
        case fail::not_regular_file:
            return ELOOP;
        default:
            return EIO;
    }
}

}  // namespace

void SimFiles::inject_fault(DiskOp op, std::string_view name, int code, int count, WriteStep at) {
    // One fault is held per operation and name: a second call replaces the first, along with what
    // was left of its count.
    m_faults[{op, upper(name)}] = Fault{code, count, at};
}

void SimFiles::deny_read(std::string_view name, int count) { m_denied[upper(name)] = count; }

int SimFiles::writes_of(std::string_view name) const {
    auto it = m_writes.find(upper(name));
    return it == m_writes.end() ? 0 : it->second;
}

bool SimFiles::fault_due(DiskOp op, const std::string& name, WriteStep at) {
    auto it = m_faults.find({op, name});
    if (it == m_faults.end() || it->second.count <= 0) return false;
    // A write fault waits for its own step and loses no count at the others; reads have a single
    // step, so theirs is not compared.
    if (op == DiskOp::Write && it->second.at != at) return false;
    --it->second.count;
    errno = errno_of(it->second.code);
    return true;
}

int SimFiles::open_at(int dir_fd, const char* name, int flags, mode_t mode) {
    // Directories, and names starting with a dot or slash, pass by the read faults and spend no
    // count.
    const bool reading = (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0 &&
                         name[0] != '.' && name[0] != '/';
    if (reading && fault_due(DiskOp::Read, upper(name), WriteStep::Data)) return -1;
    if (reading) {
        auto denied = m_denied.find(upper(name));
        if (denied != m_denied.end() && denied->second > 0) {
            --denied->second;
            errno = EACCES;
            return -1;
        }
    }
    if ((flags & O_APPEND) == 0) return m_inner.open_at(dir_fd, name, flags, mode);
    if (fault_due(DiskOp::Write, upper(name), WriteStep::Create)) return -1;
    const int fd = m_inner.open_at(dir_fd, name, flags, mode);
    if (fd >= 0) m_temps[fd] = Writing{upper(name), false};
    return fd;
}

int SimFiles::open_temp(int dir_fd, std::string_view for_name, std::string& temp_name) {
    const std::string name = upper(for_name);
    if (fault_due(DiskOp::Write, name, WriteStep::Create)) return -1;
    int fd;
    if (m_unnamed) {
        fd = m_inner.open_temp(dir_fd, for_name, temp_name);
    } else {
        temp_name = new_temp_name(for_name);
        fd = m_inner.open_at(dir_fd, temp_name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) temp_name.clear();
    }
    if (fd >= 0) m_temps[fd] = Writing{name, false};
    return fd;
}

ssize_t SimFiles::read(int fd, void* buffer, std::size_t count) {
    return m_inner.read(fd, buffer, count);
}

ssize_t SimFiles::write(int fd, const void* bytes, std::size_t count) {
    auto it = m_temps.find(fd);
    if (it != m_temps.end()) {
        Writing& w = it->second;
        if (w.half_written) {
            // The rest does not fit: the failure the fault stands for.
            if (fault_due(DiskOp::Write, w.name, WriteStep::Data)) return -1;
        } else if (count > 1) {
            // Only looked at here, not fired: the count is spent when the rest is written. Of 100
            // bytes, 50 go through and 50 is returned; the next write on this descriptor fails.
            auto f = m_faults.find({DiskOp::Write, w.name});
            if (f != m_faults.end() && f->second.count > 0 && f->second.at == WriteStep::Data) {
                // Half of the data reaches the temporary file first.
                w.half_written = true;
                return m_inner.write(fd, bytes, count / 2);
            }
        } else if (fault_due(DiskOp::Write, w.name, WriteStep::Data)) {
            // A single byte cannot be halved, so the fault strikes at once.
            return -1;
        }
    }
    return m_inner.write(fd, bytes, count);
}

int SimFiles::fsync(int fd) {
    auto it = m_temps.find(fd);
    if (it != m_temps.end() && fault_due(DiskOp::Write, it->second.name, WriteStep::Sync))
        return -1;
    return m_inner.fsync(fd);
}

int SimFiles::close(int fd) {
    // The system reuses descriptor numbers, so a stale record would let a fault hit an unrelated
    // file.
    m_temps.erase(fd);
    return m_inner.close(fd);
}

int SimFiles::link_at(int fd, int dir_fd, const char* name) {
    return m_inner.link_at(fd, dir_fd, name);
}

int SimFiles::rename_at(int dir_fd, const char* from, const char* to) {
    const std::string name = upper(to);
    // The fault is looked up by the target's name, since the temporary name in `from` is not the
    // one it was set for.
    if (fault_due(DiskOp::Write, name, WriteStep::Replace)) return -1;
    int result = m_inner.rename_at(dir_fd, from, to);
    if (result == 0) ++m_writes[name];
    return result;
}

}  // namespace clv
