// SPDX-License-Identifier: MIT
// QUORB in a lab: the class directory whose register is held, and its name.
#include "command/lab_class.h"

#include <cstdio>
#include <filesystem>

#include "classdir/lab.h"
#include "classdir/progress.h"
#include "machine/disk.h"
#include "machine/failure.h"

namespace clv::quorb {

namespace {

// Without a lab held_class is just 0 and means nothing, so the own directory counts as held. The
// comparison also works when `current` lies outside `classes`, because nothing is indexed.
bool holds_own(const QuorbState& s) { return !s.lab || s.held_class == s.lab->current; }

std::string held_class_name(QuorbState& s) {
    // held_class can be past the end of `classes` when LAB leaves this directory out; the name
    // then comes from the disk's own path.
    if (s.lab && s.held_class < s.lab->classes.size()) {
        return class_name(s.lab->classes[s.held_class]);
    }
    std::error_code ec;
    // Made absolute so that a relative path such as "." still yields a directory name. The
    // error_code form reports failure without throwing, and the path is then used as given.
    const std::filesystem::path full = std::filesystem::absolute(s.m.disk().dir(), ec);
    return class_name(ec ? s.m.disk().dir() : full);
}

}  // namespace

void read_class_lab(QuorbState& s) {
    s.lab.reset();
    try {
        s.lab = read_lab(s.m.disk());
    } catch (const Failure&) {
        // A LAB that cannot be read is no lab.
    }
    // load_class has just read this directory's own register, so student table and held_class
    // agree from the start.
    s.held_class = s.lab ? s.lab->current : 0;
}

std::vector<std::size_t> classes_after_held(const QuorbState& s) {
    std::vector<std::size_t> order;
    if (!s.lab) return order;
    const std::size_t n = s.lab->classes.size();
    if (s.held_class >= n) {
        // This class directory, which LAB leaves out: every class of the lab follows.
        for (std::size_t i = 0; i < n; ++i) order.push_back(i);
        return order;
    }
    // Starts at 1 to skip the class held and wraps round: with n = 4 and class 1 held, the order
    // is 2, 3, 0. A lab of one class gives an empty list.
    for (std::size_t k = 1; k < n; ++k) order.push_back((s.held_class + k) % n);
    return order;
}

// Needs s.lab to be set, and an index inside `classes` unless it equals `current`.
void read_lab_class(QuorbState& s, std::size_t index) {
    if (index == s.lab->current) {
        s.students = read_progress(s.m.disk());
    } else {
        Disk other(s.lab->classes[index]);
        s.students = read_progress(other);
    }
    // Set after the read, so a read that throws leaves both the old table and the old held_class;
    // otherwise a later deletion would go to the wrong directory.
    s.held_class = index;
}

void with_held_disk(QuorbState& s, const std::function<void(Disk&)>& use) {
    if (holds_own(s)) {
        use(s.m.disk());
        return;
    }
    // This Disk lives until `use` returns, so the callback must not keep a reference to it.
    Disk other(s.lab->classes[s.held_class]);
    use(other);
}

std::string held_class_text(QuorbState& s, std::string_view before, std::string_view after,
                            std::size_t width) {
    std::string name = held_class_name(s);
    for (char& c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly count as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    const std::size_t fixed = before.size() + after.size();
    // delete_student passes 17 and 12 characters of fixed text with a width of 51, leaving 22 for
    // the name. The inner test keeps the unsigned subtraction from wrapping when the fixed text
    // alone is too long.
    if (fixed + name.size() > width) name.resize(width > fixed ? width - fixed : 0);
    return std::string(before) + name + std::string(after);
}

std::string report_date(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

}  // namespace clv::quorb
