#pragma once

#include "flightlog/flightlog.h"
#include "tools/altimetercsv.h"
#include "tools/twostation.h"

#include <QString>

namespace altivane {

// The flight log's reasons in Japanese, as the windows and altivane-cli show them.
QString TwoStationFaultText(const TwoStationFault &fault);
QString TwoStationFieldName(TwoStationField field); // 「基線」, 「方位角 1」, ...
QString AltimeterCsvFaultText(const AltimeterCsvFault &fault);
QString LogErrorText(const LogError &error, const QString &path);
QString MethodText(MeasureMethod method); // 「1 点測定」, 「2 点測定」, 「高度計」, ...

} // namespace altivane
