/*
 * Registers itself as the shared files provider and restores the previous one when destroyed. A
 * share list request is recorded, then the public share and that user's private share are
 * serialised, compressed with zlib and placed behind a leading number in the message.
 */
#include "support/FakeSharedFiles.h"

#include "store/Data.h"
#include "store/MemStream.h"

#include <zlib.h>

#include <vector>

FakeSharedFiles::FakeSharedFiles() : mp_previous(gp_sharedFilesProvider) {
    gp_sharedFilesProvider = this;
}

FakeSharedFiles::~FakeSharedFiles() {
    if (gp_sharedFilesProvider == this)
        gp_sharedFilesProvider = mp_previous;
}

QByteArray FakeSharedFiles::EncodeShare(const FileInfoMap& i_share, const FileInfoMap& i_privateShare) {
    MemStream plain;
    plain.Write(i_share);
    plain.Write(AttributeTranslationTable());
    plain.Write(i_privateShare);
    return QByteArray(plain.GetBuffer(), plain.GetWriteIndex());
}

MemStream FakeSharedFiles::getSharedFilesMessage(QString i_user) {
    shareListRequests << i_user;
    // A user with no entry in privateShares gets an empty private map.
    const QByteArray plain = EncodeShare(publicShare, privateShares.value(i_user));
    // In and out value: compress2() takes the buffer's capacity here and leaves the compressed
    // length, so only that many bytes are sent. For 100 plain bytes the capacity is 212.
    uLongf size = static_cast<uLongf>(2 * plain.size() + 12);
    std::vector<Bytef> compressed(size);
    compress2(compressed.data(), &size, reinterpret_cast<const Bytef*>(plain.constData()),
              static_cast<uLong>(plain.size()), Z_DEFAULT_COMPRESSION);
    MemStream message;
    message.Write(static_cast<quint32>(5));
    message.WriteBuf(compressed.data(), static_cast<long>(size));
    return message;
}

void FakeSharedFiles::onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) {
    const Item ownName = d["global"]->hasItem(Value("username")).hasItem("global_value");
    // With no username set the item is null, and the request is recorded whoever sent it.
    if (ownName.isNotNull() && ownName.asString() == i_user)
        return;
    searchRequests.append({i_user, i_req, i_searchText});
}

void FakeSharedFiles::SetUploadSpeed(int i_speed) {
    Item setting = d["global"]->item(Value(kUploadSpeedSetting));
    setting += d["global_value"]->item(Value(i_speed));
}
