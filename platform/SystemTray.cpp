#include "platform/SystemTray.h"

#include "platform/NotificationMarkup.h"

SystemTray::SystemTray(QObject* ip_parent) : Tray(ip_parent) {
    connect(&m_icon, &QSystemTrayIcon::activated, this, &Tray::activated);
}

SystemTray::~SystemTray() = default;

bool SystemTray::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::setIcon(const QIcon& i_icon) {
    m_icon.setIcon(i_icon);
}

void SystemTray::setContextMenu(QMenu* ip_menu) {
    m_icon.setContextMenu(ip_menu);
}

void SystemTray::show() {
    m_icon.show();
}

void SystemTray::showBalloon(const QString& i_title, const QString& i_text,
                             QSystemTrayIcon::MessageIcon i_icon, int i_milliseconds) {
    // The desktop's notification server reads the texts as markup.
    m_icon.showMessage(EscapeNotificationMarkup(i_title), EscapeNotificationMarkup(i_text), i_icon,
                       i_milliseconds);
}
