#pragma once

#include <QString>

class ChatForm;

// The private chats page, as the main window and the chat views use it: one chat tab per user.
class ChatsForm {
public:
    virtual ~ChatsForm() = default;
    // The user's chat tab; one is opened for the user when there is none.
    virtual ChatForm* GetChatForm(QString i_user) = 0;
    // The user's chat tab as GetChatForm gives it, brought forward with the focus in its input.
    virtual void OpenChatForm(QString i_user) = 0;
};

// The private chats page; null until one exists.
extern ChatsForm* chatsForm;
