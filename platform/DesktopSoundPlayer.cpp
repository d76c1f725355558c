/*
 * Passes the path straight to QSound's static play, which returns without waiting for the sound to
 * end.
 */
#include "platform/DesktopSoundPlayer.h"

#include <QSound>

void DesktopSoundPlayer::play(const QString& i_path) {
    QSound::play(i_path);
}
