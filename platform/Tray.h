#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;

// The application's icon in the desktop's notification area. Every call is harmless where the
// desktop offers none.
class Tray : public QObject {
    Q_OBJECT
public:
    explicit Tray(QObject* ip_parent = nullptr) : QObject(ip_parent) {}

    // Whether the desktop offers a notification area now.
    virtual bool isAvailable() const = 0;
    virtual void setIcon(const QIcon& i_icon) = 0;
    // Not owned.
    virtual void setContextMenu(QMenu* ip_menu) = 0;
    virtual void show() = 0;
    // A balloon message at the icon; i_text is plain text.
    virtual void showBalloon(const QString& i_title, const QString& i_text,
                             QSystemTrayIcon::MessageIcon i_icon, int i_milliseconds) = 0;

signals:
    void activated(QSystemTrayIcon::ActivationReason i_reason);
};
