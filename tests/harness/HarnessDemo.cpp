// The demo user of the local network answers every private message, so that a newcomer sees a
// private chat work both ways.
#include "Harness.h"

#include "server/Server.h"
#include "store/GlobalSettings.h"

bool Harness::runDemoCommand(const QString& i_command, const QString& i_rest) {
    if (i_command != "auto-reply")
        return false;
    // "auto-reply <text>": from now on; "auto-reply" alone stops it.
    m_autoReply = i_rest.left(kMaxArgumentLength);
    if (!m_autoReplyWired) {
        m_autoReplyWired = true;
        connect(mp_server, &Server::PrivateChat, this, [this](QString i_user, QString, time_t, bool) {
            // One answer per message, never to itself, which would answer its own answer.
            if (m_autoReply.isEmpty() || i_user.isEmpty() || i_user == GetGlobal("username").asString())
                return;
            const bool sent = mp_server->SendPrivateChat(i_user, m_autoReply);
            Emit(QString("signal Harness.AutoReplied %1 %2")
                     .arg(EscapedWord(i_user), sent ? "true" : "false"));
        });
    }
    Emit("result auto-reply " + OneLine(m_autoReply));
    return true;
}
