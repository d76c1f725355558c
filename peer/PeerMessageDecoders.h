#pragma once

#include "store/AttributeMap.h"
#include "store/FileInfo.h"
#include "store/MemStream.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <limits>
#include <list>
#include <string>

// The readers of the payloads that arrive on a messaging connection. Each takes the message
// positioned just after its code. Nothing here touches the store or a socket, so that the
// dispatcher and the fuzzer share them.

// What becomes of a message once read.
enum class DecodeResult {
    Decoded,   // every required field was there
    Malformed, // a required field is missing or broken: the connection goes
    Dropped    // nothing to deliver, but the connection stays
};

// No compressed body is inflated beyond this; a larger one counts as one that does not inflate.
constexpr qint64 kMaxInflatedBytes = 256LL * 1024 * 1024;

enum class InflateResult { Inflated, Failed, OutOfMemory };

// Inflates one zlib stream into o_stream, which must be empty. The size is found first without
// keeping anything, so a stream that would exceed i_cap, is broken or ends early fails before any
// output is allocated; the output is then allocated once, at its exact size.
InflateResult InflateBounded(const char* ip_data, qint64 i_length, MemStream& o_stream,
                             qint64 i_cap = kMaxInflatedBytes);

// [u32 code] followed by the zlib stream of the bytes (compress2, default level).
MemStream CompressedMessage(quint32 i_code, const char* ip_data, int i_length);

// What decoding one message may allocate, shared by all its lists: the records kept, at their
// real in-memory cost with their names and attributes. A message over it does not decode.
// A record with a leading 0 repeats the one before it, so a few bytes could otherwise stand for
// gigabytes of copies. Share lists (and folder contents, a part of one) must fit a share of a
// million files with a few attributes each (about 480 bytes a record); a search result is a few
// thousand records at most.
constexpr qint64 kShareListDecodeBudget = 640LL * 1024 * 1024;
constexpr qint64 kSearchResultDecodeBudget = 32LL * 1024 * 1024;

// Audio attributes are a handful per file; a record with more is refused, so that a small
// message cannot stand for millions of kept pairs.
constexpr quint32 kMaxAttributesPerRecord = 64;

// The files and folders one browsed share list may hold, public and private together: well above
// the largest real shares (a few hundred thousand files), and below what the decode budget would
// let tiny records reach. A longer list is refused whole.
constexpr qint64 kMaxShareListEntries = 2000000;

class DecodeBudget {
public:
    explicit DecodeBudget(qint64 i_bytes, qint64 i_entries = std::numeric_limits<qint64>::max())
        : m_left(i_bytes), m_entriesLeft(i_entries) {}
    // False once the message has taken more than its budget.
    bool spend(qint64 i_bytes) {
        m_left -= i_bytes;
        return m_left >= 0;
    }
    // One record or folder; false once there are more than the budget allows.
    bool spendEntry() { return --m_entriesLeft >= 0; }
    bool exhausted() const { return m_left < 0 || m_entriesLeft < 0; }
    bool entriesExceeded() const { return m_entriesLeft < 0; }

private:
    qint64 m_left;
    qint64 m_entriesLeft;
};

// What one kept record costs in memory, node and heap blocks included.
qint64 FileInfoMemory(const FileInfo& i_record);

bool ReadFileInfoList(InputStream& i_stream, std::list<FileInfo>& o_list, DecodeBudget& io_budget);
// Reads each folder's files straight into the map (a repeated folder name replaces the earlier one).
bool ReadFileInfoMap(InputStream& i_stream, FileInfoMap& o_map, DecodeBudget& io_budget);

struct SharedFileList { // 5
    FileInfoMap share;
    AttributeTranslationTable translationTable;
    FileInfoMap privateShare;
    // Refused (and empty) because it holds more than kMaxShareListEntries files and folders.
    bool overBound = false;
};
// The budget holds the inflated bytes and the records kept from them. A list over the entry bound
// is Dropped with overBound set: it is well formed, only too long to keep.
DecodeResult DecodeSharedFileList(MemStream& i_message, SharedFileList& o_message,
                                  qint64 i_budget = kShareListDecodeBudget);

// The body of message 5 with the private folders left out: the same public folders and table,
// then an empty map, compressed again. False when the body cannot be read.
bool SharedFileListWithoutPrivatePart(MemStream i_body, MemStream& o_body);

struct SearchResult { // 9
    QString user;
    quint32 ticket = 0;
    std::list<FileInfo> publicResults;
    bool freeSlot = false;
    qint32 uploadSpeed = 0;
    qint32 uploadsInQueue = 0;
    std::list<FileInfo> privateResults;
};
// The user named inside must be the connection's user, exactly.
DecodeResult DecodeSearchResult(MemStream& i_message, const QString& i_connectionUser,
                                SearchResult& o_message);

struct UserInfoReply { // 16
    QString description;
    bool hasPicture = false;
    QByteArray picture;
    qint32 uploadSlots = 0;
    qint32 queuedUploads = 0;
    bool freeUploadSlot = false;
};
DecodeResult DecodeUserInfoReply(MemStream& i_message, UserInfoReply& o_message);

struct FolderRequest { // 36
    quint32 req = 0;
    QString folder;
};
DecodeResult DecodeFolderRequest(MemStream& i_message, FolderRequest& o_message);

struct FolderContents { // 37; no field is required
    bool haveReq = false;
    quint32 req = 0;
    std::string folder;
    FileInfoMap folders;
};
// Dropped when the body does not inflate; otherwise Decoded with whatever could be read.
DecodeResult DecodeFolderContents(MemStream& i_message, FolderContents& o_message);
// The request number that opens folder contents, inflating no more than its four bytes, so that
// an answer to no request is dropped before anything else of it is inflated. False when the
// body does not give four bytes.
bool PeekFolderContentsRequest(const MemStream& i_message, quint32& o_req);

struct TransferRequest { // 40
    quint32 direction = 0;
    quint32 req = 0;
    std::string file;
    qint64 size = 0;
};
DecodeResult DecodeTransferRequest(MemStream& i_message, TransferRequest& o_message);

struct TransferResponse { // 41
    quint32 req = 0;
    bool allowed = false;
    bool haveSize = false;
    qint64 size = 0;
    QString reason;
};
DecodeResult DecodeTransferResponse(MemStream& i_message, TransferResponse& o_message);

// 43 and 51: [str file].
DecodeResult DecodeFileName(MemStream& i_message, QString& o_file);
// 46: [bytes file].
DecodeResult DecodeFileBytes(MemStream& i_message, std::string& o_file);

struct PlaceInLine { // 44
    std::string file;
    qint32 place = 0;
};
DecodeResult DecodePlaceInLine(MemStream& i_message, PlaceInLine& o_message);

struct UploadDenial { // 50
    std::string file;
    QString reason;
};
DecodeResult DecodeUploadDenial(MemStream& i_message, UploadDenial& o_message);

struct UploadOffer { // 60
    std::string file;
    qint64 size = 0;
};
DecodeResult DecodeUploadOffer(MemStream& i_message, UploadOffer& o_message);
