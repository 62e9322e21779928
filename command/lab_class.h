// SPDX-License-Identifier: MIT
// QUORB in a lab: which class directory's register the module holds, the
// class directories a multiple disk check goes through from it, and the name
// the report and the option screens give it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "command/state.h"
#include "machine/machine.h"

namespace clv::quorb {

// The lab this class directory is part of, read after the gate; the register
// held is this class directory's own. A LAB that cannot be read is no lab.
void read_class_lab(QuorbState& s);

inline bool in_lab(const QuorbState& s) { return s.lab.has_value(); }

// In a lab, the class directories a multiple disk check reads after the
// register held, in the lab's order from it: indexes into lab->classes.
std::vector<std::size_t> classes_after_held(const QuorbState& s);

// Read the register of the lab's class directory `index` into the student table,
// which from now on is the one held.
void read_lab_class(QuorbState& s, std::size_t index);

// `use` with the disk of the class directory whose register is held.
void with_held_disk(QuorbState& s, const std::function<void(Disk&)>& use);

// `before`, the name of the class directory held and `after`, the name
// shortened so that the whole takes at most `width` characters. Bytes that
// would be controls are shown as '?'.
std::string held_class_text(QuorbState& s, std::string_view before, std::string_view after,
                            std::size_t width);

// A date as the printed report carries it: YYYY-MM-DD.
std::string report_date(const LocalTime& t);

}  // namespace clv::quorb
