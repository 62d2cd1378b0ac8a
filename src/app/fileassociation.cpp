#include "app/fileassociation.h"

#include "io/pathbytes.h"
#include "io/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace altivane {

namespace {

constexpr char DesktopFileName[] = "altivane.desktop";
constexpr char MimeFileName[] = "altivane-design.xml";

// Whether the file already holds exactly this content, so that it need not be written again.
bool Holds(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != content.size())
        return false;
    return file.readAll() == content;
}

bool WriteWhole(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileSafely(PathBytes(path), content).has_value();
}

// The installed desktop/ files, compiled in: one source for what the package installs and what
// the program writes for the user, so both carry the same texts under the same desktop-file ID.
QByteArray Resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray MimeDefinition()
{
    return Resource(QStringLiteral(":/desktop/altivane-design.xml"));
}

QByteArray DesktopEntry(const QString &programPath)
{
    // The installed entry runs "altivane" from the PATH; the user's entry runs the program that is running.
    return QString::fromUtf8(Resource(QStringLiteral(":/desktop/altivane.desktop.in")))
        .replace(QStringLiteral("@EXEC@"), DesktopExecLine(programPath))
        .toUtf8();
}

} // namespace

QString DesktopExecLine(const QString &programPath)
{
    // Inside a quoted argument the backslash escapes ", `, $ and itself; a literal % is doubled.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    // The desktop file's own string escaping doubles every backslash once more.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

FreedesktopFileAssociation::FreedesktopFileAssociation(QString dataHome, bool refreshDatabases, ToolRunner runTool)
    : m_dataHome(std::move(dataHome)), m_refreshDatabases(refreshDatabases), m_runTool(std::move(runTool))
{
    if (!m_runTool)
        m_runTool = [](const QString &program, const QStringList &arguments) { QProcess::startDetached(program, arguments); };
}

QString FreedesktopFileAssociation::DefaultDataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void FreedesktopFileAssociation::Register(const QString &programPath)
{
    if (m_dataHome.isEmpty())
        return;
    const QDir home(m_dataHome);
    // Written at every start, but the desktop's databases are refreshed only for a file whose content
    // changed: most starts run none of the three tools.
    const auto changed = [](const QString &path, const QByteArray &content) {
        const bool same = Holds(path, content);
        return WriteWhole(path, content) && !same;
    };
    const bool mimeWritten = changed(home.filePath(QStringLiteral("mime/packages/") + MimeFileName), MimeDefinition());
    const bool entryWritten =
        changed(home.filePath(QStringLiteral("applications/") + DesktopFileName), DesktopEntry(programPath));
    if (!m_refreshDatabases)
        return;
    // Refreshed in the background: start-up never waits for the desktop's tools, and a missing tool is no error.
    if (mimeWritten)
        m_runTool(QStringLiteral("update-mime-database"), {home.filePath(QStringLiteral("mime"))});
    if (entryWritten) {
        m_runTool(QStringLiteral("update-desktop-database"), {home.filePath(QStringLiteral("applications"))});
        m_runTool(QStringLiteral("xdg-mime"),
                  {QStringLiteral("default"), QString::fromLatin1(DesktopFileName), QString::fromLatin1(DesignMimeType)});
    }
}

} // namespace altivane
