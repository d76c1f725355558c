#pragma once

#include <QString>

class ChatForm;

// The private chats page, as the main window uses it: one chat form per user.
class ChatsForm {
public:
    virtual ~ChatsForm() = default;
    // The user's chat form; a chat tab is opened for the user when there is none.
    virtual ChatForm* GetChatForm(QString i_user) = 0;
};

// The private chats page; null until one exists.
extern ChatsForm* chatsForm;
