#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"

#include <QString>

#include <optional>

namespace altivane {

// Reads the design file at path. Everything is read and checked before a design is returned,
// so a caller applies either a whole design or nothing. The error is a Japanese sentence for
// the user: the file is missing or unreadable, is not a design file (it ends before item 41),
// holds bytes that are not code page 932, or has an item that cannot be applied.
Result<RocketDesign, QString> LoadDesignFile(const QString &path);

// Writes the design file at path through a temporary file in the same folder that replaces the
// target only once it is complete, so a failed save leaves the old file as it was. The path is
// used as given (adding ".avn" is the dialog's business). Refuses to write anything when a field
// holds a double quote or a character code page 932 cannot hold, naming those fields.
// Returns the reason in Japanese when nothing was saved, nothing when the file was written.
std::optional<QString> SaveDesignFile(const QString &path, const RocketDesign &design);

} // namespace altivane
