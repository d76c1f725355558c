/*
 * Turns the bodies of peer messages into structs, inflating the compressed ones first. Compressed
 * bodies go through InflateBounded into a payload stream, and the record readers then fill lists
 * and maps from it while charging a DecodeBudget, so that a small message cannot unfold into
 * unlimited memory. Malformed stands for content that does not read as expected, while Dropped
 * covers a lack of memory and some exceeded limits. Fields are read strictly in wire order, since
 * each read starts where the last one ended. Some trailing fields may be missing and then get
 * defaults; an output struct is meaningful only after Decoded.
 */
#include "peer/PeerMessageDecoders.h"

#include "peer/PeerMessageCodes.h"
#include "store/InputStream.h"

#include <QtEndian>

#include <zlib.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Feeds zlib at most this much input per call, since its counters are 32 bits wide.
constexpr qint64 kInflateInputStep = 1 << 30;

// Runs the stream through zlib. Without ip_output only counts; with it writes exactly i_outputSize
// bytes there. Returns the inflated size, or -1 for a broken, truncated or oversized stream,
// -2 when zlib runs out of memory.
qint64 RunInflate(const char* ip_data, qint64 i_length, qint64 i_cap, char* ip_output, qint64 i_outputSize) {
    z_stream stream;
    // Zeroed allocator fields make zlib use its default allocation, and avail_in at 0 makes the
    // first pass of the loop load input.
    std::memset(&stream, 0, sizeof(stream));
    const int init = inflateInit(&stream);
    if (init != Z_OK)
        return init == Z_MEM_ERROR ? -2 : -1;

    const Bytef* input = reinterpret_cast<const Bytef*>(ip_data);
    qint64 inputLeft = i_length;
    qint64 produced = 0;
    qint64 result = -1;
    std::vector<Bytef> scratch;
    if (!ip_output)
        scratch.resize(64 * 1024);

    for (;;) {
        // Input is refilled once zlib has used up the last step: a stream of 2^30 + 5 bytes is fed
        // as 2^30 bytes and then 5.
        if (stream.avail_in == 0 && inputLeft > 0) {
            const qint64 step = std::min(inputLeft, kInflateInputStep);
            stream.next_in = const_cast<Bytef*>(input);
            stream.avail_in = static_cast<uInt>(step);
            input += step;
            inputLeft -= step;
        }
        if (ip_output) {
            // A full output does not end the loop, because zlib may still have to read the
            // stream's trailer before it reports the end. It is then offered one spare byte; if it
            // fills that, produced passes i_outputSize and the result is -1.
            const qint64 room = std::min<qint64>(i_outputSize - produced, std::numeric_limits<uInt>::max());
            // A stream that yields more than it did when counted is not the same stream.
            Bytef spare = 0;
            stream.next_out = room > 0 ? reinterpret_cast<Bytef*>(ip_output + produced) : &spare;
            stream.avail_out = room > 0 ? static_cast<uInt>(room) : 1;
        } else {
            stream.next_out = scratch.data();
            stream.avail_out = static_cast<uInt>(scratch.size());
        }
        const uInt outBefore = stream.avail_out;
        const int code = inflate(&stream, Z_NO_FLUSH);
        produced += outBefore - stream.avail_out;
        // Tested after each call, so the counting pass overshoots the cap by at most one scratch
        // buffer of 65536 bytes before it stops.
        if (produced > i_cap || (ip_output && produced > i_outputSize))
            break;
        if (code == Z_STREAM_END) {
            result = produced;
            break;
        }
        if (code == Z_MEM_ERROR) {
            result = -2;
            break;
        }
        // Z_BUF_ERROR with fresh output room means the input ended inside the stream.
        if (code != Z_OK)
            break;
    }
    inflateEnd(&stream);
    return result;
}

// What one block from the heap costs beside its bytes.
constexpr qint64 kHeapBlockOverhead = 16;

qint64 HeapTextMemory(const std::string& i_text) {
    // Short texts live inside the string object itself.
    return i_text.capacity() > 15 ? static_cast<qint64>(i_text.capacity()) + 1 + kHeapBlockOverhead : 0;
}

