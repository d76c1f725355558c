/*
 * Copies the server connection, tool bars, size manager and chats view pointers into one struct
 * for the rooms view's init, so those members must be set before this runs.
 */
#include "app/MainWindow.h"

#include "ui_MainWindow.h"
#include "views/chat/ChatServices.h"
#include "views/chat/ChatsForm.h"
#include "views/rooms/RoomsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"

void MainWindow::initRoomsPage() {
    ChatServices services;
    services.server = mp_server;
    services.actions = actionBar;
    services.sizes = sizeManager;
    services.events = eventToolBar;
    services.chats = mp_ui->chatsForm;
    mp_ui->roomsForm->init(services);
}
