// The harness's upload side: the commands the transfers view, the user list and the shared-folder
// dialog would give, a line for each upload's progress and status, and a listing of the queue.
#include "Harness.h"

#include "peer/PeerMessenger.h"
#include "store/ConnectionInfo.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// A user name or path as one space-free word, whatever a peer put in it, and bounded.
constexpr int kMaxUploadWord = 300;

// Empty text becomes "-", so a printed line keeps its number of words. The text is cut to 300
// characters before it is encoded, so the result can be longer than that: 300 spaces give 900
// characters. A cut is marked by "..." at the end.
QString UploadWord(const QString& i_text) {
    if (i_text.isEmpty())
        return "-";
    // The characters listed here stay readable; a space becomes %20 and a percent sign %25, so "my
    // song.mp3" is printed as "my%20song.mp3".
    const QByteArray encoded = QUrl::toPercentEncoding(i_text.left(kMaxUploadWord), "/\\:@!$&'()*+,;=~[]");
    return QString::fromLatin1(encoded) + (i_text.size() > kMaxUploadWord ? "..." : "");
}

QString EntryWords(const Item& i_entry) {
    return UploadWord(i_entry.hasItem("user").asString()) + ' ' +
           UploadWord(i_entry.hasItem("filename_as_requested").asString());
}

// A line for every status an upload entry takes.
class UploadStatusLines : public DataHandler {
public:
    // The handler hears of whatever gets connected to an upload entry, so the partner's type has
    // to be tested before a line is printed.
    void onJoined(ConnectionInfo i_info) {
        if (i_info.partner.type() != d["upload_entry_status"])
            return;
        // Both words go in with one two-argument call, which fills the places in a single pass. A
        // percent code inside the first word is therefore not mistaken for a place of the second.
        Emit(QString("status upload %1 %2")
                 .arg(EntryWords(i_info.item), UploadWord(i_info.partner.asString())));
    }
};

// The user's entry whose requested name is exactly the text; creates nothing.
Item FindUpload(const QString& i_user, const QString& i_file) {
    const Item user = d["user"]->hasItem(Value(i_user));
    const Item requested = d["filename_as_requested"]->hasItem(Value(i_file));
    if (user.isNull() || requested.isNull())
        return Item();
    // The entry wanted is linked to both items, hence the intersection of the user's entries with
    // those of the requested name. The caller has to test the answer for null.
    return user.items("upload_entry").common(requested.items("upload_entry")).item();
}

