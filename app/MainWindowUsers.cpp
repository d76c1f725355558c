/*
 * Hands the user list view its services in one struct: server connection, data saver, tool bars,
 * size manager, messenger, transfer queue manager and chats view. The pointers are read here, so
 * they must be set before the call.
 */
#include "app/MainWindow.h"

#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/DataSaver.h"
#include "transfers/TransferQueueManager.h"
#include "ui_MainWindow.h"
#include "views/users/UserListForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"

void MainWindow::initUserList() {
    UserListServices services;
    services.server = mp_server;
    services.saver = dataSaver;
    services.actions = actionBar;
    services.events = eventToolBar;
    services.sizes = sizeManager;
    services.messenger = peerMessenger;
    services.uploads = transferQueueManager;
    services.chats = mp_ui->chatsForm;
    mp_ui->userListForm->init(services);
}
