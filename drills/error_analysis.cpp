// The error analysis screens: the tally table, the advice and what was typed.
#include "engine.h"

namespace clv::drills {

Stage error_analysis(DrillsState&) { return Stage::ReportCard; }

}  // namespace clv::drills
