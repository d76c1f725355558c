#include "app/MainWindow.h"

#include "server/Server.h"
#include "store/DataSaver.h"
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
    mp_ui->userListForm->init(services);
}
