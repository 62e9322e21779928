// SPDX-License-Identifier: MIT
// Printing through CUPS. The status byte reads ready only when the destination
// exists, accepts jobs and is idle or printing; each print run is one text job.
// libcups is loaded when the printer is first asked for, so a run that never
// prints does not carry it and the libraries it brings along.
#include <cups/cups.h>

#include <cstdlib>

#include "machine/failure.h"
#include "real/lazy_library.h"
#include "real/printers.h"

namespace clv::real {

namespace {

// Collects the lines of a run in memory and hands them to CUPS as a single document when the run
// ends. Both status() and end_run() look the destination up again instead of keeping it, and free
// it themselves. CUPS is reached only through the pointers load_cups() gives, so a null from it
// must be ruled out before find_dest() or fail() is called.
struct Cups {
    // decltype takes the type from the CUPS header without referring to the function itself, so
    // these members create no link-time need for libcups.
    decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
};

// Null when libcups is not installed.
const Cups* load_cups() {
    return lazy_library<Cups>("libcups.so.2", [](const Symbols& lib, Cups& cups) {
        // The chain stops at the first name not found and the lambda then returns false.
        return lib.find("cupsGetNamedDest", cups.GetNamedDest) &&
               lib.find("cupsGetOption", cups.GetOption) &&
               lib.find("cupsFreeDests", cups.FreeDests) &&
               lib.find("cupsCreateJob", cups.CreateJob) &&
               lib.find("cupsStartDocument", cups.StartDocument) &&
               lib.find("cupsWriteRequestData", cups.WriteRequestData) &&
               lib.find("cupsFinishDocument", cups.FinishDocument) &&
               lib.find("cupsLastErrorString", cups.LastErrorString);
    });
}

class CupsPrinter final : public Printer {
  public:
    explicit CupsPrinter(std::string name) : m_name(std::move(name)) {}

    std::uint8_t status() override {
        if (!load_cups()) return printer_absent;
        cups_dest_t* dest = find_dest();
        if (!dest) return printer_absent;
        // A missing option gives null, which becomes state 0 and so reads as offline. State "3"
        // with accepting "true" is ready; "5" is offline whatever accepting says.
        const char* state =
            load_cups()->GetOption("printer-state", dest->num_options, dest->options);
        const char* accepting =
            load_cups()->GetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        // 3 idle, 4 processing, 5 stopped.
        int state_code = state ? std::atoi(state) : 0;
        bool ready = (state_code == 3 || state_code == 4) && accepting != nullptr &&
                     std::string_view(accepting) == "true";
        // Both option strings belong to dest, so ready has to be worked out before this call.
        load_cups()->FreeDests(1, dest);
        return ready ? printer_ready : printer_offline;
    }

    void print_line(std::string_view line) override { m_lines.emplace_back(line); }

    void end_run() override {
        if (m_lines.empty()) return;
        std::string text = print_job_text(m_lines);
        // Emptied before anything below can throw, so the lines of a failed run are not printed
        // again with the next one.
        m_lines.clear();
        const Cups* cups = load_cups();
        if (!cups) throw Failure(fail::not_ready, "CUPS is not installed");
        cups_dest_t* dest = find_dest();
        if (!dest) throw Failure(fail::not_ready, "no printer " + m_name);
        // Copied because freeing dest also frees its name, which the calls below still need.
        std::string queue = dest->name;
        cups->FreeDests(1, dest);
        int job = cups->CreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), "Clavitor", 0, nullptr);
        if (job == 0) fail(queue);
        // The final 1 marks this as the job's last document.
        if (cups->StartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, "Clavitor", CUPS_FORMAT_TEXT,
                                1) != HTTP_STATUS_CONTINUE) {
            fail(queue);
        }
        if (cups->WriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) !=
            HTTP_STATUS_CONTINUE) {
            // The document already started is ended before the failure is thrown.
            cups->FinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            fail(queue);
        }
        if (cups->FinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) fail(queue);
    }

  private:
    cups_dest_t* find_dest() {
        // A null name asks CUPS for the default destination.
        return load_cups()->GetNamedDest(CUPS_HTTP_DEFAULT,
                                         m_name.empty() ? nullptr : m_name.c_str(), nullptr);
    }

    [[noreturn]] static void fail(const std::string& queue) {
        throw Failure(fail::not_ready, queue + ": " + load_cups()->LastErrorString());
    }

    std::string m_name;
    std::vector<std::string> m_lines;
};

}  // namespace

std::unique_ptr<Printer> make_cups_printer(const std::string& name) {
    return std::make_unique<CupsPrinter>(name);
}

}  // namespace clv::real
