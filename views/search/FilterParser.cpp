/*
 * Turns filter text into words and limits, then tests texts and items against them. Parse sorts
 * the space-separated tokens into the fields, and IsMatching reads those fields without changing
 * them unless it is handed its own parser for the remainder. That remainder lets a parent's text
 * meet some words first, so that its children are tested only on what is left.
 */
#include "views/search/FilterParser.h"

#include <QVector>

#include <limits>

namespace {

// Megabytes to bytes, held at the ends of the range so a huge minimum never wraps negative.
qint64 MegabytesToBytes(qint64 i_megabytes) {
    constexpr qint64 kMega = 1000000;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // The bound is compared before multiplying, because signed overflow is undefined. 5 gives
    // 5000000, while 9223372036855 exceeds the quotient 9223372036854 and gives the maximum.
    if (i_megabytes > kMax / kMega)
        return kMax;
    if (i_megabytes < kMin / kMega)
        return kMin;
    return i_megabytes * kMega;
}

bool StartsWith(const QStringRef& i_token, const char* i_prefix, QStringRef& o_rest) {
    const QLatin1String prefix(i_prefix);
    if (!i_token.startsWith(prefix))
        return false;
    // Written only on a match, and still a view into the parsed text, so it must not outlive that
    // text.
    o_rest = i_token.mid(prefix.size());
    return true;
}

} // namespace

void FilterParser::Parse(const QString& i_text) {
    const QVector<QStringRef> tokens = i_text.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QStringRef& token : tokens) {
        QStringRef rest;
        if (token.startsWith(QLatin1Char('-'))) {
            // A lone "-" is dropped: an empty exclude word is contained in every text and would
            // reject everything.
            if (token.size() > 1)
                excludeWords.append(token.mid(1).toString());
        } else if (token == QLatin1String("isvbr")) {
            isVbr = true;
            hasAttributes = true;
        } else if (token == QLatin1String("iscbr")) {
            isCbr = true;
            hasAttributes = true;
        } else if (StartsWith(token, "minbitrate:", rest) || StartsWith(token, "mbr:", rest)) {
            // Text that is not a number converts to 0.
            minBitrate = rest.toInt();
            hasAttributes = true;
        } else if (StartsWith(token, "minfilesize:", rest) || StartsWith(token, "mfs:", rest)) {
            minFileSize = MegabytesToBytes(rest.toLongLong());
            hasAttributes = true;
        } else if (StartsWith(token, "minfilesinfolder:", rest) || StartsWith(token, "mfif:", rest)) {
            // Leaves hasAttributes alone, since this limit is about a folder's count and needs no
            // item lookup.
            minFilesInFolder = rest.toInt();
        } else {
            includeWords.append(token.toString());
        }
    }
}

int FilterParser::IsMatching(const QString& i_text, FilterParser* op_remaining, const Item& i_item) const {
    // Built aside and assigned last, so the remaining filter may be this parser itself.
    FilterParser rest;
    const auto answer = [&](int i_result) {
        if (op_remaining)
            *op_remaining = std::move(rest);
        return i_result;
    };

    // Without attribute keywords every item passes, whatever it stores.
    if (hasAttributes && i_item.isNotNull()) {
        if (isVbr && i_item.hasItem("bitrate_mode").asString() != QLatin1String("vbr"))
            return answer(Rejected);
        if (isCbr && i_item.hasItem("bitrate_mode").asString() != QLatin1String("cbr"))
            return answer(Rejected);
        if (i_item.hasItem("bitrate").asInt() < minBitrate)
            return answer(Rejected);
        if (i_item.hasItem("file_size").asInt64() < minFileSize)
            return answer(Rejected);
    }
    if (op_remaining) {
        rest.isVbr = isVbr;
        rest.isCbr = isCbr;
        rest.minBitrate = minBitrate;
        rest.minFileSize = minFileSize;
        rest.minFilesInFolder = minFilesInFolder;
        rest.hasAttributes = hasAttributes;
    }

    for (const QString& word : excludeWords)
        if (i_text.contains(word, Qt::CaseInsensitive))
            return answer(Rejected);
    if (op_remaining)
        rest.excludeWords = excludeWords;

    for (const QString& word : includeWords) {
        if (i_text.contains(word, Qt::CaseInsensitive))
            continue;
        if (!op_remaining)
            return MissingWord;
        // With "live 2004" and the text "Live at home", only "2004" is carried over and the answer
        // is MissingWord, which a child's text can still settle.
        rest.includeWords.append(word);
    }
    if (!op_remaining)
        return Passes;
    return answer(rest.includeWords.isEmpty() ? Passes : MissingWord);
}
