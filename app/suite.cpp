// SPDX-License-Identifier: MIT
// Which programs this build holds: each program folder adds itself. A program
// file nobody registered cannot be started: starting it is failure 53, as for a
// missing program file.
#include "app/suite.h"

#include <unistd.h>

#include <cstdlib>

#include "command/quorb.h"
#include "drills/drills.h"
#include "editor/exams.h"
#include "hello/hello.h"
#include "lessons/lessons.h"
#include "title/title.h"
#include "wordgame/zinger.h"

namespace clv {

ProgramRegistry suite_registry() {
    ProgramRegistry registry;
    drills::register_program(registry);
    title::register_program(registry);
    title::hello::register_program(registry);
    quorb::register_program(registry);
    exams::register_program(registry);
    lessons::register_program(registry);
    zinger::register_program(registry);
    return registry;
}

const char* default_program() {
    ProgramRegistry registry = suite_registry();
    if (registry.by_name("title")) return "title";
    return "drills";
}

std::filesystem::path data_dir(const char* argv0) {
    if (const char* env = std::getenv("CLAVITOR_DATA_DIR"); env && *env != '\0') return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    if (!exe.empty()) {
        std::filesystem::path installed = exe.parent_path().parent_path() / "share/clavitor/data";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    if (std::filesystem::is_directory(CLAVITOR_SOURCE_DATA_DIR, ec))
        return CLAVITOR_SOURCE_DATA_DIR;
    return CLAVITOR_INSTALL_DATA_DIR;
}

}  // namespace clv
