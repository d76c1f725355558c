#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

// Records the paths it is asked to play. Installed for its lifetime.
class FakeSoundPlayer : public SoundPlayer {
public:
    FakeSoundPlayer();
    ~FakeSoundPlayer() override;

    void play(const QString& i_path) override;

    QStringList played() const { return m_played; }
    void clear() { m_played.clear(); }

private:
    QStringList m_played;
};
