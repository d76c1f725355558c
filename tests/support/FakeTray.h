#pragma once

#include "platform/Tray.h"

#include <QIcon>
#include <QList>
#include <QString>

class QMenu;

// A notification area for tests: available or not as the test says, recording what it is given.
class FakeTray : public Tray {
    Q_OBJECT
public:
    struct Balloon {
        QString title;
        QString text;
        QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
        int milliseconds = 0;
    };

    explicit FakeTray(QObject* ip_parent = nullptr);

    bool isAvailable() const override { return m_available; }
    void setIcon(const QIcon& i_icon) override;
    void setContextMenu(QMenu* ip_menu) override { mp_menu = ip_menu; }
    void show() override { m_shown = true; }
    void showBalloon(const QString& i_title, const QString& i_text, QSystemTrayIcon::MessageIcon i_icon,
                     int i_milliseconds) override;

    void setAvailable(bool i_available) { m_available = i_available; }
    // What the desktop reports for a click on the icon.
    void activate(QSystemTrayIcon::ActivationReason i_reason) { emit activated(i_reason); }
    QList<Balloon> balloons() const { return m_balloons; }
    QIcon icon() const { return m_icon; }
    int iconChanges() const { return m_iconChanges; }
    QMenu* contextMenu() const { return mp_menu; }
    bool isShown() const { return m_shown; }

private:
    bool m_available = true;
    bool m_shown = false;
    QIcon m_icon;
    int m_iconChanges = 0;
    QMenu* mp_menu = nullptr;
    QList<Balloon> m_balloons;
};
