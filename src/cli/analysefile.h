#pragma once

#include "analysis/simulationresult.h"
#include "cli/jsonline.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace altivane {

// The published figures of a run as members of a JSON object, each as the launch display writes it.
JsonLine ResultMembers(const SimulationResult &result);

// Adds the failure of a run: "error" ("method" or "input") and the program's message.
JsonLine &AddRunFailure(JsonLine &line, Failure failure);

struct FileReport {
    bool Ok = false;
    QByteArray Line; // one compact JSON object, UTF-8, no line end
};

// One design file as the program would treat it just after starting: the file is opened, the
// engine confirmed from its designation, and the simulation run. The line holds the published
// figures as the launch display writes them, or the failure ("method", "input" or "file") with
// the program's message and reason ("item" and "field" when one field is to blame); with details
// also every unrounded stored value of the run; "warnings" when the file read oddly. The path may
// come from PathFromBytes: "file" is then readable text and "fileBytes" the name's bytes in hex.
FileReport AnalyseFile(const QString &path, bool details);

} // namespace altivane
