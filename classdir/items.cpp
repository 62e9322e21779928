// SPDX-License-Identifier: MIT
// Reading and writing the items of the suite's text files. The reader never
// looks further than one item or line plus its limit, so junk input costs
// at most a 256-byte buffer before it is refused.
#include "classdir/items.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "machine/failure.h"
#include "machine/rounding.h"
#include "machine/screen.h"

namespace clv {
namespace {

constexpr std::size_t max_item_chars = 255;
constexpr char end_of_file_mark = '\x1a';

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// A number as the files write it: sign, digits with at most one point, and an
// optional exponent (E or D). At least one digit before the exponent.
bool looks_like_number(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int exp_digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

ItemReader::ItemReader(std::string_view bytes) : m_bytes(bytes) {
    // A DOS end-of-file mark ends the data; whatever follows it is not read.
    std::size_t mark = m_bytes.find(end_of_file_mark);
    if (mark != std::string::npos) m_bytes.resize(mark);
}

bool ItemReader::at_end() const { return m_pos >= m_bytes.size(); }

std::string ItemReader::text() { return item(Overlong::Fail, max_item_chars); }

std::string ItemReader::text_cut(std::size_t keep) { return item(Overlong::Cut, keep); }

std::string ItemReader::item(Overlong overlong, std::size_t limit) {
    while (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ') ++m_pos;
    if (at_end()) throw Failure(fail::input_past_end, "no item left");

    auto too_long = [] { return Failure(fail::text_too_long, "item over 255 characters"); };
    // Whether the item may take one more character; past the limit, a cut item
    // drops the rest and a checked one fails.
    auto room = [&](const std::string& so_far) {
        if (so_far.size() < limit) return true;
        if (overlong == Overlong::Fail) throw too_long();
        return false;
    };
    auto finish_item = [this] {
        // The comma or line end that ends the item is consumed with it.
        if (m_pos >= m_bytes.size()) return;
        const char end = m_bytes[m_pos];
        if (end == ',' || end == '\r' || end == '\n') ++m_pos;
        if (end == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
    };

    std::string item;
    if (m_bytes[m_pos] == '"') {
        ++m_pos;
        // A quoted text runs to the next quote; an unclosed one ends at the line end.
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != '"' && !is_line_end(m_bytes[m_pos])) {
            if (room(item)) item.push_back(m_bytes[m_pos]);
            ++m_pos;
        }
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') ++m_pos;
        // Whatever stands between the closing quote and the comma is dropped.
        std::size_t dropped = 0;
        while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !is_line_end(m_bytes[m_pos])) {
            if (++dropped > max_item_chars && overlong == Overlong::Fail) throw too_long();
            ++m_pos;
        }
        finish_item();
        return item;
    }

    while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !is_line_end(m_bytes[m_pos])) {
        if (room(item)) item.push_back(m_bytes[m_pos]);
        ++m_pos;
    }
    finish_item();
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
}

double ItemReader::number() {
    std::string item = text();
    if (item.empty()) return 0;
    if (!looks_like_number(item)) throw Failure(fail::type_mismatch, "not a number: " + item);
    for (char& c : item) {
        if (c == 'd' || c == 'D') c = 'e';
    }
    const char* first = item.data();
    if (*first == '+') ++first;
    // strtod rather than from_chars: the latter's floating-point part would
    // bring in the maths library for nothing else. The program never changes
    // LC_NUMERIC, so the decimal point is always '.'.
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(first, &end);
    if (errno == ERANGE || end != item.data() + item.size() || !std::isfinite(value)) {
        throw Failure(fail::type_mismatch, "number out of range: " + item);
    }
    return value;
}

long ItemReader::whole() {
    double value = round_half_away(number());
    // Whole numbers of the files are the PC's long integers.
    if (value < -2147483648.0 || value > 2147483647.0) {
        throw Failure(fail::type_mismatch, "whole number out of range");
    }
    return static_cast<long>(value);
}

std::string ItemReader::line_cut(std::size_t keep) {
    if (at_end()) throw Failure(fail::input_past_end, "no line left");
    std::size_t end = m_pos;
    while (end < m_bytes.size() && !is_line_end(m_bytes[end])) ++end;
    std::string result = m_bytes.substr(m_pos, std::min(end - m_pos, keep));
    m_pos = end;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r') ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
    return result;
}

std::string ItemReader::line() {
    if (at_end()) throw Failure(fail::input_past_end, "no line left");
    std::string result;
    while (m_pos < m_bytes.size() && !is_line_end(m_bytes[m_pos])) {
        if (result.size() == max_item_chars)
            throw Failure(fail::text_too_long, "line over 255 characters");
        result.push_back(m_bytes[m_pos++]);
    }
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r') ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
    return result;
}

void ItemWriter::separate() {
    if (m_line_open) m_bytes.push_back(',');
    m_line_open = true;
}

void ItemWriter::text(std::string_view value) {
    separate();
    m_bytes.push_back('"');
    // A quote or line end inside would end the item early when read back and
    // shift every later field; it is written as an apostrophe or a blank.
    for (char c : value) {
        if (c == '"')
            c = '\'';
        else if (is_line_end(c))
            c = ' ';
        m_bytes.push_back(c);
    }
    m_bytes.push_back('"');
}

void ItemWriter::number(double value) {
    separate();
    m_bytes += plain_number(value);
}

void ItemWriter::end_line() {
    m_bytes += "\r\n";
    m_line_open = false;
}

void ItemWriter::line(std::string_view value) {
    if (m_line_open) end_line();
    m_bytes += value;
    end_line();
}

}  // namespace clv
