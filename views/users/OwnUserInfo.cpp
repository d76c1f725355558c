#include "views/users/OwnUserInfo.h"

#include "peer/PeerMessenger.h"
#include "peer/UserInfoReplyEncoder.h"
#include "shares/UploadQueueProvider.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The picture file's bytes when it is a regular file read whole and the message stays within
// i_room bytes of picture; else false.
bool ReadPicture(const QString& i_path, quint64 i_room, const QString& i_asker, QByteArray& o_bytes) {
    if (i_path.isEmpty())
        return false;
    const QFileInfo info(i_path);
    // A FIFO or device would block the GUI thread or never end.
    if (!info.isFile())
        return false;
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 0)
        return false;
    if (static_cast<quint64>(size) > i_room) {
        Log("Users", 1,
            QString("User picture of %1 bytes left out of the user info for %2: too large for one message")
                .arg(size)
                .arg(i_asker),
            d["user"]->item(Value(i_asker)));
        return false;
    }
    o_bytes = file.read(size);
    return o_bytes.size() == size;
}

} // namespace

UserInfoReply OwnUserInfo(UploadQueueProvider* ip_uploads, const QString& i_asker) {
    UserInfoReply reply;
    reply.description = GetGlobal("user_description").asString().replace("\n", "\r\n");
    const quint64 without = UserInfoReplyLength(reply.description.toUtf8(), true, 0);
    const quint64 room =
        PeerMessenger::kMaxMessageLength > without ? PeerMessenger::kMaxMessageLength - without : 0;
    reply.hasPicture = ReadPicture(GetGlobal("user_picture_file").asString(), room, i_asker, reply.picture);
    if (!reply.hasPicture)
        reply.picture.clear();
    reply.uploadSlots = GetGlobal("upload_slots").asString().toInt();
    reply.queuedUploads = ip_uploads ? ip_uploads->queuedUploadCount() : 0;
    reply.freeUploadSlot = ip_uploads && ip_uploads->isFreeToUpload();
    return reply;
}
