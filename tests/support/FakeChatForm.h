#pragma once

#include "views/chat/ChatForm.h"

#include <QDateTime>
#include <QLineEdit>
#include <QList>
#include <QString>

// One user's chat for tests: records the lines it is given; its input line is a real widget.
class FakeChatForm : public ChatForm {
public:
    struct Line {
        QString user;
        QString text;
        QDateTime time;
    };

    void AddChat(QString i_user, QString i_text, QDateTime i_time) override {
        m_lines << Line{i_user, i_text, i_time};
    }
    QWidget* GetChatEdit() override { return &m_edit; }

    QList<Line> lines() const { return m_lines; }

private:
    QList<Line> m_lines;
    QLineEdit m_edit;
};