// Upload and download limits share this parser and differ only in the two setters passed in. "50
// off" stores 50 and switches the limit off; a malformed text returns false before either setter
// is called.
bool SetLimit(const QString& i_rest, void (TransferQueueManager::*i_set)(int),
              void (TransferQueueManager::*i_enable)(bool)) {
    const QStringList words = i_rest.split(' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int kbs = words.value(0).toInt(&ok);
    // The count is tested first, so at(1) is not reached when the second word is absent.
    if (words.size() != 2 || !ok || (words.at(1) != "on" && words.at(1) != "off"))
        return false;
    (transferQueueManager->*i_set)(kbs);
    (transferQueueManager->*i_enable)(words.at(1) == "on");
    return true;
}

// "<path> public|userlist|visible|none" or "<path> group <name>": who may have the shared folder.
bool SetShareAccess(const QString& i_rest) {
    // The path part is greedy and may hold spaces, while a group name is one word. "my music group
    // friends" gives the folder "my music" and the group "friends", but "music group public" is
    // read as the folder "music group" made public.
    static const QRegularExpression form("^(.+) (?:(public|userlist|visible|none)|group (\\S+))$");
    const QRegularExpressionMatch match = form.match(i_rest);
    if (!match.hasMatch())
        return false;
    // Only a folder already in the store is accepted; an unknown path fails without any change.
    Item folder = d["shared_folder"]->hasItem(Value(match.captured(1)));
    if (folder.isNull())
        return false;
    // Earlier access of all four kinds is dropped first, so the new mode replaces the old one
    // instead of adding to it. For "none" this is the whole job.
    for (const char* type : {"shared_public", "shared_userlist", "visible_to_non_shared", "user_list_group"})
        folder.disconnect(type);
    // Empty only when the group form matched, which is how the last branch below recognises it;
    // "none" matches no branch.
    const QString mode = match.captured(2);
    if (mode == "public")
        folder += d["shared_public"]->globalItem();
    else if (mode == "userlist")
        folder += d["shared_userlist"]->globalItem();
    else if (mode == "visible")
        folder += d["visible_to_non_shared"]->globalItem();
    else if (mode.isEmpty())
        folder += d["user_list_group"]->item(Value(match.captured(3)));
    return true;
}

// "admit" (the engine's own answer), "ignore" (no answer: the asker's entry stays queued) or
// "deny <reason>" for every queue request a peer sends from now on.
bool SetQueueRequests(const QString& i_mode, const QString& i_reason) {
    // Kept between calls because a connected lambda can only be disconnected again through its
    // handle.
    static QMetaObject::Connection denial;
    // A reason must come with "deny" and with nothing else: "deny" without one and "admit" with
    // one both make the two sides equal and are refused.
    if ((i_mode == "deny") == i_reason.isEmpty() ||
        (i_mode != "admit" && i_mode != "ignore" && i_mode != "deny"))
        return false;
    // Both possible answerers are removed before one is connected, so repeating "deny" with a new
    // reason doesn't answer a request twice.
    QObject::disconnect(denial);
    QObject::disconnect(peerMessenger, &PeerMessenger::QueueUploadRequested, transferQueueManager,
                        &TransferQueueManager::OnQueueUploadRequested);
    if (i_mode == "admit") {
        QObject::connect(peerMessenger, &PeerMessenger::QueueUploadRequested, transferQueueManager,
                         &TransferQueueManager::OnQueueUploadRequested, Qt::UniqueConnection);
    } else if (i_mode == "deny") {
        const QString reason = i_reason.left(kMaxArgumentLength);
        // The reason is captured by value since it outlives this call. The manager as context
        // object ends the connection when it is destroyed.
        denial = QObject::connect(
            peerMessenger, &PeerMessenger::QueueUploadRequested, transferQueueManager,
            [reason](QString i_user, QString i_file) { peerMessenger->DenyUpload(i_user, i_file, reason); });
    }
    return true;
}

void ListUploads() {
    TransferQueueManager* m = transferQueueManager;
    int count = 0;
    for (const Item& entry : d["upload_entry"]->items()) {
        ++count;
        // Position and rate come as pointers that may be null; 0 is then printed so that the later
        // words keep their places.
        const qint64* position = m->positionOf(entry.hasItem("read_position"));
        const int* rate = m->bytesPerSecondOf(entry.hasItem("bytes_per_second"));
        Emit(QString("upload %1 %2 %3 %4 %5 %6 %7")
                 .arg(EntryWords(entry), UploadWord(entry.hasItem("upload_entry_status").asString()))
                 .arg(position ? *position : 0)
                 .arg(entry.hasItem("shared_file").hasItem("shared_file_size").asInt64())
                 .arg(rate ? *rate : 0)
                 .arg(entry.hasItem("effective_upload_order").asInt64())
                 .arg(entry.isConnected("immediate_upload") ? "immediate" : "slot"));
    }
    // Comes after the entries and also for an empty queue, so a reader knows the listing is
    // complete and how many lines to expect.
    Emit(QString("result uploads %1").arg(count));
}

} // namespace

