/*
 * Takes argv[1] as the design path only when it is the sole, non-empty argument and does not start
 * with a dash.
 */
#include "app/arguments.h"

namespace altivane {

std::optional<QString> DesignFileArgument(const QStringList &arguments)
{
    if (arguments.size() != 2 || arguments.at(1).isEmpty() || arguments.at(1).startsWith(u'-'))
        return std::nullopt;
    return arguments.at(1);
}

} // namespace altivane
