#pragma once

#include <QString>

// Plays notification sounds. The desktop's player unless a test installs another one.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file once and returns at once; a file that cannot be played gives no sign.
    virtual void play(const QString& i_path) = 0;

    // The installed player, else the desktop's.
    static SoundPlayer* Obj();
    // Not owned; null puts the desktop's player back.
    static void Install(SoundPlayer* ip_player);
};
