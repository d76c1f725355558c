#pragma once

#include "platform/Tray.h"

#include <QSystemTrayIcon>

#include <functional>

// The real notification-area icon, through QSystemTrayIcon.
class SystemTray : public Tray {
    Q_OBJECT
public:
    // Asks the desktop whether it offers a tray now; a round trip to the display server.
    using AvailabilityProbe = std::function<bool()>;
    // How long an answer of the probe is taken as true: each message asks, a burst asks often.
    static constexpr qint64 kAvailabilityCacheMs = 5000;

    // A null probe: the toolkit's own.
    explicit SystemTray(QObject* ip_parent = nullptr, AvailabilityProbe i_probe = AvailabilityProbe());
    ~SystemTray() override;

    bool isAvailable() const override;
    void setIcon(const QIcon& i_icon) override;
    void setContextMenu(QMenu* ip_menu) override;
    void show() override;
    void showBalloon(const QString& i_title, const QString& i_text, QSystemTrayIcon::MessageIcon i_icon,
                     int i_milliseconds) override;

    // Whether the toolkit docks the icon itself and draws its own balloons, whose labels show plain
    // text; otherwise balloons go to the desktop's notification service, which reads markup.
    static bool DrawsOwnBalloons();

private:
    QSystemTrayIcon m_icon;
    AvailabilityProbe m_probe;
    mutable bool m_available = false;
    // When the probe was last asked (the clock's milliseconds); none yet while m_asked is false.
    mutable qint64 m_askedAt = 0;
    mutable bool m_asked = false;
};
