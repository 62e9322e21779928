// SPDX-License-Identifier: MIT
// The printer option, the file printer and the missing printer.
#include "real/printers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/failure.h"
#include "real/real_machine.h"

namespace clv::real {
namespace {

using Kind = PrinterChoice::Kind;

// The kind is matched by case, and only the first colon separates it from the rest, so "file:a:b"
// names the file a:b. A colon with nothing after it is refused.
TEST(PrinterOption, Parses) {
    struct Case {
        const char* option;
        std::optional<PrinterChoice> want;
    } cases[] = {
        {"", PrinterChoice{Kind::Cups, ""}},
        {"cups", PrinterChoice{Kind::Cups, ""}},
        {"cups:Room12", PrinterChoice{Kind::Cups, "Room12"}},
        {"file:/tmp/out.txt", PrinterChoice{Kind::File, "/tmp/out.txt"}},
        {"file:a:b", PrinterChoice{Kind::File, "a:b"}},
        {"none", PrinterChoice{Kind::None, ""}},
        {"cups:", std::nullopt},
        {"file:", std::nullopt},
        {"lpt1", std::nullopt},
        {"CUPS", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_printer_option(c.option), c.want) << '"' << c.option << '"';
    }
    EXPECT_TRUE(valid_printer_option("none"));
    // The empty option parses as the default CUPS printer, yet does not count as a valid option
    // when checked on its own.
    EXPECT_FALSE(valid_printer_option(""));
    EXPECT_FALSE(valid_printer_option("file:"));
}

class FilePrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/clv-printer-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // Bytes come back unconverted. A file that cannot be opened reads as an empty string, so a
    // missing file shows up as a mismatch.
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path m_dir;
};

TEST_F(FilePrinterTest, EachRunIsAppendedAsUtf8Lines) {
    std::unique_ptr<Printer> p = make_printer("file:" + (m_dir / "out.txt").string());
    EXPECT_EQ(p->status(), printer_ready);
    p->print_line("JANE");
    p->print_line("\xC9\xCD\xBB 3");  // a box corner and bar in CP437
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.txt")) << "written before the run ended";
    p->end_run();
    p->end_run();  // nothing new: no empty job
    // An empty line still counts as printed: it opens the second run and appears in the file as a
    // blank line.
    p->print_line("");
    p->print_line("TOM");
    p->end_run();
    EXPECT_EQ(read(m_dir / "out.txt"), "JANE\n\u2554\u2550\u2557 3\n\nTOM\n");
}

TEST_F(FilePrinterTest, AFileThatCannotBeWrittenIsAFailure) {
    // The parent folder does not exist. Making the printer and printing to it still succeed; the
    // failure comes from end_run, where the file is written.
    std::unique_ptr<Printer> p = make_printer("file:" + (m_dir / "missing/out.txt").string());
    p->print_line("JANE");
    try {
        p->end_run();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), fail::not_ready);
    }
    // The run is over; the next one starts afresh.
    EXPECT_NO_THROW(p->end_run());
}

// The printer file is replaced whole, its earlier runs kept, and nothing
// planted in its place is written through or waited on.
TEST_F(FilePrinterTest, ALinkOrAFifoAtThePathIsRefusedAndLeftAlone) {
    const std::filesystem::path target = m_dir / "target.txt";
    // The target has content of its own, so a write that followed the link would show in it.
    std::ofstream(target) << "kept\n";
    std::filesystem::create_symlink(target, m_dir / "link.txt");
    // Opening a FIFO for writing normally blocks until a reader comes, so a printer that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo((m_dir / "fifo.txt").c_str(), 0600), 0);
    for (const char* name : {"link.txt", "fifo.txt"}) {
        std::unique_ptr<Printer> p = make_printer("file:" + (m_dir / name).string());
        p->print_line("JANE");
        try {
            p->end_run();
            // ADD_FAILURE records the failure without leaving the test, so the second name is
            // still tried.
            ADD_FAILURE() << name << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), fail::not_ready) << name;
            EXPECT_NE(f.detail().find("it is a"), std::string::npos) << f.detail();
        }
    }
    EXPECT_EQ(read(target), "kept\n");
    // is_symlink looks at the link itself; a rename over it would have left a regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "link.txt"));
    // No temporary file is left beside them.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir)) ++entries;
    // The three entries are the target, the link and the FIFO.
    EXPECT_EQ(entries, 3u);
}

TEST(NoPrinter, IsNeverReadyAndLinesPrintedAnywayAreNotLost) {
    std::unique_ptr<Printer> p = make_printer("none");
    EXPECT_NE(p->status(), printer_ready);
    // A run with no lines has nothing to lose, so ending it succeeds even without a printer.
    EXPECT_NO_THROW(p->end_run());
    // The line is accepted here without a failure; end_run reports that it could not be printed.
    p->print_line("JANE");
    try {
        p->end_run();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), fail::not_ready);
    }
}

}  // namespace
}  // namespace clv::real
