#pragma once

#include "tools/flightplan.h"

#include <QString>

#include <optional>

namespace altivane {

// The flight plan's inputs as the user typed them, kept per design outside the design file (which
// other copies of the program read): one small UTF-8 JSON file mapping a design's key to its texts.

// "$XDG_DATA_HOME/altivane/flight-plans.json", or under ~/.local/share when the variable is unset.
QString PlanStorePath();

// The key of a design: "file:" and its absolute path when it has a file, else "name:" and its name.
QString PlanKey(const QString &designPath, const std::string &rocketName);

// The texts kept for a key; nothing when none were kept or the store is unreadable.
std::optional<PlanTexts> ReadPlan(const QString &storePath, const QString &key);

// Keeps the texts under the key beside the others, replacing the store through WriteFileSafely
// so that it is never left half written; the reason in Japanese when it could not.
std::optional<QString> KeepPlan(const QString &storePath, const QString &key, const PlanTexts &texts);

// Copies the texts kept under one key to another that has none, as when a design is saved to a file.
void CarryPlan(const QString &storePath, const QString &from, const QString &to);

} // namespace altivane
