// SPDX-License-Identifier: MIT
// The keyboard picture of the missed keys: the keys where the keyboard lessons
// place them, every fifth column a key, shaded by the misses.
#include "export/export_keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "export/export_text.h"
#include "lessons/keyboard_picture.h"
#include "machine/rounding.h"

namespace clv {

namespace {

// One key of the picture: its two characters and where it lies.
struct PictureKey {
    unsigned char shifted = 0;
    unsigned char base = 0;
    int row = 0;  // 0 the digits' row .. 3 the row of Z
    int col = 0;  // the picture's column of its first cell
};

// The keys in picture order, from the lessons' position codes: each row's
// shifted characters, then the same row's unshifted ones in the same order.
std::vector<PictureKey> keyboard_keys() {
    struct Band {
        int shifted_first, base_first, count;
    };
    constexpr std::array<Band, 4> bands = {{{1, 13, 12}, {25, 37, 12}, {49, 61, 12}, {73, 84, 11}}};
    std::vector<PictureKey> keys;
    for (std::size_t r = 0; r < bands.size(); ++r) {
        for (int i = 0; i < bands[r].count; ++i) {
            const int base = bands[r].base_first + i;
            keys.push_back({lessons::position_char(bands[r].shifted_first + i),
                            lessons::position_char(base), static_cast<int>(r),
                            lessons::position_place(base).col});
        }
    }
    return keys;
}

constexpr int cell = 8;    // pixels a picture column
constexpr int key_w = 36;  // a key: five columns less a gap
constexpr int key_h = 36;
constexpr int row_step = 42;
constexpr int margin = 4;
constexpr int space_col = 12;  // the space bar: the picture's columns 12-56
constexpr int space_cols = 45;
constexpr int picture_w = 560;
constexpr int picture_h = margin + 5 * row_step;

int count_of(const MissedKeys& missed, unsigned char key) {
    for (const MissedKey& m : missed) {
        if (m.key == key) return m.count;
    }
    return 0;
}

// From white to dark red: none missed is white, the most missed the darkest.
struct Shade {
    std::string fill;
    bool dark = false;
};
Shade shade_of(int count, int most) {
    if (count <= 0 || most <= 0) return {"#ffffff", false};
    const double s = 0.2 + 0.8 * static_cast<double>(count) / most;
    auto channel = [s](int from, int to) {
        return std::to_string(static_cast<int>(round_half_away(from + (to - from) * s)));
    };
    return {"rgb(" + channel(255, 150) + "," + channel(255, 16) + "," + channel(255, 28) + ")",
            s > 0.55};
}

std::string times(int count) {
    return count == 1 ? std::string("once") : std::to_string(count) + " times";
}

std::string text_el(int x, int y, int size, const char* anchor, bool dark, const std::string& t) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" font-size=\"" +
           std::to_string(size) + "\" text-anchor=\"" + anchor + "\" fill=\"" +
           (dark ? "#fff" : "#222") + "\">" + html_escape(t) + "</text>";
}

// One key: its tooltip, its rectangle, its characters and its count.
std::string key_svg(int x, int y, int w, const std::vector<unsigned char>& chars,
                    const std::string& caption, const MissedKeys& missed, int most) {
    int count = 0;
    std::string tooltip;
    for (unsigned char c : chars) {
        const int n = count_of(missed, c);
        count += n;
        if (n > 0) tooltip += (tooltip.empty() ? "" : ", ") + key_name(c) + " missed " + times(n);
    }
    if (tooltip.empty()) tooltip = caption + ": not missed";
    const Shade shade = shade_of(count, most);
    std::string svg = "<g class=\"key\" data-misses=\"" + std::to_string(count) + "\"><title>" +
                      html_escape(tooltip) + "</title><rect x=\"" + std::to_string(x) + "\" y=\"" +
                      std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(key_h) + "\" rx=\"4\" fill=\"" + shade.fill +
                      "\" stroke=\"#888\"/>";
    if (chars.size() == 2 && std::isupper(chars[0]) != 0) {
        svg += text_el(x + w / 2, y + 23, 15, "middle", shade.dark, caption);
    } else if (chars.size() == 2) {
        svg += text_el(x + 6, y + 14, 12, "start", shade.dark, key_name(chars[0]));
        svg += text_el(x + 6, y + 31, 12, "start", shade.dark, key_name(chars[1]));
    } else {
        svg += text_el(x + w / 2, y + 23, 12, "middle", shade.dark, caption);
    }
    if (count > 0)
        svg += text_el(x + w - 4, y + key_h - 4, 9, "end", shade.dark, std::to_string(count));
    return svg + "</g>\n";
}

}  // namespace

MissedKeys sum_missed(const std::vector<const MissedKeys*>& missed) {
    std::array<int, 256> counts{};
    for (const MissedKeys* keys : missed) {
        for (const MissedKey& m : *keys) counts[m.key] += m.count;
    }
    MissedKeys sum;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] > 0) sum.push_back({static_cast<unsigned char>(k), counts[k]});
    }
    std::stable_sort(sum.begin(), sum.end(),
                     [](const MissedKey& a, const MissedKey& b) { return a.count > b.count; });
    return sum;
}

std::string key_name(unsigned char key) {
    if (key == ' ') return "space";
    return shown_text(std::string(1, static_cast<char>(key)));
}

std::string missed_text(const MissedKeys& missed, std::size_t most) {
    std::string text;
    for (std::size_t i = 0; i < missed.size() && i < most; ++i)
        text += (text.empty() ? "" : ", ") + key_name(missed[i].key) + " " +
                std::to_string(missed[i].count);
    return text;
}

std::string svg_keyboard(const MissedKeys& missed, const std::string& label) {
    static const std::vector<PictureKey> keys = keyboard_keys();
    // The darkest shade goes to the key missed most on this picture: a key's
    // count is both its characters'.
    int most = count_of(missed, ' ');
    std::vector<unsigned char> placed = {' '};
    for (const PictureKey& k : keys) {
        most = std::max(most, count_of(missed, k.shifted) + count_of(missed, k.base));
        placed.push_back(k.shifted);
        placed.push_back(k.base);
    }
    std::string svg = "<svg class=\"keyboard\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(picture_w) + "\" height=\"" + std::to_string(picture_h) +
                      "\" viewBox=\"0 0 " + std::to_string(picture_w) + " " +
                      std::to_string(picture_h) + "\" role=\"img\" aria-label=\"" +
                      html_escape(label) + "\">\n";
    for (const PictureKey& k : keys) {
        const std::string caption = std::isupper(k.shifted) != 0
                                        ? key_name(k.shifted)
                                        : key_name(k.shifted) + " and " + key_name(k.base);
        svg += key_svg(margin + (k.col - 1) * cell, margin + k.row * row_step, key_w,
                       {k.shifted, k.base}, caption, missed, most);
    }
    svg += key_svg(margin + (space_col - 1) * cell, margin + 4 * row_step, space_cols * cell - 4,
                   {' '}, "space", missed, most);
    svg += "</svg>\n";
    MissedKeys elsewhere;
    for (const MissedKey& m : missed) {
        if (std::find(placed.begin(), placed.end(), m.key) == placed.end()) elsewhere.push_back(m);
    }
    if (!elsewhere.empty()) {
        svg += "<p class=\"note\">Missed keys not on the picture: " +
               html_escape(missed_text(elsewhere, elsewhere.size())) + "</p>\n";
    }
    return svg;
}

}  // namespace clv