// The inflated body of a compressed message, or an empty stream when it does not inflate.
// False only when memory ran out.
bool InflatePayload(MemStream& i_message, MemStream& o_payload, qint64 i_cap = kMaxInflatedBytes) {
    const InflateResult result =
        InflateBounded(i_message.GetReadBuffer(), i_message.GetPendingReadLength(), o_payload, i_cap);
    if (result == InflateResult::OutOfMemory)
        return false;
    // A broken stream still returns true: the decoder then fails at its first read of the empty
    // payload and reports Malformed, whereas running out of memory leads to Dropped.
    if (result == InflateResult::Failed)
        o_payload.Reset();
    return true;
}

} // namespace

// Inflates twice: the first pass only counts, the second writes into a buffer of exactly that
// size. This costs time, but a stream that is broken or over the cap is refused before any output
// storage is made.
InflateResult InflateBounded(const char* ip_data, qint64 i_length, MemStream& o_stream, qint64 i_cap) {
    // The target has to be empty, since the output is taken to be the stream's whole content.
    if (i_length <= 0 || o_stream.GetWriteIndex() != 0)
        return InflateResult::Failed;
    // Stream sizes and indexes are ints, so a larger cap could not be represented.
    const qint64 cap = std::min<qint64>(i_cap, std::numeric_limits<int>::max() - 1);
    try {
        const qint64 size = RunInflate(ip_data, i_length, cap, nullptr, 0);
        if (size == -2)
            return InflateResult::OutOfMemory;
        if (size < 0)
            return InflateResult::Failed;
        // A valid stream that holds nothing is a success and needs no second pass.
        if (size == 0)
            return InflateResult::Inflated;
        o_stream.EnsureBufferCapacity(static_cast<int>(size));
        const qint64 written = RunInflate(ip_data, i_length, cap, o_stream.GetWriteBuffer(), size);
        if (written == -2)
            return InflateResult::OutOfMemory;
        if (written != size)
            return InflateResult::Failed;
        // The write index moves only after the second pass has matched the count, so bytes from a
        // failed pass never become part of the stream.
        o_stream.AdvanceWriteIndex(static_cast<int>(size));
        return InflateResult::Inflated;
    } catch (const std::bad_alloc&) {
        o_stream.Reset();
        return InflateResult::OutOfMemory;
    }
}

MemStream CompressedMessage(quint32 i_code, const char* ip_data, int i_length) {
    const uLong inputSize = i_length > 0 ? static_cast<uLong>(i_length) : 0;
    // compress2 takes the room available in outputSize and leaves the bytes used there.
    // compressBound guarantees enough room even for data that does not shrink; for 100 input bytes
    // the other term gives 212.
    uLongf outputSize = std::max<uLong>(2 * inputSize + 12, compressBound(inputSize));
    std::vector<Bytef> output(outputSize);
    compress2(output.data(), &outputSize, reinterpret_cast<const Bytef*>(ip_data), inputSize,
              Z_DEFAULT_COMPRESSION);
    MemStream message;
    // The code goes in front of the compressed bytes uncompressed, so a receiver can tell the
    // message type before inflating.
    message.Write(i_code);
    message.WriteBuf(output.data(), static_cast<long>(outputSize));
    return message;
}

// Estimates the heap use of one stored record for the budget. It works from capacities and node
// sizes, because many tiny records cost far more in memory than on the wire.
qint64 FileInfoMemory(const FileInfo& i_record) {
    // A set or list node: the links and the heap block around the record.
    constexpr qint64 nodeCost = 4 * static_cast<qint64>(sizeof(void*)) + kHeapBlockOverhead;
    // With 8-byte pointers a pair costs 8 + 16 + 16 = 40 bytes, so a record with two attributes
    // adds 80.
    constexpr qint64 attributeCost = static_cast<qint64>(sizeof(std::pair<qint32, qint32>)) +
                                     2 * static_cast<qint64>(sizeof(void*)) + kHeapBlockOverhead;
    return nodeCost + static_cast<qint64>(sizeof(FileInfo)) + HeapTextMemory(i_record.name) +
           HeapTextMemory(i_record.attributes.text) +
           static_cast<qint64>(i_record.attributes.attributes.size()) * attributeCost;
}

