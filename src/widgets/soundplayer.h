#pragma once

#include <QString>

class QObject;

namespace altivane {

// The folders the program looks in for its modules, in order: its own folder (the build tree),
// the installed module folder relative to the program, and the build tree it was built in (for
// the tests and benchmarks, which run from folders of their own).
QStringList ModuleFolders();

// Plays a sound file without waiting, through a player made at the first call as a child of owner
// and reused afterwards. The player comes from the sound module, loaded at that first call;
// without the module or a sound device nothing is heard and nothing else happens.
class SoundPlayer final
{
public:
    void Play(QObject *owner, const QString &path);

private:
    QObject *m_player = nullptr;
    bool m_tried = false;
};

} // namespace altivane
