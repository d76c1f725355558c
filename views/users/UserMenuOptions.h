#pragma once

#include "views/users/UserMenuServices.h"

#include <QObject>
#include <QString>

class QMenu;

// Fills a context menu with what can be done to one other user. It must live while the menu runs;
// its creator disposes of it afterwards.
class UserMenuOptions : public QObject {
    Q_OBJECT
public:
    UserMenuOptions(QMenu* menu, QString user, QObject* parent);
    ~UserMenuOptions() override;

    QString user() const { return m_user; }

    // Once, by the composition root (or a test), before the first menu.
    static void setServices(const UserMenuServices& i_services);

public slots:
    void OnMessageUser();
    void OnSetUserGroups();
    void OnAddUser();
    void OnRemoveUser();
    void OnBrowseUser();
    void OnUploadToUser();
    void OnUserLog();
    void OnUnshareFilesFromUser();
    void OnReshareFilesWithUser();
    void OnIgnoreUser();
    void OnUnignoreUser();
    void OnAddUserMembership();
    void OnRemoveUserMembership();
    void OnAddUserOperatorship();
    void OnRemoveUserOperatorship();
    void OnUserNote();
    void OnGetUserInfo();
    void OnGiftPrivileges();
    void OnAddRemoveOnlineAlert();

private:
    QString m_user;
};