namespace {

bool ReadCount(InputStream& i_stream, quint32& o_count) {
    // The count comes from the peer, so it is checked before a loop relies on it.
    return i_stream.Read(o_count) && o_count <= kMaxStreamCount;
}

// One record as FileInfo::Read reads it, refusing more attribute pairs than a record may carry
// before any of them is kept. A leading 0 leaves the record as it was (a repeat).
bool ReadBoundedRecord(InputStream& i_stream, FileInfo& io_record) {
    unsigned char present = 0;
    if (!i_stream.Read(present))
        return false;
    if (present == 0)
        return true;
    qint64 size = 0;
    quint32 count = 0;
    // The name and text are overwritten even if a later read fails, so a record must not be used
    // after a false return.
    if (!i_stream.Read(io_record.name) || !i_stream.Read(size) || !i_stream.Read(io_record.attributes.text) ||
        !i_stream.Read(count) || count > kMaxAttributesPerRecord)
        return false;
    io_record.size = size;
    // The record still holds the pairs of the one before it, which would otherwise pile up.
    io_record.attributes.attributes.clear();
    for (quint32 i = 0; i < count; ++i) {
        std::pair<qint32, qint32> attribute;
        if (!i_stream.Read(attribute.first) || !i_stream.Read(attribute.second))
            return false;
        io_record.attributes.attributes.push_back(attribute);
    }
    return true;
}

// Reads records into a container through i_insert; the record read last stays in `element`,
// since a repeat record leaves it as it was.
template <class Insert> bool ReadRecords(InputStream& i_stream, DecodeBudget& io_budget, Insert i_insert) {
    quint32 count = 0;
    if (!ReadCount(i_stream, count))
        return false;
    FileInfo element;
    for (quint32 i = 0; i < count; ++i) {
        // The entry is charged before the read and the memory after it, when the size is known,
        // but still before the record is stored. A repeat costs as much as a full record, because
        // it is stored as a full copy: a list sent as A, 0, B becomes A, A, B.
        if (!io_budget.spendEntry() || !ReadBoundedRecord(i_stream, element) ||
            !io_budget.spend(FileInfoMemory(element)))
            return false;
        i_insert(element);
    }
    return true;
}

} // namespace

bool ReadFileInfoList(InputStream& i_stream, std::list<FileInfo>& o_list, DecodeBudget& io_budget) {
    o_list.clear();
    return ReadRecords(i_stream, io_budget,
                       [&o_list](const FileInfo& i_record) { o_list.push_back(i_record); });
}

bool ReadFileInfoMap(InputStream& i_stream, FileInfoMap& o_map, DecodeBudget& io_budget) {
    o_map.clear();
    quint32 count = 0;
    if (!ReadCount(i_stream, count))
        return false;
    constexpr qint64 folderCost = static_cast<qint64>(sizeof(FileInfoMap::value_type)) +
                                  4 * static_cast<qint64>(sizeof(void*)) + kHeapBlockOverhead;
    std::string folder;
    for (quint32 i = 0; i < count; ++i) {
        // On failure the folders read so far stay in o_map, and the caller decides whether to keep
        // or clear them.
        if (!io_budget.spendEntry() || !i_stream.Read(folder) ||
            !io_budget.spend(folderCost + HeapTextMemory(folder)))
            return false;
        // A folder name sent twice keeps only its last set of files; what the earlier set was
        // charged is not given back.
        FileInfoSet& files = o_map[folder];
        files.clear();
        if (!ReadRecords(i_stream, io_budget, [&files](const FileInfo& i_record) { files.insert(i_record); }))
            return false;
    }
    return true;
}

DecodeResult DecodeSharedFileList(MemStream& i_message, SharedFileList& o_message, qint64 i_budget) {
    bool refused = false;
    bool overBound = false;
    {
        // The inflated bytes are held while the records are read, so they count too.
        DecodeBudget budget(i_budget, kMaxShareListEntries);
        MemStream payload;
        // The inflated size is held to the budget too, since a payload larger than that could not
        // pass anyway.
        if (!InflatePayload(i_message, payload, std::min(kMaxInflatedBytes, i_budget)))
            return DecodeResult::Dropped;
        budget.spend(payload.GetWriteIndex());
        const bool haveShare = ReadFileInfoMap(payload, o_message.share, budget);
        // Everything after the public share is optional: a missing table or private share is left
        // empty and the message still counts as decoded, unless the budget ran out.
        if (haveShare && !payload.Read(o_message.translationTable))
            o_message.translationTable.clear();
        if (haveShare && !ReadFileInfoMap(payload, o_message.privateShare, budget))
            o_message.privateShare.clear();
        // A message over its budget is refused whole, like one whose required part is broken.
        overBound = budget.entriesExceeded();
        refused = !haveShare || budget.exhausted();
        // Assigning a fresh struct frees the records read so far. It also wipes overBound, which
        // is why that flag is set afterwards.
        if (refused)
            o_message = SharedFileList();
        o_message.overBound = overBound;
    }
    if (!refused)
        return DecodeResult::Decoded;
#ifdef __GLIBC__
    // The records were many small blocks, which the allocator would otherwise keep.
    malloc_trim(0);
#endif
    // Too many entries gives Dropped; a broken public share or a budget used up by memory alone
    // gives Malformed.
    return overBound ? DecodeResult::Dropped : DecodeResult::Malformed;
}

