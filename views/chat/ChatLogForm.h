#pragma once

#include "store/Item.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class ActionSetToolBar;

namespace Ui {
class ChatLogForm;
}

// The viewer of one chat log: the file read once when it is built, each line as plain text, with a
// find-as-you-type search and the "chat_log" actions (erase the log, open its folder). A log that
// cannot be read gives an empty viewer without actions. Its "chat_log_form" item goes with it.
class ChatLogForm : public QWidget {
    Q_OBJECT
public:
    ChatLogForm(QString i_path, QWidget* ip_parent, ActionSetToolBar* ip_actions);
    ChatLogForm(QString i_path, QWidget* ip_parent);
    ~ChatLogForm() override;

    // The log shown; empty when it could not be read.
    QString path() const { return m_path; }
    QString text() const;

    // The viewer whose address the item holds, while that viewer lives; else null.
    static ChatLogForm* FromItem(const Item& i_item);

public slots:
    void OnSearchTextChanged(QString i_text);
    void OnSearchBack();
    void OnSearchForward();
    void onActionTriggered(QWidget* ip_widget, QString i_key);

private:
    void load(const QString& i_path);
    void MarkFind();
    void MarkSearchButtons();
    void clearHighlight();

    std::unique_ptr<Ui::ChatLogForm> mp_ui;
    QString m_path;
};
