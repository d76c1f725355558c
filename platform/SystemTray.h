#pragma once

#include "platform/Tray.h"

#include <QSystemTrayIcon>

// The real notification-area icon, through QSystemTrayIcon.
class SystemTray : public Tray {
    Q_OBJECT
public:
    explicit SystemTray(QObject* ip_parent = nullptr);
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
};
