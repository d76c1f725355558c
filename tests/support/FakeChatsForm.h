#pragma once

#include "support/FakeChatForm.h"
#include "views/chat/ChatsForm.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// The private chats page for tests: one recording chat form per user, made on the first request.
// Installed as the chats page for its lifetime.
class FakeChatsForm : public ChatsForm {
public:
    FakeChatsForm() : mp_previous(chatsForm) { chatsForm = this; }
    ~FakeChatsForm() override { chatsForm = mp_previous; }
    FakeChatsForm(const FakeChatsForm&) = delete;
    FakeChatsForm& operator=(const FakeChatsForm&) = delete;

    ChatForm* GetChatForm(QString i_user) override {
        m_requested << i_user;
        std::unique_ptr<FakeChatForm>& form = m_forms[i_user];
        if (!form)
            form.reset(new FakeChatForm);
        return form.get();
    }

    // The form of the user, null when none was asked for.
    FakeChatForm* form(const QString& i_user) const {
        const auto found = m_forms.find(i_user);
        return found == m_forms.end() ? nullptr : found->second.get();
    }
    QStringList requested() const { return m_requested; }
    void clear() {
        m_forms.clear();
        m_requested.clear();
    }

private:
    ChatsForm* mp_previous;
    std::map<QString, std::unique_ptr<FakeChatForm>> m_forms;
    QStringList m_requested;
};
