#pragma once

// What the upload-queue tests share: a logged-in client with the real messenger, share index and
// transfer manager, one public share under a temporary folder, and a TestPeer introduced as
// "alice" whose received messages are read up to a barrier the client sends last.

#include "peer/PeerMessenger.h"
#include "server/MessageCodes.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LogCapture.h"
#include "support/LoggedInMessenger.h"
#include "support/TestPeer.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace UploadFixture {

// The client's answer to a user-info request is the barrier: whatever it sent to the peer
// before that message was sent before the barrier.
const QByteArray kBarrier = WireBytes().u32(15);

class Client {
public:
    bool setUp() {
        if (!env.setUp() || !root.isValid() || !downloads.isValid())
            return false;
        shares = std::make_unique<SharedFoldersManager>();
        manager = std::make_unique<TransferQueueManager>();
        SetGlobal("download_folder", Value(downloads.path()));
        d["shared_folder"]->item(Value(root.path())) += d["shared_public"]->globalItem();
        // The server has reported alice at loopback, where her connections come from.
        env.messenger->SetUserAddress("alice", LoggedInMessenger::kLoopback, 0);
        if (!env.introduce(alice, "alice"))
            return false;
        env.testServer.clearFrames();
        return true;
    }

    ~Client() {
        manager.reset();
        shares.reset();
    }

    // A shared file of the index; on disk too when i_bytes is given, else only its size is known.
    Item share(const QString& i_relative, qint64 i_size, const QByteArray* ip_bytes = nullptr) {
        const QString path = root.path() + '/' + i_relative;
        const QString folderPath = QFileInfo(path).path();
        if (ip_bytes) {
            QDir().mkpath(folderPath);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(*ip_bytes) != ip_bytes->size())
                return Item();
        }
        Item folder = d["shared_file_folder"]->item(Value(folderPath));
        folder += d["shared_folder"]->hasItem(Value(root.path()));
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->item(Value(QFileInfo(path).fileName()));
        file += d["shared_file_size"]->item(Value(static_cast<long long>(i_size)));
        folder += file;
        return file;
    }
    Item shareOnDisk(const QString& i_relative, const QByteArray& i_bytes) {
        return share(i_relative, i_bytes.size(), &i_bytes);
    }
    // The text a peer names a shared file by: its local path, with "\\" separators throughout when
    // i_relative uses them.
    QString named(const QString& i_relative) const {
        const QString path = root.path() + '/' + i_relative;
        return i_relative.contains('\\') ? QString(path).replace('/', '\\') : path;
    }

    // The peer asks to queue the file of the share; true once the client has handled the request.
    bool request(const QString& i_relative, TestPeer* ip_peer = nullptr) {
        QSignalSpy handled(env.messenger.get(), &PeerMessenger::QueueUploadRequested);
        (ip_peer ? *ip_peer : alice).sendFrame(TestPeer::Message(43, WireBytes().text(named(i_relative))));
        return handled.wait(kResultTimeoutMs);
    }

    // The peer asks for its place in line; true once the client has handled the request.
    bool askPlace(const QString& i_relative, TestPeer* ip_peer = nullptr) {
        QSignalSpy handled(env.messenger.get(), &PeerMessenger::UploadPlaceInLineRequested);
        (ip_peer ? *ip_peer : alice).sendFrame(TestPeer::Message(51, WireBytes().text(named(i_relative))));
        return handled.wait(kResultTimeoutMs);
    }

    // What alice received since the last call, up to the barrier.
    QList<QByteArray> sent() { return sentTo(alice, "alice", m_aliceRead); }
    QList<QByteArray> sentTo(TestPeer& i_peer, const QString& i_user, int& io_read) {
        env.messenger->GetUserInfo(i_user);
        const int from = io_read;
        const bool arrived = QTest::qWaitFor(
            [&] { return i_peer.bodies().size() > from && i_peer.bodies().last() == kBarrier; },
            kResultTimeoutMs);
        QList<QByteArray> bodies = i_peer.bodies().mid(from);
        io_read = i_peer.bodies().size();
        if (!arrived)
            return {QByteArray("barrier missing")};
        bodies.removeLast();
        return bodies;
    }

    Item user(const QString& i_name) { return d["user"]->item(Value(i_name)); }
    void setOnline(const QString& i_name) { user(i_name) += d["is_online"]->globalItem(); }
    Item entryOf(const QString& i_user, const Item& i_file) {
        return user(i_user).items("upload_entry").common(i_file.items("upload_entry")).item();
    }
    static QString status(const Item& i_entry) { return i_entry.hasItem("upload_entry_status").asString(); }

    // Server frames of one code since the last clear, after a marker proved they all arrived.
    QList<QByteArray> serverPayloads(quint32 i_code) {
        QList<QByteArray> payloads;
        if (!env.marker())
            return {QByteArray("marker missing")};
        for (const TestServer::Frame& frame : env.testServer.framesOf(i_code))
            payloads << frame.payload;
        return payloads;
    }

    LogCapture log;
    LoggedInMessenger env;
    QTemporaryDir root;
    // The "download_folder" of the client.
    QTemporaryDir downloads;
    std::unique_ptr<SharedFoldersManager> shares;
    std::unique_ptr<TransferQueueManager> manager;
    TestPeer alice;

private:
    int m_aliceRead = 0;
};

inline QByteArray Denied(const QString& i_file, const QString& i_reason) {
    return WireBytes().u32(50).text(i_file).text(i_reason);
}

} // namespace UploadFixture
