#pragma once

#include <QByteArray>
#include <QString>

namespace altivane {

// File names on Linux are bytes. Names from archives made on Japanese Windows systems hold code
// page 932 bytes, which are not UTF-8 and which QString's own conversion turns into U+FFFD, so
// that the file can no longer be opened by that name. A path therefore travels as a QString in
// which every byte that is not part of valid UTF-8 stands as one code unit U+DC80 to U+DCFF;
// PathBytes gives the exact bytes back.

// The path of these bytes: valid UTF-8 decoded, every other byte kept as U+DC00 + byte.
QString PathFromBytes(const QByteArray &bytes);

// The bytes of a path made by PathFromBytes (or of any ordinary QString: its UTF-8).
QByteArray PathBytes(const QString &path);

// Whether the path came from bytes that are not valid UTF-8.
bool HoldsRawBytes(const QString &path);

// Whether the bytes are valid UTF-8 (the empty text and pure ASCII are).
bool IsValidUtf8(const char *bytes, qsizetype size);

// The path for people to read: each part between slashes as UTF-8, or else as code page 932
// when it reads as such, or else with U+FFFD for each byte that reads as neither.
QString ReadablePath(const QString &path);

} // namespace altivane
