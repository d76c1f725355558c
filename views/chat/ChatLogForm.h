#pragma once

#include "store/Item.h"

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// The viewer of one chat log: the file's lines, each trimmed, read once when it is built (an
// unreadable file gives an empty viewer). Its "chat_log_form" item goes with it. The log's own
// actions (clearing, the log folder) come with the chat log issue.
class ChatLogForm : public QWidget {
    Q_OBJECT
public:
    ChatLogForm(QString i_path, QWidget* ip_parent);
    ~ChatLogForm() override;

    QString path() const { return m_path; }
    QString text() const;

    // The viewer whose address the item holds, while that viewer lives; else null.
    static ChatLogForm* FromItem(const Item& i_item);

private:
    QString m_path;
    QPlainTextEdit* mp_view;
};
