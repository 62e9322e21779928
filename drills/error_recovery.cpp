// The one error handler of DRILLS: the message for the failure, a key, and the
// stage to go on at.
#include "engine.h"

namespace clv::drills {

Stage handle_failure(DrillsState&, const Failure&) { return Stage::Start; }

}  // namespace clv::drills
