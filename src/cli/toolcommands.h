#pragma once

#include "cli/analysefile.h"

#include <QString>

#include <optional>

namespace altivane {

// The rough estimate as the window computes it after the engine is confirmed from the given
// designation (no designation, or one the catalogue does not hold, leaves the fresh window's "0"
// figures): the engine's five figures and the four results, or the failure with the results the
// window would have written before it.
FileReport EstimateReport(const std::optional<QString> &engine, const QString &mass);

// The measured altitude as the window's label shows it, or the failure.
FileReport MeasureReport(const QString &distance, const QString &eyeHeight, const QString &angle);

} // namespace altivane
