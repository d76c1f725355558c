#pragma once

#include "server/Server.h"
#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/users/OwnUserInfo.h"
#include "views/users/UserListServices.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class ChatsForm;
class PeerMessenger;
class QTreeWidget;
class UploadQueueProvider;
class QTreeWidgetItem;
class QTabWidget;
class UserInfoForm;
class UserListItemWidget;

namespace Ui {
class UserListForm;
}

// The page of the users kept track of: the user list with online state, statistics, groups and
// notes, and the unshared, ignored and online-alert lists. Built from the store once the data is
// loaded, then following it.
class UserListForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    explicit UserListForm(QWidget* ip_parent = nullptr);
    ~UserListForm() override;

    // Before the data is loaded: the alert type, saved, and the load and login followed.
    void init(const UserListServices& i_services);

    void UpdateUserGroupsDisplay(QString i_user);
    // The user's information tab, made (and the user asked) when there is none.
    UserInfoForm* GetUserInfoForm(QString i_user);
    QTabWidget* userInfoTabs() const;

    QTreeWidget* userList() const;
    QTreeWidget* unsharedList() const;
    QTreeWidget* ignoredList() const;
    QTreeWidget* onlineAlertList() const;
    // How many times each ordered list has been sorted, for the benchmark.
    int userListSorts() const { return m_userListSorts; }
    bool isSortPending() const { return m_userSortPending || m_alertSortPending; }

public slots:
    void OnActionBarTriggered(QWidget* ip_widget, QString i_key);
    void OnUserItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnConnected();
    void OnDataLoaded();
    // Answers a user's request for the local user's information.
    void OnUserInfoRequested(QString i_user);
    void OnUserInfoTabCloseRequested(int i_index);
    void OnUserListContextMenuRequested(QPoint i_point);
    void OnUnsharedListContextMenuRequested(QPoint i_point);
    void OnIgnoredListContextMenuRequested(QPoint i_point);
    void OnOnlineAlertListContextMenuRequested(QPoint i_point);

public:
    // Store handlers.
    void OnUserOnline(Item i_user);
    void OnUserOffline(Item i_user);
    void OnUserAddedToList(Item i_user);
    void OnUserRemovedFromList(Item i_user);
    void OnUserUnshared(Item i_user);
    void OnUserReshared(Item i_user);
    void OnUserIgnored(Item i_user);
    void OnUserUnignored(Item i_user);
    void OnUserNoteChanged(Item i_user);
    void OnUserNoteRemoved(Item i_user);
    void OnUserOnlineAlertAdded(Item i_user);
    void OnUserOnlineAlertRemoved(Item i_user);
    void OnUserGroupAdded(Item i_user);
    void OnUserGroupRemoved(Item i_user);
    void OnUserSharedFileCount(Item i_user);
    void OnUserAverageSpeed(Item i_user);

private:
    // The per-user menu of the row under the point; nothing on empty space.
    void showUserMenu(QTreeWidget* ip_list, QPoint i_point);
    void subscribeBelowList(const char* i_type, int i_listRelation, int i_relation,
                            void (UserListForm::*i_method)(Item));
    // The user's row of a list, through its node item, accepted only while the row lives.
    QTreeWidgetItem* rowOf(const Item& i_user, const char* i_nodeType) const;
    UserListItemWidget* userRowOf(const Item& i_user) const;
    void recordRow(const Item& i_user, const char* i_nodeType, QTreeWidgetItem* ip_row);
    void removeRow(const Item& i_user, const char* i_nodeType);
    UserListItemWidget* newUserRow(const Item& i_user);
    QTreeWidgetItem* newNotedRow(const Item& i_user, QTreeWidget* ip_list, const char* i_nodeType);
    QTreeWidgetItem* newAlertRow(const Item& i_user);
    void showGroups(const Item& i_user);
    void setUserRowOnline(UserListItemWidget* ip_row, bool i_online);
    void raiseOnlineAlert(const Item& i_user);
    // Sorts run once per burst, after it.
    void scheduleUserListSort();
    void scheduleAlertListSort();
    void sortUserList();
    void sortAlertList();

    std::unique_ptr<Ui::UserListForm> mp_ui;
    QPointer<Server> mp_server;
    QPointer<PeerMessenger> mp_messenger;
    QPointer<ChatsForm> mp_chats;
    UploadQueueProvider* mp_uploads = nullptr;
    QPointer<ActionSetToolBar> mp_actions;
    QPointer<EventToolBar> mp_events;
    SizeManager* mp_sizes = nullptr;
    QSet<const QTreeWidgetItem*> m_liveRows;
    QSet<const QObject*> m_liveInfoForms;
    UserInfoAnswerRate m_infoAnswers;
    bool m_userSortPending = false;
    bool m_alertSortPending = false;
    int m_userListSorts = 0;
};

extern UserListForm* userListForm;
