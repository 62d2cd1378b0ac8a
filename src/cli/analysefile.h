#pragma once

#include "analysis/simulationresult.h"
#include "cli/jsonline.h"
#include "design/result.h"
#include "design/rocketdesign.h"
#include "io/designfileio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>

namespace altivane {

struct FileReport {
    bool Ok = false;
    QByteArray Line; // one compact JSON object, UTF-8, no line end
};

// The members that name a file on every line about it: "file", readable, and for a name whose
// bytes are not UTF-8 (a path from PathFromBytes) also "fileBytes", the name's bytes in hex, so
// that a batch can match the line back to its file.
JsonLine FileMembers(const QString &path);

// The one line for a file that failed: its members, "ok":false, the error kind, the message and
// the warnings of the reading, if any.
FileReport FileFailed(const QString &path, const char *error, const QString &message, const QStringList &warnings = {});

// The line for a file that could not be read: "error":"file", "reason" (what went wrong:
// "missing", "permission", "folder", "not-a-file", "system", "read-error", "too-large",
// "malformed", "encoding", "item-too-long" or "no-name") and the message.
FileReport FileFailed(const QString &path, const DesignFileError &error);

// The published figures of a run as members of a JSON object, each as the launch display writes it.
JsonLine ResultMembers(const SimulationResult &result);

// Adds the failure of a run: "error" ("method" or "input") and the program's message.
JsonLine &AddRunFailure(JsonLine &line, Failure failure);

// One design file as the program would treat it just after starting: the file is opened, the
// engine confirmed from its designation, and the simulation run. The line holds the published
// figures as the launch display writes them, or the failure ("method", "input" or "file") with
// the program's message and reason ("item" and "field" when one field is to blame); with details
// also every unrounded stored value of the run; "warnings" when the file read oddly. The path may
// come from PathFromBytes: "file" is then readable text and "fileBytes" the name's bytes in hex.
FileReport AnalyseFile(const QString &path, bool details);

} // namespace altivane
