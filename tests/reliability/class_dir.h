// SPDX-License-Identifier: MIT
// A class directory for tests that run real processes on it, and the names in it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/file_system.h"

namespace clv::reliability {

// A fresh directory, in memory (/dev/shm) where there is one: what these tests
// look at is what a killed or racing process leaves, not how fast a disk syncs.
class ClassDir {
  public:
    ClassDir() {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        std::string pattern = (base / "clavitor-class-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        m_path = pattern;
    }
    ~ClassDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ClassDir(const ClassDir&) = delete;
    ClassDir& operator=(const ClassDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    std::vector<std::string> temporary_files() const {
        std::vector<std::string> temps;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            std::string name = entry.path().filename().string();
            if (is_temp_name(name)) temps.push_back(name);
        }
        std::sort(temps.begin(), temps.end());
        return temps;
    }

  private:
    std::filesystem::path m_path;
};

}  // namespace clv::reliability
