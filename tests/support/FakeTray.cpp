/*
 * Stores each icon and balloon it is handed; setting the same icon twice still counts as two
 * changes.
 */
#include "support/FakeTray.h"

FakeTray::FakeTray(QObject* ip_parent) : Tray(ip_parent) {}

void FakeTray::setIcon(const QIcon& i_icon) {
    m_icon = i_icon;
    ++m_iconChanges;
}

void FakeTray::showBalloon(const QString& i_title, const QString& i_text, QSystemTrayIcon::MessageIcon i_icon,
                           int i_milliseconds) {
    m_balloons << Balloon{i_title, i_text, i_icon, i_milliseconds};
}
