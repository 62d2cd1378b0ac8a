#pragma once

#include <QString>

namespace altivane {

// The system's reason for a failed file operation (an errno value) as a Japanese sentence for
// the user, e.g. ENOSPC "ディスクの空き容量が足りません。". Reasons without a wording of their own
// give the system's text with its number.
QString SystemReason(int error);

} // namespace altivane
