#pragma once

#include "cli/analysefile.h"
#include "tools/flightplan.h"

#include <QString>

namespace altivane {

// The flight plan of one design file as the program would make it just after opening the file:
// the engine confirmed from its designation, the run, then the plan with these inputs. Numbers
// unrounded, in s, m, m/s, and mm for sizes. A file that cannot be read or that the analysis
// refuses gives the same line as analyse.
FileReport PlanFile(const QString &path, const PlanInputs &inputs);

} // namespace altivane
