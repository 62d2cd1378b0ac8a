#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"

#include <QString>

#include <optional>

namespace altivane {

// The current design kept in the user's state folder, so that ending the program never costs
// work: a small UTF-8 JSON file with the 41 items as the window holds them (also characters that
// code page 932 cannot hold), not a design file.

// "$XDG_STATE_HOME/altivane/last-design.json", or under ~/.local/state when the variable is unset.
QString LastDesignPath();

// Writes the design there atomically (a temporary file renamed over the old one), making the
// folder if needed; the reason in Japanese when it could not.
std::optional<QString> WriteLastDesign(const QString &path, const RocketDesign &design);

// Reads the kept design, all or nothing; the reason in Japanese when there is none or it is unusable.
Result<RocketDesign, QString> ReadLastDesign(const QString &path);

} // namespace altivane
