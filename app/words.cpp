// SPDX-License-Identifier: MIT
// What the command line says of what went wrong, in words, and of file names,
// as characters.
#include "app/words.h"

#include <cerrno>

#include "machine/cp437.h"
#include "machine/failure.h"

namespace clv {

// Codes without a case of their own, unknown ones included, are told as a disk that is not ready.
std::string code_in_words(int code) {
    switch (code) {
        case fail::disk_full:
            return "the disk is full";
        case fail::write_protected:
            return "no permission, or a write-protected disk";
        case fail::not_regular_file:
            return "a file there is not a regular file";
        case fail::file_not_found:
            return "a file or folder is missing";
        default:
            return "the disk is not ready";
    }
}

// The value is compared with errno numbers and the category is not looked at, so this suits system
// errors such as std::filesystem reports on POSIX.
std::string error_in_words(const std::error_code& ec) {
    switch (ec.value()) {
        case EACCES:
        case EPERM:
            return "no permission";
        case ENOSPC:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case ENOENT:
            return "a folder of the path is missing";
        case ENOTDIR:
            return "a part of the path is not a folder";
        default:
            return ec.message();
    }
}

// Walks the bytes once: plain ASCII is copied, a valid UTF-8 sequence is copied whole, and any
// other byte goes through as_pc. The result can be longer than the input, so the reserve is only a
// first guess.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto as_pc = [&](unsigned char c) { out += utf8_encode(cp437_to_unicode(c)); };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            as_pc(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence of a character that is no control code is kept.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // The lead byte gives its low bits and each following byte adds six: C3 A9 starts as 3 and
        // becomes 3 * 64 + 0x29 = 0xE9. With length 0 the value is not used, since whole is then
        // false.
        char32_t cp = length == 4 ? c & 0x07 : length == 3 ? c & 0x0F : c & 0x1F;
        // This length test comes before the loop, so a sequence cut off by the end of the text is
        // never read past it.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest character that needs this many bytes. E0 80 AF decodes to 0x2F, below
        // 0x800, and is therefore not kept as a sequence.
        const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        // Surrogates are no characters, and 0x80 to 0x9F are control codes that some terminals
        // obey: C2 9B would be 0x9B, which starts a control sequence.
        if (whole && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) &&
            (cp < 0x80 || cp > 0x9F)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is used up, so the next is judged afresh: in E2 41 the E2 is shown as
            // a PC character and the A is kept.
            as_pc(c);
            ++i;
        }
    }
    return out;
}

std::string failure_in_words(const Failure& failure, std::string_view file) {
    // The failure's own file name wins; the caller's is used only when that is empty.
    const std::string name = failure.file().empty() ? std::string(file) : failure.file();
    // A failure to open the class directory itself names its path.
    const std::string shown = name.empty() || name.find('/') != std::string::npos
                                  ? std::string("the class directory")
                                  : printable(name);
    switch (failure.code()) {
        case fail::file_not_found:
            return shown + " is not there";
        case fail::disk_full:
            return shown + " could not be written: the disk is full";
        case fail::write_protected:
            return shown + " could not be written: no permission, or a write-protected disk";
        case fail::not_regular_file:
            switch (failure.file_fault()) {
                case Failure::FileFault::Damaged:
                    return shown + " is damaged or too large";
                case Failure::FileFault::Unreadable:
                    return shown + " cannot be read: no permission";
                case Failure::FileFault::NotRegular:
                    // Leaves the inner switch only, for the sentence just after it.
                    break;
            }
            return shown + " is not a regular file (a link, a folder or a device)";
        default:
            // Tested ahead of the general answer, so a code that means damage is not told as a
            // disk that is not ready.
            if (damaged_file_code(failure.code())) return shown + " is damaged";
            return shown + " could not be read or written: the disk is not ready";
    }
}

}  // namespace clv
