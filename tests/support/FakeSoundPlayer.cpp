/*
 * Registers itself as the current SoundPlayer and withdraws on destruction only if still current.
 */
#include "support/FakeSoundPlayer.h"

FakeSoundPlayer::FakeSoundPlayer() {
    SoundPlayer::Install(this);
}

FakeSoundPlayer::~FakeSoundPlayer() {
    if (SoundPlayer::Obj() == this)
        SoundPlayer::Install(nullptr);
}

void FakeSoundPlayer::play(const QString& i_path) {
    m_played << i_path;
}
