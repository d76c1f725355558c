/*
 * Gives the chats form its server, tool bars and size manager, then passes on requests to open
 * chats.
 */
#include "app/MainWindow.h"

#include "server/Server.h"
#include "ui_MainWindow.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"

void MainWindow::initChatsPage() {
    // Reads sizeManager and eventToolBar as they stand, so init creates both objects before
    // calling this.
    mp_ui->chatsForm->init(ChatServices{mp_server, actionBar, sizeManager, eventToolBar});
}

void MainWindow::openMessageList() {
    mp_ui->chatsForm->OpenMessageList();
}

void MainWindow::messageUser(const QString& i_user) {
    if (i_user.isEmpty())
        return;
    // Brought forward at once, ahead of a burst's waiting tabs.
    mp_ui->chatsForm->OpenChatForm(i_user);
}
