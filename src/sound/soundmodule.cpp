// The sound player as a module of its own: the program loads it (and with it the sound libraries
// and their audio back-ends) the first time it plays a sound, not at start-up.
#include <QObject>
#include <QSoundEffect>

// A player of short sounds, owned by parent: set its "source" property to a file's URL and invoke
// its "play" slot.
extern "C" Q_DECL_EXPORT QObject *altivane_make_sound_player(QObject *parent)
{
    return new QSoundEffect(parent);
}
