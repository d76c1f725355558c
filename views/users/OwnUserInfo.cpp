#include "views/users/OwnUserInfo.h"

#include "peer/PeerMessenger.h"
#include "peer/UserInfoReplyEncoder.h"
#include "shares/UploadQueueProvider.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/InputStream.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// Cut at a character boundary to at most i_bytes bytes of UTF-8.
QByteArray CutUtf8(const QByteArray& i_text, int i_bytes) {
    if (i_text.size() <= i_bytes)
        return i_text;
    int end = i_bytes;
    // Back over continuation bytes to the start of the character that does not fit whole.
    while (end > 0 && (static_cast<unsigned char>(i_text[end]) & 0xC0) == 0x80)
        --end;
    return i_text.left(end);
}

// The parts of the reply that follow the settings, with what they were built from.
struct CachedParts {
    bool built = false;
    QString descriptionSetting;
    QString pictureSetting;
    QString description;
    bool hasPicture = false;
    QByteArray picture;
};

CachedParts& Cached() {
    static CachedParts cached;
    return cached;
}

const CachedParts& CurrentParts(const QString& i_asker) {
    CachedParts& cached = Cached();
    const QString description = GetGlobal("user_description").asString();
    const QString picture = GetGlobal("user_picture_file").asString();
    if (cached.built && cached.descriptionSetting == description && cached.pictureSetting == picture)
        return cached;
    cached = CachedParts();
    cached.built = true;
    cached.descriptionSetting = description;
    cached.pictureSetting = picture;
    QByteArray text = QString(description).replace("\n", "\r\n").toUtf8();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    // Every receiver refuses a longer text, and the picture with it.
    if (text.size() > static_cast<int>(kMaxStreamCount)) {
        Log("Users", 1,
            QString("User description of %1 bytes cut to %2 bytes for the user info")
                .arg(text.size())
                .arg(kMaxStreamCount),
            Item());
        text = CutUtf8(text, static_cast<int>(kMaxStreamCount));
    }
    cached.description = QString::fromUtf8(text);
    const quint64 without = UserInfoReplyLength(text, true, 0);
    const quint64 room =
        PeerMessenger::kMaxMessageLength > without ? PeerMessenger::kMaxMessageLength - without : 0;
    cached.hasPicture = ReadPicture(picture, room, i_asker, cached.picture);
    if (!cached.hasPicture)
        cached.picture.clear();
    return cached;
}

} // namespace

UserInfoReply OwnUserInfo(UploadQueueProvider* ip_uploads, const QString& i_asker) {
    const CachedParts& parts = CurrentParts(i_asker);
    UserInfoReply reply;
    reply.description = parts.description;
    reply.hasPicture = parts.hasPicture;
    reply.picture = parts.picture;
    reply.uploadSlots = GetGlobal("upload_slots").asString().toInt();
    reply.queuedUploads = ip_uploads ? ip_uploads->queuedUploadCount() : 0;
    reply.freeUploadSlot = ip_uploads && ip_uploads->isFreeToUpload();
    return reply;
}

qint64 UserInfoAnswerRate::current(const Allowance& i_allowance, qint64 i_nowMs) {
    constexpr qint64 full = 1000LL * kBurst;
    // A clock set back counts as no time passed.
    const qint64 elapsed = std::max<qint64>(0, i_nowMs - i_allowance.lastMs);
    return std::min(full, i_allowance.milliAnswers + elapsed * 1000 / kIntervalMs);
}

bool UserInfoAnswerRate::mayAnswer(const QString& i_user, qint64 i_nowMs) {
    constexpr qint64 full = 1000LL * kBurst;
    auto found = m_users.find(i_user);
    if (found == m_users.end()) {
        if (m_users.size() >= kMaxUsers) {
            for (auto it = m_users.begin(); it != m_users.end();) {
                if (current(it.value(), i_nowMs) >= full)
                    it = m_users.erase(it);
                else
                    ++it;
            }
            if (m_users.size() >= kMaxUsers)
                return false;
        }
        found = m_users.insert(i_user, Allowance{full, i_nowMs});
    }
    Allowance& allowance = found.value();
    allowance.milliAnswers = current(allowance, i_nowMs);
    allowance.lastMs = i_nowMs;
    if (allowance.milliAnswers < 1000)
        return false;
    allowance.milliAnswers -= 1000;
    return true;
}
