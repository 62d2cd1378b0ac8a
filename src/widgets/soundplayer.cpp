/*
 * Finds the sound module on the first Play, in ModuleFolders' order, and keeps a player from the
 * first library there that resolves the factory symbol. It then drives that player by property and
 * method name alone.
 */
#include "widgets/soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>

namespace altivane {

QStringList ModuleFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.absolutePath(), QDir::cleanPath(program.absoluteFilePath(QStringLiteral(ALTIVANE_MODULES_FROM_PROGRAM))),
            QStringLiteral(ALTIVANE_BUILD_MODULES)};
}

void SoundPlayer::Play(QObject *owner, const QString &path)
{
    if (!m_tried) {
        // Set before searching, so a failed search is never repeated and later calls return at
        // once.
        m_tried = true;
        using MakePlayer = QObject *(*)(QObject *);
        for (const QString &folder : ModuleFolders()) {
            QLibrary module(QDir(folder).filePath(QStringLiteral("altivane-sound.so")));
            if (const auto make = reinterpret_cast<MakePlayer>(module.resolve("altivane_make_sound_player"))) {
                m_player = make(owner); // the module stays loaded: QLibrary unloads only on unload()
                break;
            }
        }
    }
    if (!m_player)
        return;
    m_player->setProperty("source", QUrl::fromLocalFile(path));
    QMetaObject::invokeMethod(m_player, "play");
}

} // namespace altivane
