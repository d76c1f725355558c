/*
 * Writes the user info reply and computes its length without building it. Both follow the same
 * field layout, so a field added to one has to be added to the other.
 */
#include "peer/UserInfoReplyEncoder.h"

#include "peer/PeerMessageCodes.h"
#include "store/MemStream.h"

void EncodeUserInfoReply(const UserInfoReply& i_reply, MemStream& o_message) {
    o_message.Write(static_cast<quint32>(PM_USER_INFO_REPLY));
    o_message.Write(i_reply.description);
    o_message.Write(static_cast<quint8>(i_reply.hasPicture ? 1 : 0));
    if (i_reply.hasPicture) {
        // The size is written even for an empty picture, since the flag already promises it; only
        // the bytes are left out.
        o_message.Write(static_cast<quint32>(i_reply.picture.size()));
        if (!i_reply.picture.isEmpty())
            o_message.WriteBuffer(i_reply.picture.constData(),
                                  static_cast<unsigned long>(i_reply.picture.size()));
    }
    o_message.Write(static_cast<qint32>(i_reply.uploadSlots));
    o_message.Write(static_cast<qint32>(i_reply.queuedUploads));
    o_message.Write(static_cast<quint8>(i_reply.freeUploadSlot ? 1 : 0));
}

quint64 UserInfoReplyLength(const QByteArray& i_descriptionUtf8, bool i_hasPicture, quint64 i_pictureSize) {
    // Only the bytes before the first NUL count. A description of 5 bytes with a picture of 100
    // gives 4 + 4 + 5 + 1 + 104 + 4 + 4 + 1 = 127, and 23 without a picture.
    int description = i_descriptionUtf8.indexOf('\0');
    if (description < 0)
        description = i_descriptionUtf8.size();
    // Code, description count and bytes, flag, [size, picture], slots, queued, free.
    return 4 + 4 + static_cast<quint64>(description) + 1 + (i_hasPicture ? 4 + i_pictureSize : 0) + 4 + 4 + 1;
}
