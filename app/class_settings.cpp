// SPDX-License-Identifier: MIT
// Listing and setting the class settings from the command line.
#include "app/class_settings.h"

#include "classdir/class_options.h"
#include "classdir/settings.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

void put(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

}  // namespace

int class_settings_command(const std::filesystem::path& class_dir,
                           const std::optional<std::string>& assignment, std::FILE* out,
                           std::FILE* err) {
    Disk disk(class_dir);
    if (!disk.find(settings_file)) {
        put(err, std::string("clavitor: no ") + settings_file +
                     " file here, so this is not a class directory; --set works in one\n");
        return 2;
    }
    try {
        if (!assignment) {
            for (const auto& [name, value] : class_option_values(read_class_options(disk)))
                put(out, std::string(name).append("=").append(value).append("\n"));
            return std::fflush(out) == 0 && std::ferror(out) == 0 ? 0 : 1;
        }
        if (auto refused = set_class_option(disk, *assignment)) {
            put(err, "clavitor: " + *refused + "; nothing was changed\n");
            return 2;
        }
    } catch (const Failure& f) {
        put(err, std::string("clavitor: ") + options_file + ": " + f.detail() + "\n");
        return 1;
    }
    return 0;
}

}  // namespace clv
