// SPDX-License-Identifier: MIT
// Failure codes and the one mapping from errno to them.
#include "machine/failure.h"

#include <cerrno>

namespace clv {

namespace {
// Builds the what() text: code 53 with detail "roster" gives "failure 53: roster", and an empty
// detail gives just "failure 53".
std::string describe(int code, const std::string& detail) {
    std::string text = "failure " + std::to_string(code);
    if (!detail.empty()) text += ": " + detail;
    return text;
}
}  // namespace

Failure::Failure(int code, const std::string& detail, std::string file)
    : std::runtime_error(describe(code, detail)),
      m_code(code),
      m_file(std::move(file)),
      m_detail(detail) {}

// Shares its code with a file that is not regular, so only m_fault tells the two apart;
// class_file_message picks its wording from that, not from the code.
Failure Failure::damaged_file(const std::string& file) {
    Failure f(fail::not_regular_file, file + " is damaged or too large", file);
    f.m_fault = FileFault::Damaged;
    return f;
}

Failure Failure::unreadable_file(const std::string& file) {
    Failure f(fail::not_regular_file, file + " cannot be read", file);
    f.m_fault = FileFault::Unreadable;
    return f;
}

std::string class_file_message(const Failure& failure) {
    switch (failure.file_fault()) {
        case Failure::FileFault::Damaged:
            return failure.file() + " is damaged or too large.  Ask your instructor.";
        case Failure::FileFault::Unreadable:
            return failure.file() + " cannot be read.  Ask your instructor.";
        // Leaves the switch for the general wording below, which a fault kind without its own case
        // would also get.
        case Failure::FileFault::NotRegular:
            break;
    }
    return not_regular_file_message(failure.file());
}

std::string not_regular_file_message(std::string_view file) {
    return std::string(file) + " must be a regular file.  Ask your instructor.";
}

std::string damaged_file_message(std::string_view file) {
    return std::string(file) + " is damaged.  Ask your instructor.";
}

bool damaged_file_code(int code) {
    return code == fail::input_past_end || code == fail::type_mismatch ||
           code == fail::text_too_long;
}

// The result depends on err alone. Callers that must tell an unreadable file from a protected one
// have to catch EACCES and EPERM first, as fail_reading does.
int failure_code_from_errno(int err, Access access) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return fail::file_not_found;
        // Also reached without a system error: the write loops pass ENOSPC themselves when a write
        // returns 0 bytes.
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
        case EFBIG:
            return fail::disk_full;
        case EROFS:
        case EACCES:
        case EPERM:
            // A file the program may not touch reads as a protected disk too.
            return fail::write_protected;
        case ENAMETOOLONG:
            return fail::file_not_found;
        case ELOOP:
            // Opening without following links found one.
        case EISDIR:
            return fail::not_regular_file;
        // Any errno not listed lands here, such as the EIO whole_lines_end passes when a log read
        // returns 0 bytes.
        default:
            // EIO, ENXIO, ENODEV, EBUSY and the like: the drive is not ready.
            (void)access;
            return fail::not_ready;
    }
}

}  // namespace clv
