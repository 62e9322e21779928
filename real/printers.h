// SPDX-License-Identifier: MIT
// The printers a printer option names: a CUPS queue, a file, or none. A print
// run's lines are kept until the run ends and then go out as one job.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace clv::real {

struct PrinterChoice {
    enum class Kind { Cups, File, None };
    Kind kind = Kind::Cups;
    // Cups: the queue (empty: the default destination). File: the path.
    std::string name;
    bool operator==(const PrinterChoice&) const = default;
};

// "" and "cups" (the default destination), "cups:NAME", "file:PATH", "none".
std::optional<PrinterChoice> parse_printer_option(const std::string& option);

// Status bytes other than ready: no printer answers, or one that is there but
// offline (stopped, refusing jobs).
inline constexpr std::uint8_t printer_absent = 0xFF;
inline constexpr std::uint8_t printer_offline = 0xCF;

// The lines of one print run as the text of one job: UTF-8, lines ended by LF;
// a form feed stays a form feed.
std::string print_job_text(const std::vector<std::string>& lines);

// Appends each print run to a file; always ready. FileStart::Fresh replaces
// what the file held with the first run.
enum class FileStart { Append, Fresh };
class FilePrinter final : public Printer {
  public:
    explicit FilePrinter(std::string path, FileStart start = FileStart::Append)
        : m_path(std::move(path)), m_start(start) {}
    std::uint8_t status() override { return printer_ready; }
    void print_line(std::string_view line) override { m_lines.emplace_back(line); }
    // Failure 71 (not ready) when the file cannot be written.
    void end_run() override;

  private:
    std::string m_path;
    FileStart m_start;
    std::vector<std::string> m_lines;
};

// Never ready; lines printed anyway are a not-ready failure when the run ends.
class NoPrinter final : public Printer {
  public:
    std::uint8_t status() override { return printer_absent; }
    void print_line(std::string_view) override { m_lines = true; }
    void end_run() override;

  private:
    bool m_lines = false;
};

// A CUPS destination; empty name: the default one.
std::unique_ptr<Printer> make_cups_printer(const std::string& name);

std::unique_ptr<Printer> make_printer_for(const PrinterChoice& choice);

}  // namespace clv::real
