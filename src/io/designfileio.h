#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace altivane {

// A design read from a file, with what the user should know about the reading: items that lost
// characters at a double quote inside them, and a file that looks like UTF-8 rather than code
// page 932 (read as code page 932 all the same). Japanese sentences, one per point.
struct LoadedDesign {
    RocketDesign Design;
    QStringList Warnings;
};

// The most characters a text box holds; a longer item could not be shown or saved again whole.
inline constexpr qsizetype MaxItemCharacters = 32767;

// Reads the design file at path (a path from PathFromBytes may name a file by bytes that are not
// UTF-8). Everything is read and checked before a design is returned, so a caller applies either
// a whole design or nothing. The error is a Japanese sentence for the user: the file is missing
// or unreadable (with the system's reason), is not a design file (it ends before item 41), is
// larger than the 8 MiB read, holds bytes that are not code page 932, has an item longer than a
// text box holds, or has an item that cannot be applied.
Result<LoadedDesign, QString> LoadDesignFile(const QString &path);

// Writes the design file at path through WriteFileSafely, so a failed save leaves the old file as
// it was and a pipe, a device or a protected file is refused. The path is used as given (adding
// ".avn" is the dialog's business); a symbolic link is followed to the file it names. Refuses to write anything when a field holds a double quote or a
// character code page 932 cannot hold, naming those fields. Returns the reason in Japanese when
// nothing was saved (with the system's reason for a failed write), nothing when the file was written.
std::optional<QString> SaveDesignFile(const QString &path, const RocketDesign &design);

} // namespace altivane
