#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Type;

// The chat word filter: a line is filtered when it contains one of the "filter_word" items (kept in
// lower case). The words are edited elsewhere; this decides and reports what it dropped.
class ChatFilter : public QObject, public DataHandler {
    Q_OBJECT
public:
    // The process-wide filter, created on first use.
    static ChatFilter* Obj();

    bool IsFiltered(QString i_text);
    // Records a dropped line: raises ChatFiltered.
    void NotifyChatFiltered(QString i_text);

signals:
    void ChatFiltered(QString i_text);

private:
    ChatFilter() = default;
    void OnWordsChanged(Item i_word);
    const QStringList& words();

    // The words in the store's order, renewed when one is added or removed.
    QStringList m_words;
    Type* mp_wordType = nullptr;
    bool m_stale = true;
};
