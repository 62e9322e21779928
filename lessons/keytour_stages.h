// SPDX-License-Identifier: MIT
// KEYTOUR's screens, each returning the stage to go on at.
#pragma once

#include "lessons/keytour_state.h"

namespace clv::lessons::keytour {

// The title in its frame; the settings are read; a flashing Enter wait.
Stage title(KeytourState& s);
// The keyboard drawn as its three sections, with their names below.
Stage keyboard(KeytourState& s);
// Ten screens of text, the first six with the flashing Enter key symbol.
Stage text_screens(KeytourState& s);
// The tour's end: LETTRIX starts.
Stage start_lettrix(KeytourState& s);
// The way out of the error screen: HELLO starts.
Stage start_hello(KeytourState& s);

}  // namespace clv::lessons::keytour
