#pragma once

#include <QObject>
#include <QString>

// The chat word filter: a line is filtered when it contains one of the "filter_word" items (kept in
// lower case). The words are edited elsewhere; this decides and reports what it dropped.
class ChatFilter : public QObject {
    Q_OBJECT
public:
    // The process-wide filter, created on first use.
    static ChatFilter* Obj();

    bool IsFiltered(QString i_text) const;
    // Records a dropped line: raises ChatFiltered.
    void NotifyChatFiltered(QString i_text);

signals:
    void ChatFiltered(QString i_text);

private:
    ChatFilter() = default;
};
