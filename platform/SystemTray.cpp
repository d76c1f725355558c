#include "platform/SystemTray.h"

#include "platform/NotificationMarkup.h"
#include "store/Clock.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>

SystemTray::SystemTray(QObject* ip_parent, AvailabilityProbe i_probe)
    : Tray(ip_parent),
      m_probe(i_probe ? std::move(i_probe) : AvailabilityProbe(&QSystemTrayIcon::isSystemTrayAvailable)) {
    connect(&m_icon, &QSystemTrayIcon::activated, this, &Tray::activated);
}

SystemTray::~SystemTray() = default;

bool SystemTray::isAvailable() const {
    // A tray that appears or goes is seen within the cache's time.
    const qint64 now = Clock::NowMs();
    if (!m_asked || now - m_askedAt >= kAvailabilityCacheMs || now < m_askedAt) {
        m_available = m_probe();
        m_askedAt = now;
        m_asked = true;
    }
    return m_available;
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

bool SystemTray::DrawsOwnBalloons() {
    // The toolkit's X11 tray icon is a window of its own, made when the icon is docked; a
    // notification service takes the place of both where the desktop offers one.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (QByteArray(widget->metaObject()->className()) == "QSystemTrayIconSys")
            return true;
    return false;
}

void SystemTray::showBalloon(const QString& i_title, const QString& i_text,
                             QSystemTrayIcon::MessageIcon i_icon, int i_milliseconds) {
    // What a server or peer sent must show as written, whichever draws the balloon.
    if (DrawsOwnBalloons())
        m_icon.showMessage(i_title, i_text, i_icon, i_milliseconds);
    else
        m_icon.showMessage(EscapeNotificationMarkup(i_title), EscapeNotificationMarkup(i_text), i_icon,
                           i_milliseconds);
}
