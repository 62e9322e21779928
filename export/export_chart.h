// SPDX-License-Identifier: MIT
// The inline SVG charts of the register export's pages.
#pragma once

#include <string>
#include <vector>

#include "export/export_text.h"

namespace clv {

// The register page's chart of one student: speed over the recorded slots,
// each point with its title as a tooltip and the slot number below it, then
// the titles as a list.
std::string slot_speed_chart(const std::vector<Row>& rows, const ExerciseTitles& titles);

// The date axis and the scales every chart of a page shares. Each scale fills
// with the page's ordinary results: a result far above the rest is drawn at the
// top edge and marked, so it does not flatten everyone else's.
struct PageScale {
    bool dated = false;    // some result has a date
    bool undated = false;  // some result has none (recorded before the history)
    long long t_min = 0, t_max = 0;
    std::string first_day, last_day;  // the dates of t_min and t_max as recorded
    int speed_top = 30;
    double accuracy_top = 5;
};
PageScale page_scale(const std::vector<ResultRow>& rows);

// Speed over date with the target speed dashed; errors per 100 characters over
// date (a note instead when no result holds its characters). `who` names the
// student in the charts' labels.
std::string speed_chart(const std::vector<const ResultRow*>& rows, const ExerciseTitles& titles,
                        const PageScale& p, const std::string& who);
std::string accuracy_chart(const std::vector<const ResultRow*>& rows, const PageScale& p,
                           const std::string& who);

}  // namespace clv
