#pragma once

#include <QStringList>

#include <optional>

namespace altivane {

// The design file the program was started with from the file manager: the one argument after
// the program's name, unless it is an option. Any other command line opens nothing.
std::optional<QString> DesignFileArgument(const QStringList &arguments);

} // namespace altivane
