/*
 * Hands out the installed player, or else one shared desktop player.
 */
#include "platform/SoundPlayer.h"

#include "platform/DesktopSoundPlayer.h"

namespace {
SoundPlayer* gp_player = nullptr;
}

SoundPlayer* SoundPlayer::Obj() {
    if (gp_player)
        return gp_player;
    // Built at the first call that finds no player installed.
    static DesktopSoundPlayer desktop;
    return &desktop;
}

void SoundPlayer::Install(SoundPlayer* ip_player) {
    gp_player = ip_player;
}
