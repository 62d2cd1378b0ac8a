#pragma once

#include "design/result.h"
#include "tools/altimetercsv.h"

#include <QByteArray>
#include <QString>

namespace altivane {

inline constexpr qint64 MaxAltimeterFileBytes = 64 * 1024 * 1024;

// The text of an altimeter file's bytes as UTF-8: UTF-8 (with or without a byte-order mark) as it
// is, otherwise code page 932; nothing when the bytes are neither.
std::optional<std::string> AltimeterText(const QByteArray &bytes);

// The text of an altimeter's file as UTF-8, or why it cannot be read (a Japanese sentence).
Result<std::string, QString> LoadAltimeterText(const QString &path);

// The track in the text of the altimeter file at path, or the line and the reason, naming the file.
Result<AltimeterTrack, QString> AltimeterTrackOf(const QString &path, std::string_view text,
                                                 const AltimeterCsvOptions &options);

// Reads an altimeter's CSV file. The error is a Japanese sentence: the file cannot be read (with
// the system's reason), is larger than 64 MiB, is neither UTF-8 nor code page 932, or a line of it
// is refused (the line and the reason).
Result<AltimeterTrack, QString> ReadAltimeterFile(const QString &path, const AltimeterCsvOptions &options);

} // namespace altivane
