// Printing through CUPS. The status byte reads ready only when the destination
// exists, accepts jobs and is idle or printing; each print run is one text job.
#include <cups/cups.h>

#include <cstdlib>

#include "failure.h"
#include "printers.h"

namespace clv::real {

namespace {

// Collects the lines of a run in memory and hands them to CUPS as one document when the run ends,
// so nothing reaches the queue before end_run(). The destination is looked up afresh for each
// status check and each job, so a printer that appears or stops meanwhile is noticed. Failures in
// sending leave as a Failure carrying the queue name and the CUPS message.
class CupsPrinter final : public Printer {
public:
    explicit CupsPrinter(std::string name) : m_name(std::move(name)) {}

    std::uint8_t status() override {
        cups_dest_t* dest = find();
        if (!dest) return printer_absent;
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        const char* accepting =
            cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        // 3 idle, 4 processing, 5 stopped.
        int state_code = state ? std::atoi(state) : 0;
        // Both option strings may be missing; a missing state counts as 0 and a missing accepting
        // flag as not ready.
        bool ready = (state_code == 3 || state_code == 4) && accepting &&
                     std::string_view(accepting) == "true";
        // Only now may the destination go, since state and accepting point into its options.
        cupsFreeDests(1, dest);
        return ready ? printer_ready : printer_offline;
    }

    void print_line(std::string_view line) override { m_lines.emplace_back(line); }

    void end_run() override {
        if (m_lines.empty()) return;
        std::string text = print_job_text(m_lines);
        // Cleared before anything can fail, so the lines of a failed run do not turn up in the
        // next one.
        m_lines.clear();
        cups_dest_t* dest = find();
        if (!dest) throw Failure(fail::not_ready, "no printer " + m_name);
        // The name is copied because cupsFreeDests releases the original.
        std::string queue = dest->name;
        cupsFreeDests(1, dest);
        int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), "Clavitor", 0, nullptr);
        if (job == 0) fail(queue);
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, "Clavitor", CUPS_FORMAT_TEXT,
                              1) != HTTP_STATUS_CONTINUE) {
            fail(queue);
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) !=
            HTTP_STATUS_CONTINUE) {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            fail(queue);
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) fail(queue);
    }

private:
    cups_dest_t* find() {
        // A null name asks CUPS for the default destination.
        return cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.empty() ? nullptr : m_name.c_str(),
                                nullptr);
    }

    [[noreturn]] static void fail(const std::string& queue) {
        throw Failure(fail::not_ready, queue + ": " + cupsLastErrorString());
    }

    std::string m_name;
    std::vector<std::string> m_lines;
};

}  // namespace

std::unique_ptr<Printer> make_cups_printer(const std::string& name) {
    return std::make_unique<CupsPrinter>(name);
}

}  // namespace clv::real
