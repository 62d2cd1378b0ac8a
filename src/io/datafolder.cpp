/*
 * Finds the data folder. It is the program's own folder when Fire.wav or a Data folder stands
 * there, otherwise ../share/altivane beside it.
 */
#include "io/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace altivane {

QString DataFolderFor(const QString &programFolder)
{
    const QDir beside(programFolder);
    if (QFileInfo::exists(beside.filePath(QStringLiteral("Fire.wav")))
        || QFileInfo(beside.filePath(QStringLiteral("Data"))).isDir())
        return beside.absolutePath();
    // cleanPath folds the "..", so /usr/bin becomes /usr/share/altivane.
    return QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("../share/altivane")));
}

QString DataFolder()
{
    return DataFolderFor(QCoreApplication::applicationDirPath());
}

QString DataFile(const QString &relativePath)
{
    return QDir(DataFolder()).filePath(relativePath);
}

} // namespace altivane
