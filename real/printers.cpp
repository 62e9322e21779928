// SPDX-License-Identifier: MIT
// The file printer, the missing printer and the printer option.
#include "real/printers.h"

#include <cerrno>
#include <cstring>

#include "machine/cp437.h"
#include "machine/failure.h"
#include "machine/user_file.h"
#include "real/real_machine.h"

namespace clv::real {

namespace {
// Whatever stops the lines reaching the printer, the printer is not ready; the
// reason as the system says it (the file's own sentence for one that is no
// plain file).
[[noreturn]] void fail_printing(const std::string& path, const Failure& f) {
    int err = EIO;
    switch (f.code()) {
        case fail::file_not_found:
            err = ENOENT;
            break;
        case fail::disk_full:
            err = ENOSPC;
            break;
        case fail::write_protected:
            err = EACCES;
            break;
        case fail::not_regular_file:
            if (auto odd = not_a_plain_file(path, "the printer"))
                throw Failure(fail::not_ready, path + ": " + *odd);
            break;
        default:
            break;
    }
    throw Failure(fail::not_ready, path + ": " + std::strerror(err));
}
}  // namespace

std::optional<PrinterChoice> parse_printer_option(const std::string& option) {
    using Kind = PrinterChoice::Kind;
    if (option.empty() || option == "cups") return PrinterChoice{Kind::Cups, ""};
    if (option == "none") return PrinterChoice{Kind::None, ""};
    if (option.rfind("cups:", 0) == 0 && option.size() > 5) {
        return PrinterChoice{Kind::Cups, option.substr(5)};
    }
    if (option.rfind("file:", 0) == 0 && option.size() > 5) {
        return PrinterChoice{Kind::File, option.substr(5)};
    }
    return std::nullopt;
}

std::string print_job_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // A form feed starts a new page; it is no glyph to show.
        std::size_t from = 0;
        for (std::size_t ff; (ff = line.find('\f', from)) != std::string::npos; from = ff + 1) {
            text += cp437_to_utf8(std::string_view(line).substr(from, ff - from));
            text += '\f';
        }
        text += cp437_to_utf8(std::string_view(line).substr(from));
        text += '\n';
    }
    return text;
}

void FilePrinter::end_run() {
    if (m_lines.empty()) return;
    std::string text = print_job_text(m_lines);
    m_lines.clear();
    const bool fresh = m_start == FileStart::Fresh;
    m_start = FileStart::Append;
    // The file is replaced whole, the run added to what it held, so a failure
    // part way leaves it as it was.
    try {
        if (!fresh) text = read_user_file(m_path, "the printer") + text;
        replace_user_file(m_path, text, "the printer");
    } catch (const Failure& f) {
        fail_printing(m_path, f);
    }
}

void NoPrinter::end_run() {
    if (!m_lines) return;
    m_lines = false;
    throw Failure(fail::not_ready, "no printer");
}

std::unique_ptr<Printer> make_printer_for(const PrinterChoice& choice) {
    switch (choice.kind) {
        case PrinterChoice::Kind::Cups:
            return make_cups_printer(choice.name);
        case PrinterChoice::Kind::File:
            return std::make_unique<FilePrinter>(choice.name);
        case PrinterChoice::Kind::None:
            break;
    }
    return std::make_unique<NoPrinter>();
}

}  // namespace clv::real

namespace clv {

bool valid_printer_option(const std::string& option) {
    return !option.empty() && real::parse_printer_option(option).has_value();
}

std::unique_ptr<Printer> make_printer(const std::string& option) {
    std::optional<real::PrinterChoice> choice = real::parse_printer_option(option);
    if (!choice) return std::make_unique<real::NoPrinter>();
    return real::make_printer_for(*choice);
}

}  // namespace clv
