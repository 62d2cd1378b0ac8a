#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"
#include "io/safewrite.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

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

// How far a design file is read: the reader ignores whatever follows item 41, and the largest
// design the window can hold (41 fields of 32,767 characters, two bytes each) fits. A kept design
// holds one design as well and is read no further.
inline constexpr qint64 BytesPerMebibyte = 1024 * 1024;
inline constexpr qint64 MaxDesignBytes = 8 * BytesPerMebibyte;

// What went wrong with a design file, as facts; DesignFileMessage words it.
enum class DesignFileProblem {
    NoName,         // no path was given
    Missing,        // no such file (ENOENT)
    Folder,         // the path names a folder
    NotRegular,     // a pipe, a device or the like
    System,         // opening failed: Errno (EACCES and EPERM are a missing permission)
    ReadFailed,     // reading failed part way: Errno
    TooLarge,       // larger than the MaxDesignBytes read, and the 41 items are not complete within it
    NotDesignFile,  // the bytes end before item 41
    NotCodePage932, // Item holds bytes that are not code page 932 (LooksLikeUtf8: the file seems UTF-8)
    ItemTooLong,    // Item holds Length characters, more than a text box holds
    BadItem,        // Item's value (ItemText) cannot be applied
    Unstorable,     // saving: the Items hold a double quote or a character code page 932 cannot hold
    WriteFailed,    // saving: writing failed with Errno
};

struct DesignFileError {
    DesignFileProblem Problem = DesignFileProblem::System;
    QString Path;            // as given (a path from PathFromBytes may hold raw bytes)
    int Errno = 0;
    int Item = 0;            // 1 to 41
    QList<int> Items;        // Unstorable
    qsizetype Length = 0;    // ItemTooLong
    QString ItemText;        // BadItem
    bool LooksLikeUtf8 = false;
    WriteFailure Write;      // WriteFailed: what the safe write refused or the system's errno
};

// The error as one Japanese sentence for the user, naming the file and the item as the windows show them.
QString DesignFileMessage(const DesignFileError &error);

// Reads the design file at path (a path from PathFromBytes may name a file by bytes that are not
// UTF-8). Everything is read and checked before a design is returned, so a caller applies either
// a whole design or nothing.
Result<LoadedDesign, DesignFileError> LoadDesignFile(const QString &path);

// Writes the design file at path through WriteFileSafely, so a failed save leaves the old file as
// it was and a pipe, a device or a protected file is refused (WriteFailed, with Write saying why).
// The path is used as given (adding ".avn" is the dialog's business); a symbolic link is followed
// to the file it names. Refuses to write anything when a field holds a double quote or a
// character code page 932 cannot hold (Unstorable, naming those items).
Result<std::monostate, DesignFileError> SaveDesignFile(const QString &path, const RocketDesign &design);

} // namespace altivane
