// Whole-file reads and atomic whole-file writes in the class directory.
#include "common/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "common/failure.h"

namespace clv {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast through unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Only plain names of the class directory: no path, no hidden or special names.
void check_name(std::string_view name) {
    // A NUL would cut the name short once it is passed on as a C string, so another file than the
    // one named would be opened.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw Failure(fail::file_not_found, "bad file name");
    }
}

[[noreturn]] void fail_errno(int err, Access access, std::string_view name) {
    throw Failure(failure_code_from_errno(err, access), std::string(name));
}

bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what is done. On false,
        // errno still tells the caller why.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Disk::Disk(std::filesystem::path dir) : m_dir(std::move(dir)) {}

std::filesystem::path Disk::path_of(std::string_view name) const {
    check_name(name);
    return m_dir / std::string(name);
}

void Disk::inject_fault(DiskOp op, std::string_view name, int code, int count) {
    // Keyed by operation and capitalised name; injecting again for the same pair replaces the
    // earlier code and count.
    m_faults[{op, upper(name)}] = Fault{code, count};
}

int Disk::writes_of(std::string_view name) const {
    auto it = m_writes.find(upper(name));
    return it == m_writes.end() ? 0 : it->second;
}

void Disk::check_fault(DiskOp op, std::string_view name) {
    auto it = m_faults.find({op, upper(name)});
    if (it == m_faults.end() || it->second.count <= 0) return;
    // Each failure uses up one count: with a count of 2 the next two operations fail and the third
    // goes through.
    --it->second.count;
    throw Failure(it->second.code, "injected on " + std::string(name));
}

std::string Disk::read(std::string_view name) {
    std::filesystem::path path = path_of(name);
    check_fault(DiskOp::Read, name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) fail_errno(errno, Access::Read, name);
    struct stat st {};
    // Opening a directory for reading succeeds, so the type is checked on the open descriptor,
    // which cannot be swapped for another file in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Failure(fail::file_not_found, std::string(name));
    }
    std::string bytes;
    char buf[8192];
    while (bytes.size() < max_read_bytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so it is kept first.
            int err = errno;
            ::close(fd);
            fail_errno(err, Access::Read, name);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The loop tests the size only before each read, so after a short read the last chunk can pass
    // the limit by up to 8191 bytes; the excess is cut here.
    if (bytes.size() > max_read_bytes) bytes.resize(max_read_bytes);
    return bytes;
}

void Disk::write(std::string_view name, std::string_view bytes) {
    std::filesystem::path path = path_of(name);
    // The temporary lies in the same directory because rename is atomic only within one file
    // system. Its leading dot keeps it out of list().
    std::string temp_name(".");
    temp_name.append(name).append(".XXXXXX");
    std::string temp = (m_dir / temp_name).string();
    auto injected = m_faults.find({DiskOp::Write, upper(name)});
    bool fault_pending = injected != m_faults.end() && injected->second.count > 0;

    // mkstemp fills in the X's inside `temp` itself, so the later unlink and rename use the name
    // really created.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail_errno(errno, Access::Write, name);
    ::fchmod(fd, 0644);
    // Removes the temporary and throws, so no caller goes on past it. The code is worked out as
    // the argument, before close or unlink can change errno.
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw Failure(code, std::string(name));
    };
    if (fault_pending) {
        // A write that fails part-way: half the file reaches the temporary, never the old one.
        write_all(fd, bytes.substr(0, bytes.size() / 2));
        // check_fault uses up one count and throws; the failure is caught only so that the
        // temporary is removed before it goes on to the caller with the same code.
        try {
            check_fault(DiskOp::Write, name);
        } catch (const Failure& f) {
            abandon(f.code());
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (!write_all(fd, bytes) || ::fsync(fd) != 0)
        abandon(failure_code_from_errno(errno, Access::Write));
    // Some file systems report a write error only at close. The descriptor is not to be closed
    // again, so abandon is not used from here on.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail_errno(err, Access::Write, name);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail_errno(err, Access::Write, name);
    }
    // Syncing the directory makes the rename itself last through a crash. The new file is already
    // in place, so a failure here is not reported.
    int dir_fd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    // Reached only after the rename, so failed writes are not counted.
    ++m_writes[upper(name)];
}

bool Disk::exists(std::string_view name) const {
    struct stat st {};
    return ::stat(path_of(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> Disk::list() const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(m_dir.c_str());
    // A directory that cannot be opened looks like an empty one to the caller.
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string n = entry->d_name;
        if (n.empty() || n[0] == '.') continue;
        names.push_back(n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Disk::find(std::string_view name) const {
    check_name(name);
    // An exact match wins; otherwise the first in sorted order is taken, so of `Report.stu` and
    // `report.stu` a search for `REPORT.STU` gives `Report.stu`.
    if (exists(name)) return std::string(name);
    std::string wanted = upper(name);
    for (const std::string& n : list()) {
        if (upper(n) == wanted && exists(n)) return n;
    }
    return std::nullopt;
}

}  // namespace clv
