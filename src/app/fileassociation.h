#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace altivane {

// Registers the program as the one that opens design files (".avn"). Rewritten at every start;
// every failure is silent, and start-up goes on as usual.
class FileAssociation
{
public:
    virtual ~FileAssociation() = default;
    virtual void Register(const QString &programPath) = 0;
};

inline constexpr char DesignMimeType[] = "application/x-altivane-design";

// The freedesktop form: a MIME type for "*.avn" and a desktop entry whose command passes the
// document, written into the user's data folder, then the desktop's databases refreshed.
class FreedesktopFileAssociation final : public FileAssociation
{
public:
    // dataHome: the user's data folder ($XDG_DATA_HOME, by default ~/.local/share).
    // Starts one of the desktop's tools with its arguments, without waiting for it.
    using ToolRunner = std::function<void(const QString &program, const QStringList &arguments)>;

    // refreshDatabases: run update-mime-database, update-desktop-database and xdg-mime in the background
    // (through runTool; by default detached processes) for the files whose content changed.
    explicit FreedesktopFileAssociation(QString dataHome, bool refreshDatabases = true, ToolRunner runTool = {});
    void Register(const QString &programPath) override;

    static QString DefaultDataHome();

private:
    QString m_dataHome;
    bool m_refreshDatabases;
    ToolRunner m_runTool;
};

// The Exec line of a desktop entry that runs the program with one document: the program path
// quoted so that blanks, quotes and dollar signs in folder names stay part of the path.
QString DesktopExecLine(const QString &programPath);

} // namespace altivane
