#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace altivane {

struct MotorsReport {
    bool Ok = false;         // the file was read and at least one motor gives a flight
    QList<QByteArray> Lines; // compact JSON objects, UTF-8, no line ends
};

// The motor guide of one design file: one line per catalogue row in catalogue order, each with
// the published figures of the run on that motor and its ejection timing, or the run's failure
// as `analyse` reports it. A file that cannot be read gives its one failure line instead.
MotorsReport MotorGuideOfFile(const QString &path);

} // namespace altivane
