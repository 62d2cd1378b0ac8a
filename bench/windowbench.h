#pragma once
// What the window benchmarks share: a main window that touches neither the desktop's file
// association nor a file dialog, and the median of a run's samples.
#include "app/fileassociation.h"
#include "app/filedialog.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace altivane::bench {

class NoAssociation final : public FileAssociation
{
public:
    void Register(const QString &) override {}
};

class NoDialog final : public DesignFileDialog
{
public:
    std::optional<QString> AskOpenPath(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> AskSavePath(const QString &, const QString &) override { return std::nullopt; }
};

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace altivane::bench
