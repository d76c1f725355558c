#pragma once

#include <QObject>
#include <QString>

class QMenu;

// Appends to a menu the per-user actions for one user. It must live while the menu runs; its
// creator destroys it afterwards.
class UserMenuOptions : public QObject {
    Q_OBJECT
public:
    UserMenuOptions(QMenu* menu, QString user, QObject* parent);

    QString user() const { return m_user; }

    // What appends the actions after the separator; null appends none. Not owned.
    using Filler = void (*)(QMenu* ip_menu, const QString& i_user, UserMenuOptions* ip_options);
    static void InstallFiller(Filler i_filler);

private:
    QString m_user;
};