void Harness::wireUploads() {
    TransferQueueManager* m = transferQueueManager;
    // The pointer is captured by value, as the local variable is gone by the time the signal
    // arrives.
    connect(m, &TransferQueueManager::UploadProgressed, this, [m](Item i_entry) {
        const qint64* position = m->positionOf(i_entry.hasItem("read_position"));
        const int* rate = m->bytesPerSecondOf(i_entry.hasItem("bytes_per_second"));
        Emit(QString("signal TransferQueueManager.UploadProgressed %1 %2 %3")
                 .arg(EntryWords(i_entry))
                 .arg(position ? *position : 0)
                 .arg(rate ? *rate : 0));
    });
    // Lives as long as the process, like the store it listens to.
    static UploadStatusLines* lines = new UploadStatusLines;
    d["upload_entry"]->connected.addHandler(
        new EventHandler<UploadStatusLines, ConnectionInfo>(lines, &UploadStatusLines::onJoined));
}

// The return value tells whether the command belongs here, not whether it worked: a failure prints
// an error line and still returns true.
bool Harness::runUploadCommand(const QString& i_command, const QString& i_rest) {
    TransferQueueManager* m = transferQueueManager;
    // Split at the first space only, so "bob docs\my file.txt" gives "bob" and "docs\my file.txt".
    const QString user = i_rest.section(' ', 0, 0);
    const QString afterUser = i_rest.section(' ', 1);
    bool ok = true;
    if (i_command == "share-access") {
        ok = SetShareAccess(i_rest);
    } else if (i_command == "userlist" && !user.isEmpty()) {
        // As the user list does: the user is listed, and in the group when one is named.
        Item listed = d["in_user_list"]->item(Value(user));
        d["user"]->item(Value(user)) += listed;
        if (!afterUser.isEmpty())
            listed += d["user_list_group"]->item(Value(afterUser));
    } else if (i_command == "slots") {
        // The conversion sets ok to false for text that is no number, which leaves the slots
        // unchanged and leads to the error line.
        const int count = i_rest.toInt(&ok);
        if (ok)
            m->setUploadSlots(count);
    } else if (i_command == "upload-limit") {
        ok = SetLimit(i_rest, &TransferQueueManager::setUploadSpeedLimit,
                      &TransferQueueManager::enableUploadSpeedLimit);
    } else if (i_command == "download-limit") {
        ok = SetLimit(i_rest, &TransferQueueManager::setDownloadSpeedLimit,
                      &TransferQueueManager::enableDownloadSpeedLimit);
    } else if (i_command == "push-upload" && !user.isEmpty() && !afterUser.isEmpty()) {
        m->addUpload(user, afterUser);
    } else if (i_command == "remove-upload" && !user.isEmpty() && !afterUser.isEmpty()) {
        const Item entry = FindUpload(user, afterUser);
        ok = entry.isNotNull();
        if (ok)
            m->removeUpload(entry);
    } else if (i_command == "unshare-user" && !user.isEmpty() && afterUser.isEmpty()) {
        m->unshareUser(user);
    } else if (i_command == "reshare-user" && !user.isEmpty() && afterUser.isEmpty()) {
        m->reshareUser(user);
    } else if (i_command == "queue-requests") {
        // Here the first word is the mode and the remainder is the reason.
        ok = SetQueueRequests(user, afterUser);
    } else if (i_command == "uploads" && i_rest.isEmpty()) {
        ListUploads();
        // The listing has printed its own result line, so the common one below is skipped.
        return true;
    } else if (i_command == "share-access" || i_command == "userlist" || i_command == "push-upload" ||
               i_command == "remove-upload" || i_command == "unshare-user" || i_command == "reshare-user" ||
               i_command == "uploads") {
        // A known command whose arguments failed the test in its branch ends here. A new command
        // with such a test must be named in this condition too, or bad arguments make it look
        // unknown.
        ok = false;
    } else {
        return false;
    }
    // For push-upload, unshare-user and reshare-user, ok keeps its initial true, so the result
    // line says that the request was handed to the manager, not what came of it.
    if (ok)
        Emit("result " + i_command + (i_rest.isEmpty() ? QString() : ' ' + OneLine(i_rest)));
    else
        Emit("error " + i_command + ' ' + OneLine(i_rest));
    return true;
}