// Decodes the public share and the table just to learn where they end, then copies their raw bytes
// unchanged and compresses them again. On a false return o_body is untouched.
bool SharedFileListWithoutPrivatePart(MemStream i_body, MemStream& o_body) {
    const int length = i_body.GetWriteIndex();
    if (length < 4 || qFromLittleEndian<quint32>(i_body.GetBuffer()) != PM_SHARED_FILE_LIST)
        return false;
    MemStream plain;
    if (InflateBounded(i_body.GetBuffer() + 4, length - 4, plain) != InflateResult::Inflated)
        return false;
    FileInfoMap share;
    AttributeTranslationTable table;
    DecodeBudget budget(kShareListDecodeBudget);
    if (!ReadFileInfoMap(plain, share, budget) || !plain.Read(table))
        return false;
    MemStream publicPart;
    // The read index now stands right behind the table. If that is byte 900, 900 bytes are copied,
    // and the zero count after them reads as an empty private share.
    publicPart.WriteBuf(plain.GetBuffer(), plain.GetReadIndex());
    publicPart.Write(static_cast<quint32>(0));
    o_body = CompressedMessage(PM_SHARED_FILE_LIST, publicPart.GetBuffer(), publicPart.GetWriteIndex());
    return true;
}

DecodeResult DecodeSearchResult(MemStream& i_message, const QString& i_connectionUser,
                                SearchResult& o_message) {
    MemStream payload;
    if (!InflatePayload(i_message, payload))
        return DecodeResult::Dropped;
    // The name inside the message must be that of the connection's user, so a peer cannot deliver
    // results under another name.
    if (!payload.Read(o_message.user) || o_message.user != i_connectionUser)
        return DecodeResult::Malformed;
    DecodeBudget budget(kSearchResultDecodeBudget);
    if (!payload.Read(o_message.ticket))
        return DecodeResult::Malformed;
    if (!ReadFileInfoList(payload, o_message.publicResults, budget))
        return DecodeResult::Malformed;
    // From here on the fields are optional, and each one that cannot be read gets a neutral
    // default.
    if (!payload.Read(o_message.freeSlot))
        o_message.freeSlot = false;
    if (!payload.Read(o_message.uploadSpeed))
        o_message.uploadSpeed = 0;
    if (!payload.Read(o_message.uploadsInQueue))
        o_message.uploadsInQueue = 0;
    AttributeTranslationTable discarded;
    // The table is not used, but it has to be read to reach the private results behind it.
    payload.Read(discarded);
    if (!ReadFileInfoList(payload, o_message.privateResults, budget)) {
        // Unreadable private results are dropped and the public ones kept. Both lists share one
        // budget, though, and when that is exhausted the whole message is refused.
        o_message.privateResults.clear();
        if (budget.exhausted()) {
            o_message.publicResults.clear();
            return DecodeResult::Malformed;
        }
    }
    return DecodeResult::Decoded;
}

