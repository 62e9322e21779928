// SPDX-License-Identifier: MIT
// Reading and writing the items of the suite's text files: items separated by
// commas or line ends, quoted texts that may hold commas, whole lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace clv {

// Reads items from the bytes of one file. Lines may end CR LF or LF; a DOS
// end-of-file mark (code 26) ends the data.
// Failures: 62 past the end, 15 an item or line over 255 characters,
// 13 a number item that is not a number.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes);

    // The next item as text: leading blanks skipped; a quoted text runs to the
    // next quote (commas inside kept) and the rest of the item is dropped;
    // otherwise up to the next comma or line end, surrounding blanks dropped.
    std::string text();
    // The same item of any length, cut to its first `keep` characters.
    std::string text_cut(std::size_t keep);
    // The next item as a number (an empty item is 0).
    double number();
    // The next item as a whole number (a fraction is rounded to the nearest,
    // halves away from zero). Outside the PC long range: failure 13.
    long whole();
    // The rest of the current line, without its line end (over 255 characters:
    // failure 15).
    std::string line();
    // The rest of the current line, of any length, cut to its first `keep`
    // characters.
    std::string line_cut(std::size_t keep);
    // Nothing but an end-of-file mark remains.
    bool at_end() const;

  private:
    enum class Overlong { Fail, Cut };
    std::string item(Overlong overlong, std::size_t limit);
    std::string m_bytes;  // a copy: the reader may outlive the text it was given
    std::size_t m_pos = 0;
};

// Builds the bytes of a file: items of a line are separated by commas, texts
// quoted, numbers plain, lines ended CR LF.
class ItemWriter {
  public:
    void text(std::string_view value);
    void number(double value);
    void end_line();
    // A whole line as it is, ended CR LF.
    void line(std::string_view value);
    const std::string& bytes() const { return m_bytes; }

  private:
    void separate();
    std::string m_bytes;
    bool m_line_open = false;
};

}  // namespace clv
