// SPDX-License-Identifier: MIT
// Listing and setting the class settings from the command line.
#include "app/class_settings.h"

#include "app/words.h"
#include "classdir/class_options.h"
#include "classdir/lab.h"
#include "classdir/settings.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv {

namespace {

// Lists the class settings, or sets one and carries the change through every class directory of a
// lab. A set request passes three checks before anything is written: the settings file is there,
// check_class_option accepts the assignment, and the lab's list can be read. The directories found
// are then changed one after another by a callback, each through its own Disk, and failures are
// gathered instead of ending the run. Text goes to the two streams passed in, and the outcome
// comes back as an exit status.
void put(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

// Names of class directories, as a list: "1, 2, 3".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

ClassesToChange classes_to_change(const std::filesystem::path& class_dir) {
    Disk disk(class_dir);
    ClassesToChange classes;
    const std::optional<Lab> lab = read_lab(disk);
    if (!lab) {
        classes.dirs.push_back(class_dir);
        return classes;
    }
    classes.lab = true;
    // An index at or past the end of the list means LAB does not name this directory. With three
    // names in such a LAB, four directories are changed, this one first.
    if (lab->current >= lab->classes.size()) classes.dirs.push_back(class_dir);
    classes.dirs.insert(classes.dirs.end(), lab->classes.begin(), lab->classes.end());
    return classes;
}

int change_every_class(const ClassesToChange& classes, const std::function<void(Disk&)>& change,
                       const std::string& done, const std::function<std::string()>& alone,
                       std::FILE* out, std::FILE* err) {
    std::vector<std::string> changed, unchanged;
    std::string why;
    for (const std::filesystem::path& dir : classes.dirs) {
        const std::string name = printable(class_name(dir));
        try {
            std::error_code ec;
            // With the error_code overload, a failed lookup reads as "no directory" and takes the
            // same path as a missing one. The throwing overload would raise an exception that the
            // catch below, made for Failure, does not take.
            if (!std::filesystem::is_directory(dir, ec))
                throw Failure(fail::file_not_found, {}, dir.string());
            Disk disk(dir);
            // A class directory of the lab that is none.
            if (!disk.find(settings_file)) throw Failure(fail::file_not_found, {}, settings_file);
            // The name is recorded only once `change` has returned, so a Failure thrown by it puts
            // the directory in `unchanged` and never in both lists.
            change(disk);
            changed.push_back(name);
        } catch (const Failure& f) {
            unchanged.push_back(name);
            why += "clavitor: " + (classes.lab ? "class directory " + name + ": " : std::string()) +
                   failure_in_words(f) + "\n";
        }
    }
    if (!classes.lab) {
        if (!unchanged.empty()) {
            // A class on its own leaves just one line in `why`; its newline is cut off so the rest
            // of the sentence can follow.
            put(err, why.substr(0, why.size() - 1) + "; nothing was changed\n");
            return 1;
        }
        // `alone` must be called after the change has run, since it may report what the change
        // recorded, as the old value is below.
        const std::string more = alone();
        put(out, done + (more.empty() ? "" : " " + more) + ".\n");
        // `put` ignores what fwrite returns, so a failed write shows up here, in the flush or the
        // stream's error flag. The status is then 1 although the setting has been changed.
        return std::fflush(out) == 0 && std::ferror(out) == 0 ? 0 : 1;
    }
    if (!unchanged.empty()) {
        put(err, why);
        put(err, changed.empty()
                     ? "clavitor: nothing was changed in any class directory of the lab\n"
                     : "clavitor: " + done + " in class directories " + listed(changed) +
                           " of the lab, not in " + listed(unchanged) + "\n");
        return 1;
    }
    put(out, done + " in every class directory of the lab: " + listed(changed) + ".\n");
    return std::fflush(out) == 0 && std::ferror(out) == 0 ? 0 : 1;
}

int class_settings_command(const std::filesystem::path& class_dir,
                           const std::optional<std::string>& assignment, std::FILE* out,
                           std::FILE* err) {
    Disk disk(class_dir);
    if (!disk.find(settings_file)) {
        put(err, std::string("clavitor: no ") + settings_file +
                     " file here, so this is not a class directory; --set works in one\n");
        return 2;
    }
    if (!assignment) {
        try {
            for (const auto& [name, value] : class_option_values(read_class_options(disk)))
                put(out, std::string(name).append("=").append(value).append("\n"));
        } catch (const Failure& f) {
            put(err, "clavitor: " + failure_in_words(f, options_file) + "\n");
            return 1;
        }
        return std::fflush(out) == 0 && std::ferror(out) == 0 ? 0 : 1;
    }
    if (auto refused = check_class_option(*assignment)) {
        put(err, "clavitor: " + printable(*refused) + "; nothing was changed\n");
        return 2;
    }
    ClassesToChange classes;
    try {
        classes = classes_to_change(class_dir);
    } catch (const Failure& f) {
        put(err, "clavitor: " + failure_in_words(f, lab_file) + "; nothing was changed\n");
        return 1;
    }
    std::string was;
    // Both parts are cut at the first '=', so a later one stays in the value: "a=b=c" gives the
    // name "a" and the value "b=c".
    const std::string value = assignment->substr(assignment->find('=') + 1);
    const std::string name = assignment->substr(0, assignment->find('='));
    // In a lab each directory's change is handed the same `was`, which does no harm because the
    // old value is printed only for a class on its own.
    return change_every_class(
        classes, [&](Disk& d) { (void)set_class_option(d, *assignment, &was); },
        name + " is now " + value, [&] { return "(it was " + was + ")"; }, out, err);
}

}  // namespace clv
