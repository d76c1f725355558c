#pragma once

#include "platform/SoundPlayer.h"

// Plays through the toolkit's QSound, which fails silently without a sound device.
class DesktopSoundPlayer : public SoundPlayer {
public:
    void play(const QString& i_path) override;
};
