#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class AwayManager;
class DNetManager;
class DelayedInvoker;
class FakeSecretStore;
class HarnessLog;
class PeerMessenger;
class QSocketNotifier;
class QTcpSocket;
class Server;
class SharedFoldersManager;
class TransferQueueManager;
class UpdateChecker;

// The client's services without windows: created in the composition root's order, driven by
// commands on standard input (one per line), reporting every signal of the wired services and
// every log entry as one line on standard output.
class Harness : public QObject {
    Q_OBJECT
public:
    Harness();
    ~Harness() override;

    // Reads commands from standard input until it ends or "quit" arrives.
    void start();

private slots:
    void onStandardInput();

private:
    void wireServer();
    void wirePeer();
    void wireDNet();
    // The shared-folders manager's scan signals, and its commands (HarnessShares.cpp).
    void wireShares();
    bool runShareCommand(const QString& i_command, const QString& i_rest);
    // The download commands and lines (HarnessDownloads.cpp); false for another command.
    void wireDownloads();
    bool runDownloadCommand(const QString& i_command, const QString& i_rest);
    // The upload commands, progress and status lines (HarnessUploads.cpp); false for another command.
    void wireUploads();
    bool runUploadCommand(const QString& i_command, const QString& i_rest);
    // The demo user's answer to private messages (HarnessDemo.cpp); false for another command.
    bool runDemoCommand(const QString& i_command, const QString& i_rest);
    // A sparse file of that size in a share under HOME, open to everyone or to one user alone;
    // false when an argument does not fit.
    bool shareFile(const QString& i_user, const QStringList& i_words);
    // A file socket handed over by the peer messenger: the harness owns it now, as the transfer
    // engine would. Distributed sockets belong to the distributed-network manager.
    void takeSocket(QTcpSocket* ip_socket);
    // What the user list view would answer to a peer's request.
    void answerUserInfoRequest(const QString& i_user);
    void runCommand(const QString& i_line);
    bool runPeerCommand(const QString& i_command, const QString& i_first, const QString& i_afterFirst);
    // The peer-message senders and the share fixture; false when the arguments do not fit.
    static bool isMessageCommand(const QString& i_command);
    bool runMessageCommand(const QString& i_command, const QString& i_first, const QString& i_afterFirst);
    QString dataFolder() const;
    // "item-log <user>": one bounded line per record of the user, in their order, then an end line.
    void emitItemLog(const QString& i_user);

    std::unique_ptr<FakeSecretStore> mp_secrets;
    std::unique_ptr<HarnessLog> mp_log;
    Server* mp_server = nullptr;
    // The one away manager; like the client's, it lives until the process ends.
    AwayManager* mp_away = nullptr;
    PeerMessenger* mp_peer = nullptr;
    DelayedInvoker* mp_delayedInvoker = nullptr;
    DNetManager* mp_dnet = nullptr;
    // The real index of the own shares; it answers the peer network's searches and requests.
    SharedFoldersManager* mp_sharedFolders = nullptr;
    TransferQueueManager* mp_transfers = nullptr;
    bool m_sharesInitialized = false;
    QList<QPointer<QTcpSocket>> m_takenSockets;
    UpdateChecker* mp_updateChecker = nullptr;
    QSocketNotifier* mp_input = nullptr;
    QByteArray m_pendingInput;
    // Sent back to each private message from another user; empty: none.
    QString m_autoReply;
    bool m_autoReplyWired = false;
};

// One line on standard output, flushed at once so that a test reading the pipe sees it.
void Emit(const QString& i_line);

// Texts from other clients are theirs to choose: no control character may start a line of its
// own, and no text makes a line unbounded.
constexpr int kMaxArgumentLength = 512;
QString OneLine(const QString& i_text, int i_maxLength = kMaxArgumentLength);
// One space-free word: blanks, '%' and control characters escaped as %XX.
QString EscapedWord(const QString& i_text);
