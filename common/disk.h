// Text files of the class directory. Every read takes a whole file; every write
// replaces a whole file atomically (temporary file, fsync, rename), so a crash or
// a full or write-protected disk leaves the old file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clv {

enum class DiskOp { Read, Write };

class Disk {
  public:
    // Files larger than this are read only up to it; no reader needs more.
    static constexpr std::size_t max_read_bytes = 1 << 20;

    explicit Disk(std::filesystem::path dir);

    // The whole file. Failures: 53 missing, 71 not ready, 70 unreadable.
    std::string read(std::string_view name);
    // Replace the file with `bytes`. Failures: 61 full, 70 write-protected, 71 not ready.
    void write(std::string_view name, std::string_view bytes);
    bool exists(std::string_view name) const;
    // The name of an existing file that matches `name` without regard to letter case.
    std::optional<std::string> find(std::string_view name) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> list() const;

    const std::filesystem::path& dir() const { return m_dir; }

    // Fault injection for tests: the next `count` operations `op` on `name`
    // (any letter case) fail with `code` before touching the file. A failing
    // write still writes part of its temporary file first, then cleans it up.
    void inject_fault(DiskOp op, std::string_view name, int code, int count = 1);
    // How many writes of `name` reached the disk.
    int writes_of(std::string_view name) const;

  private:
    std::filesystem::path path_of(std::string_view name) const;
    void check_fault(DiskOp op, std::string_view name);

    struct Fault {
        int code = 0;
        int count = 0;
    };
    std::filesystem::path m_dir;
    std::map<std::pair<DiskOp, std::string>, Fault> m_faults;
    std::map<std::string, int> m_writes;
};

}  // namespace clv
