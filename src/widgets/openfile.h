#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace altivane {

// Asks the user for a file to read; nothing when the user cancelled. A window is handed one, so
// that a test can answer in its place.
class OpenFileQuestion
{
public:
    virtual ~OpenFileQuestion() = default;
    virtual std::optional<QString> AskOpenFile(QWidget *parent, const QString &title, const QString &filter) = 0;
};

// Qt's own open dialog.
class QtOpenFileQuestion final : public OpenFileQuestion
{
public:
    std::optional<QString> AskOpenFile(QWidget *parent, const QString &title, const QString &filter) override;
};

} // namespace altivane
