/*
 * Gives the user menu options the services they work with, then has the transfers view fill its
 * user menus with them.
 */
#include "app/MainWindow.h"

#include "server/Server.h"
#include "transfers/TransferQueueManager.h"
#include "ui_MainWindow.h"
#include "views/chat/ChatsForm.h"
#include "views/shares/SharesForm.h"
#include "views/transfers/TransfersForm.h"
#include "views/users/UserListForm.h"
#include "views/users/UserMenuOptions.h"

#include <QMenu>

void MainWindow::initUserMenu() {
    UserMenuServices services;
    services.server = gp_server;
    services.chats = mp_ui->chatsForm;
    services.shares = mp_ui->sharesForm;
    services.userList = userListForm;
    services.transfers = transferQueueManager;
    // Set on the class, not on an object, so it comes before a menu can be filled: the filler
    // passes only the menu and the user name.
    UserMenuOptions::setServices(services);
    // Parented to the menu, which the transfers view keeps only for the run of exec.
    mp_ui->transfersForm->setUserActionsFiller(
        [](QMenu* ip_menu, const QString& i_user) { new UserMenuOptions(ip_menu, i_user, ip_menu); });
}