DecodeResult DecodeUserInfoReply(MemStream& i_message, UserInfoReply& o_message) {
    unsigned char hasPicture = 0;
    if (!i_message.Read(o_message.description) || !i_message.Read(hasPicture))
        return DecodeResult::Malformed;
    o_message.hasPicture = hasPicture != 0;
    if (o_message.hasPicture) {
        quint32 length = 0;
        if (!i_message.Read(length))
            return DecodeResult::Malformed;
        // Checked against what the message still holds before any buffer is made.
        if (length > static_cast<quint32>(i_message.GetPendingReadLength()))
            return DecodeResult::Malformed;
        o_message.picture.resize(static_cast<int>(length));
        // A length of 0 is accepted: hasPicture stays true and the picture is empty.
        if (length > 0 && !i_message.ReadBuffer(o_message.picture.data(), length))
            return DecodeResult::Malformed;
    }
    if (!i_message.Read(o_message.uploadSlots) || !i_message.Read(o_message.queuedUploads) ||
        !i_message.Read(o_message.freeUploadSlot))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

DecodeResult DecodeFolderRequest(MemStream& i_message, FolderRequest& o_message) {
    if (!i_message.Read(o_message.req) || !i_message.Read(o_message.folder))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

// Inflates just the first four bytes to get the request number. The message's read position does
// not move, so the message can still be decoded in full afterwards.
bool PeekFolderContentsRequest(const MemStream& i_message, quint32& o_req) {
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK)
        return false;
    unsigned char bytes[4];
    stream.next_in = reinterpret_cast<Bytef*>(i_message.GetReadBuffer());
    stream.avail_in =
        static_cast<uInt>(std::min<qint64>(i_message.GetPendingReadLength(), kInflateInputStep));
    stream.next_out = bytes;
    stream.avail_out = sizeof(bytes);
    int code = Z_OK;
    // Ends when four bytes are out or zlib reports anything but Z_OK, which includes empty input.
    // A stream that ends exactly with the fourth byte still counts, since only the filled output
    // decides.
    while (stream.avail_out > 0 && code == Z_OK)
        code = inflate(&stream, Z_NO_FLUSH);
    const bool complete = stream.avail_out == 0;
    inflateEnd(&stream);
    if (complete)
        o_req = qFromLittleEndian<quint32>(bytes);
    return complete;
}

DecodeResult DecodeFolderContents(MemStream& i_message, FolderContents& o_message) {
    MemStream payload;
    if (InflateBounded(i_message.GetReadBuffer(), i_message.GetPendingReadLength(), payload) !=
        InflateResult::Inflated)
        return DecodeResult::Dropped;
    o_message.haveReq = payload.Read(o_message.req);
    DecodeBudget budget(kShareListDecodeBudget);
    budget.spend(payload.GetWriteIndex());
    // Only an exhausted budget drops the message. If the folder name or the map is cut short, what
    // was read so far is kept, and haveReq tells whether the request number can be used.
    if (o_message.haveReq && payload.Read(o_message.folder) &&
        !ReadFileInfoMap(payload, o_message.folders, budget) && budget.exhausted()) {
        o_message.folders.clear();
        return DecodeResult::Dropped;
    }
    return DecodeResult::Decoded;
}

DecodeResult DecodeTransferRequest(MemStream& i_message, TransferRequest& o_message) {
    if (!i_message.Read(o_message.direction) || !i_message.Read(o_message.req) ||
        !i_message.Read(o_message.file))
        return DecodeResult::Malformed;
    // A size follows only when the sender offers to upload, and it is then required; for other
    // directions it stays 0.
    o_message.size = 0;
    if (o_message.direction == kTransferDirectionUpload && !i_message.Read(o_message.size))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

DecodeResult DecodeTransferResponse(MemStream& i_message, TransferResponse& o_message) {
    if (!i_message.Read(o_message.req) || !i_message.Read(o_message.allowed))
        return DecodeResult::Malformed;
    if (o_message.allowed) {
        // An approval without a size is valid, and haveSize tells it apart from a size of 0. A
        // refusal must carry its reason.
        o_message.haveSize = i_message.Read(o_message.size);
        if (!o_message.haveSize)
            o_message.size = 0;
        return DecodeResult::Decoded;
    }
    if (!i_message.Read(o_message.reason))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

DecodeResult DecodeFileName(MemStream& i_message, QString& o_file) {
    return i_message.Read(o_file) ? DecodeResult::Decoded : DecodeResult::Malformed;
}

DecodeResult DecodeFileBytes(MemStream& i_message, std::string& o_file) {
    return i_message.Read(o_file) ? DecodeResult::Decoded : DecodeResult::Malformed;
}

DecodeResult DecodePlaceInLine(MemStream& i_message, PlaceInLine& o_message) {
    // If the second read fails, the file name has already been overwritten, so the struct counts
    // only after Decoded.
    if (!i_message.Read(o_message.file) || !i_message.Read(o_message.place))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

DecodeResult DecodeUploadDenial(MemStream& i_message, UploadDenial& o_message) {
    if (!i_message.Read(o_message.file) || !i_message.Read(o_message.reason))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}

DecodeResult DecodeUploadOffer(MemStream& i_message, UploadOffer& o_message) {
    // The size is required here, unlike in an approved transfer response.
    if (!i_message.Read(o_message.file) || !i_message.Read(o_message.size))
        return DecodeResult::Malformed;
    return DecodeResult::Decoded;
}
