#pragma once

#include "design/result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

namespace altivane {

// Why a file was not written: the kind, the system's errno where it has one, and the file's path
// (bytes, as PathBytes gives them). Worded for the user by WriteFailureReason, or by the caller.
enum class WriteFailureKind {
    NoName,       // the path is empty
    Folder,       // the path names a folder
    NotRegular,   // a pipe, a device or a socket (also through a link): never replaced by a file
    NotWritable,  // an existing file the user may not write (read-only, another user's)
    System,       // the system refused a step; Errno says why
};

struct WriteFailure {
    WriteFailureKind Kind = WriteFailureKind::System;
    int Errno = 0;
    QByteArray Path;
};

// Nothing to return but success.
struct Written {};

// The steps of one write, in order, for whoever wants to see them ("fsync-folder" and so on).
using WriteTrace = std::function<void(std::string_view step)>;

// Replaces the file at path by bytes, so that a failure at any point leaves the old file whole:
// a temporary ".avn-*.tmp" file in the same folder is written, synced to disk and renamed over
// the target, then the folder is synced so that the new name survives a power cut. A symbolic
// link is followed to the file it names. Refuses a folder, a pipe, a device or a socket, and a
// file the user may not write (also the user's own read-only file, even as root). The new file
// keeps the old one's permissions, owner and group (where the process may set them) and
// extended attributes. Temporary files of an earlier write in that folder that nobody holds any
// more (the program was killed) are removed first.
Result<Written, WriteFailure> WriteFileSafely(const QByteArray &path, const QByteArray &bytes,
                                              const WriteTrace &trace = {});

// The reason as a Japanese sentence, e.g. "通常のファイルではありません（パイプまたはデバイス）。".
QString WriteFailureReason(const WriteFailure &failure);

} // namespace altivane
