#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// One user's private chat, as the main window uses it.
class ChatForm {
public:
    virtual ~ChatForm() = default;
    // Shows one incoming line.
    virtual void AddChat(QString i_user, QString i_text, QDateTime i_time) = 0;
    // The input line, which an event for this chat points to.
    virtual QWidget* GetChatEdit() = 0;
};
