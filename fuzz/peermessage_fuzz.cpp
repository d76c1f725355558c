// Feeds arbitrary bytes to the readers of the messages that arrive on a messaging connection.
// The first byte picks the reader; with its top bit set the rest is compressed first, so that the
// readers behind the inflater see more than zlib's refusals. Readers must fail cleanly and never
// crash or allocate without bound; a share list they accept must survive the removal of its
// private part with its public part intact. The record readers are also run under a small decode
// budget (64 KiB here; a real share list may take kShareListDecodeBudget, a search result
// kSearchResultDecodeBudget): what they accept must never cost more than that budget.
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "store/MemStream.h"

#include <cstdint>
#include <cstdlib>

namespace {

void CheckPublicPartOnly(const SharedFileList& i_decoded) {
    MemStream plain;
    plain.Write(i_decoded.share);
    plain.Write(i_decoded.translationTable);
    plain.Write(i_decoded.privateShare);
    MemStream body = CompressedMessage(PM_SHARED_FILE_LIST, plain.GetBuffer(), plain.GetWriteIndex());
    MemStream stripped;
    if (!SharedFileListWithoutPrivatePart(body, stripped))
        std::abort();
    quint32 code = 0;
    SharedFileList again;
    if (!stripped.Read(code) || code != PM_SHARED_FILE_LIST ||
        DecodeSharedFileList(stripped, again) != DecodeResult::Decoded)
        std::abort();
    if (!again.privateShare.empty() || again.share.size() != i_decoded.share.size() ||
        again.translationTable != i_decoded.translationTable)
        std::abort();
}

constexpr qint64 kFuzzBudget = 64 * 1024;

qint64 Memory(const std::list<FileInfo>& i_files) {
    qint64 total = 0;
    for (const FileInfo& file : i_files)
        total += FileInfoMemory(file);
    return total;
}

qint64 Memory(const FileInfoMap& i_folders) {
    qint64 total = 0;
    for (const auto& folder : i_folders)
        for (const FileInfo& file : folder.second)
            total += FileInfoMemory(file);
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ip_data, size_t i_size) {
    if (i_size < 1)
        return 0;
    const uint8_t selector = ip_data[0];
    const char* rest = reinterpret_cast<const char*>(ip_data + 1);
    const int restSize = static_cast<int>(i_size - 1);

    MemStream message;
    if (selector & 0x80) {
        MemStream compressed = CompressedMessage(0, rest, restSize);
        message.WriteBuf(compressed.GetBuffer() + 4, compressed.GetWriteIndex() - 4);
    } else {
        message.WriteBuf(rest, restSize);
    }

    switch ((selector & 0x7f) % 15) {
    case 0: {
        SharedFileList decoded;
        if (DecodeSharedFileList(message, decoded) == DecodeResult::Decoded)
            CheckPublicPartOnly(decoded);
        break;
    }
    case 1: {
        SearchResult decoded;
        DecodeSearchResult(message, QStringLiteral("fuzzer"), decoded);
        break;
    }
    case 2: {
        UserInfoReply decoded;
        if (DecodeUserInfoReply(message, decoded) == DecodeResult::Decoded && !decoded.hasPicture &&
            !decoded.picture.isEmpty())
            std::abort();
        break;
    }
    case 3: {
        FolderRequest decoded;
        DecodeFolderRequest(message, decoded);
        break;
    }
    case 4: {
        FolderContents decoded;
        DecodeFolderContents(message, decoded);
        break;
    }
    case 5: {
        TransferRequest decoded;
        if (DecodeTransferRequest(message, decoded) == DecodeResult::Decoded &&
            decoded.direction != kTransferDirectionUpload && decoded.size != 0)
            std::abort();
        break;
    }
    case 6: {
        TransferResponse decoded;
        if (DecodeTransferResponse(message, decoded) == DecodeResult::Decoded && !decoded.haveSize &&
            decoded.size != 0)
            std::abort();
        break;
    }
    case 7: {
        QString file;
        DecodeFileName(message, file);
        break;
    }
    case 8: {
        std::string file;
        DecodeFileBytes(message, file);
        break;
    }
    case 9: {
        PlaceInLine decoded;
        DecodePlaceInLine(message, decoded);
        break;
    }
    case 10: {
        UploadDenial decoded;
        DecodeUploadDenial(message, decoded);
        break;
    }
    case 11: {
        UploadOffer decoded;
        DecodeUploadOffer(message, decoded);
        break;
    }
    case 12: {
        // A body that claims to be a share list, as the shared-files side would hand it over.
        MemStream body;
        body.Write(static_cast<quint32>(PM_SHARED_FILE_LIST));
        body.WriteBuf(message.GetBuffer(), message.GetWriteIndex());
        MemStream stripped;
        SharedFileListWithoutPrivatePart(body, stripped);
        break;
    }
    case 13: {
        FileInfoMap folders;
        DecodeBudget budget(kFuzzBudget);
        if (ReadFileInfoMap(message, folders, budget) && Memory(folders) > kFuzzBudget)
            std::abort();
        break;
    }
    default: {
        std::list<FileInfo> files;
        DecodeBudget budget(kFuzzBudget);
        if (ReadFileInfoList(message, files, budget) && Memory(files) > kFuzzBudget)
            std::abort();
        break;
    }
    }
    return 0;
}
