// The "Status of Special Keys" screen: shows which lock keys are on, flashes
// them, and leaves for the main menu once all are off and the space bar is read.
#pragma once

#include "drills/state.h"

namespace clv::drills {

// Runs the screen until it is left; always returns Stage::MainMenu.
Stage lock_key_status(DrillsState& s);

}  // namespace clv::drills
