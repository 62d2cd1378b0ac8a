#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace altivane {

// The open and save dialog of design files. Nothing means the user cancelled.
class DesignFileDialog
{
public:
    virtual ~DesignFileDialog() = default;
    virtual std::optional<QString> AskOpenPath(const QString &title, const QString &initialPath) = 0;
    virtual std::optional<QString> AskSavePath(const QString &title, const QString &initialPath) = 0;
};

// Qt's file dialog with the filter "データファイル(*.avn)"; a name typed without an extension gets ".avn".
// Like the program always did, it neither asks before replacing a file nor insists that an opened one exists.
class QtDesignFileDialog final : public DesignFileDialog
{
public:
    explicit QtDesignFileDialog(QWidget *parent) : m_parent(parent) {}
    void SetParent(QWidget *parent) { m_parent = parent; }
    std::optional<QString> AskOpenPath(const QString &title, const QString &initialPath) override;
    std::optional<QString> AskSavePath(const QString &title, const QString &initialPath) override;

private:
    std::optional<QString> Ask(const QString &title, const QString &initialPath, bool save);
    QWidget *m_parent;
};

} // namespace altivane
