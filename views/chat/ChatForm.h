#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/chat/ChatServices.h"
#include "views/chat/ChatTranscript.h"

#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QShowEvent;
class QTabWidget;

namespace Ui {
class ChatForm;
}

// The tab of one private conversation: the stored messages replayed, the user's away changes,
// what the own user types sent to that user, and the user's chat log on request.
class ChatForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    // ip_tabs: the chats page's tab widget, where chat log viewers are opened; not owned.
    ChatForm(QString i_user, QTabWidget* ip_tabs, QWidget* ip_parent, const ChatServices& i_services);
    ~ChatForm() override;

    QString user() const { return m_user; }
    void AddChat(QString i_user, QString i_text, QDateTime i_time);
    void AddStatusMessage(QString i_text);
    QWidget* GetChatEdit() const;
    void Focus();
    const ChatTranscript& transcript() const { return *mp_transcript; }

    // The tab whose address the "user_chat_widget" item holds, while that tab lives; else null.
    static ChatForm* FromItem(const Item& i_item);

public slots:
    void OnEnter();
    void CheckChatInactivity();
    void OnContextMenuRequested(QPoint i_point);
    void OnURLClicked(QUrl i_url);
    void onActionTriggered(QWidget* ip_widget, QString i_action);

public:
    void OnUserAway(Item i_user);
    void OnUserAvailable(Item i_user);

protected:
    void showEvent(QShowEvent* ip_event) override;

private:
    void replay();

    std::unique_ptr<Ui::ChatForm> mp_ui;
    QString m_user;
    QTabWidget* mp_tabs;
    QPointer<Server> mp_server;
    QPointer<EventToolBar> mp_events;
    QPointer<ActionSetToolBar> mp_actions;
    std::unique_ptr<ChatTranscript> mp_transcript;
};
