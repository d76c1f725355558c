/*
 * Turns stored transfer values into the texts, colour names and numbers the lists show. Sets of
 * entries are first counted per status, then an ordered series of checks picks the one status that
 * stands for them all. That result is still a status key such as "queued", not a shown text, so it
 * fits statusText and statusColorSetting like the status of a single entry. The functions keep no
 * state between calls apart from one compiled pattern.
 */
#include "views/transfers/TransferDisplayTexts.h"

#include "store/Item.h"
#include "store/TextHelpers.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace TransferDisplayTexts {

namespace {

// Pairs a key to compare with its untranslated text.
struct TextRow {
    const char* key;
    const char* shown;
};

// QT_TRANSLATE_NOOP only marks the texts for the translation tools; lookUp translates them at each
// call, so they follow the language then in use. Its context must stay the "TransfersForm" that
// lookUp passes.
const TextRow kStatusTexts[] = {
    {"complete", QT_TRANSLATE_NOOP("TransfersForm", "Complete")},
    {"queued", QT_TRANSLATE_NOOP("TransfersForm", "Queued")},
    {"aborted", QT_TRANSLATE_NOOP("TransfersForm", "Aborted")},
    {"local error", QT_TRANSLATE_NOOP("TransfersForm", "Local Error")},
    {"downloading", QT_TRANSLATE_NOOP("TransfersForm", "Downloading")},
    {"uploading", QT_TRANSLATE_NOOP("TransfersForm", "Uploading")},
    {"denied", QT_TRANSLATE_NOOP("TransfersForm", "Denied")},
    {"connecting", QT_TRANSLATE_NOOP("TransfersForm", "Connecting")},
    {"requesting", QT_TRANSLATE_NOOP("TransfersForm", "Requesting")},
    {"waiting for offset", QT_TRANSLATE_NOOP("TransfersForm", "Waiting for Offset")},
    {"paused", QT_TRANSLATE_NOOP("TransfersForm", "Paused")},
};

// Compared with the lower-cased reason; peers send these with and without the full stop.
const TextRow kDenialTexts[] = {
    {"banned", QT_TRANSLATE_NOOP("TransfersForm", "Banned")},
    {"file not shared.", QT_TRANSLATE_NOOP("TransfersForm", "File not shared")},
    {"file not shared", QT_TRANSLATE_NOOP("TransfersForm", "File not shared")},
    {"cancelled", QT_TRANSLATE_NOOP("TransfersForm", "Cancelled")},
    {"complete", QT_TRANSLATE_NOOP("TransfersForm", "Complete")},
    {"queued", QT_TRANSLATE_NOOP("TransfersForm", "Queued")},
    {"pending shutdown.", QT_TRANSLATE_NOOP("TransfersForm", "Pending shutdown")},
    {"pending shutdown", QT_TRANSLATE_NOOP("TransfersForm", "Pending shutdown")},
    {"too many files", QT_TRANSLATE_NOOP("TransfersForm", "Too many files")},
    {"too many megabytes", QT_TRANSLATE_NOOP("TransfersForm", "Too many megabytes")},
    {"file read error.", QT_TRANSLATE_NOOP("TransfersForm", "File read error")},
    {"file read error", QT_TRANSLATE_NOOP("TransfersForm", "File read error")},
    {"disallowed extension", QT_TRANSLATE_NOOP("TransfersForm", "Disallowed extension")},
    {"disallowed extension.", QT_TRANSLATE_NOOP("TransfersForm", "Disallowed extension")},
};

// Takes the first row whose key matches exactly, including case, and gives back i_otherwise
// untranslated when none does. The array size is deduced, so rows can be added freely.
template <size_t N>
QString lookUp(const TextRow (&i_rows)[N], const QString& i_key, const QString& i_otherwise) {
    for (const TextRow& row : i_rows) {
        if (i_key == QLatin1String(row.key))
            return QCoreApplication::translate("TransfersForm", row.shown);
    }
    return i_otherwise;
}

// A status that no entry holds is missing from the hash and counts as 0.
int count(const QHash<QString, int>& i_counts, const char* i_status) {
    return i_counts.value(QLatin1String(i_status), 0);
}

// Walks the entries, not the status items: a status item is joined to every entry of that status.
QHash<QString, int> statusCounts(const ItemSet& i_entries, const char* i_statusType) {
    QHash<QString, int> counts;
    for (const Item& entry : i_entries) {
        // An entry without a status adds to no count but is still part of the set's size, so it
        // keeps the set from summing up as "complete".
        const Item status = entry.hasItem(i_statusType);
        if (status.isNotNull())
            ++counts[status.asString()];
    }
    return counts;
}

} // namespace

QString statusText(const QString& i_status) {
    return lookUp(kStatusTexts, i_status, i_status);
}

// Only the lookup uses the lower-cased form: "Banned" finds its row, while an unknown reason keeps
// its capitals.
QString denialText(const QString& i_reason) {
    return lookUp(kDenialTexts, i_reason.toLower(), i_reason);
}

// Statuses not named here, such as "requesting" or an empty one, end up as "transfer_other".
QString statusColorSetting(const QString& i_status) {
    if (i_status == QLatin1String("complete"))
        return QStringLiteral("transfer_complete");
    if (i_status == QLatin1String("downloading") || i_status == QLatin1String("uploading") ||
        i_status == QLatin1String("connecting"))
        return QStringLiteral("transfer_in_progress");
    if (i_status == QLatin1String("queued"))
        return QStringLiteral("transfer_queued");
    if (i_status == QLatin1String("denied") || i_status == QLatin1String("aborted") ||
        i_status == QLatin1String("local error"))
        return QStringLiteral("transfer_failed");
    if (i_status == QLatin1String("paused"))
        return QStringLiteral("transfer_paused");
    return QStringLiteral("transfer_other");
}

// The order of the checks is the rule. One active entry outweighs everything, then one queued
// entry; "complete" needs every entry. With 3 complete and 1 denied out of 4, the complete test
// fails and the result is "denied". A mix that no check covers gives a null string.
QString downloadAggregateStatus(const QHash<QString, int>& i_statusCounts, int i_entryCount) {
    if (count(i_statusCounts, "downloading") > 0)
        return QStringLiteral("downloading");
    if (count(i_statusCounts, "queued") > 0)
        return QStringLiteral("queued");
    // An empty set counts as complete.
    if (count(i_statusCounts, "complete") == i_entryCount)
        return QStringLiteral("complete");
    // Earlier names win: one paused and five denied entries sum up as "paused".
    for (const char* status : {"paused", "denied", "aborted"}) {
        if (count(i_statusCounts, status) > 0)
            return QLatin1String(status);
    }
    return QString();
}

// Same order as for downloads, with "uploading" as the active status and no check for "paused".
QString uploadAggregateStatus(const QHash<QString, int>& i_statusCounts, int i_entryCount) {
    if (count(i_statusCounts, "uploading") > 0)
        return QStringLiteral("uploading");
    if (count(i_statusCounts, "queued") > 0)
        return QStringLiteral("queued");
    if (count(i_statusCounts, "complete") == i_entryCount)
        return QStringLiteral("complete");
    for (const char* status : {"denied", "aborted"}) {
        if (count(i_statusCounts, status) > 0)
            return QLatin1String(status);
    }
    return QString();
}

QString getDownloadEntriesAggregateStatus(const ItemSet& i_entries) {
    return downloadAggregateStatus(statusCounts(i_entries, "download_entry_status"), int(i_entries.size()));
}

QString getUploadEntriesAggregateStatus(const ItemSet& i_entries) {
    return uploadAggregateStatus(statusCounts(i_entries, "upload_entry_status"), int(i_entries.size()));
}

QString downloadFolderDisplayString(const QString& i_folder) {
    // Static, so the pattern is compiled once. It matches exactly seven characters, two "@" and
    // five lower-case letters, which is why mid(7) removes the whole prefix: "@@abcde\Music"
    // leaves "\Music".
    static const QRegularExpression sharePrefix(QStringLiteral("^@@[a-z]{5}"));
    const QString folder = sharePrefix.match(i_folder).hasMatch() ? i_folder.mid(7) : i_folder;
    return ReversePathname(folder);
}

// The early return also avoids dividing by zero. Otherwise 512 of 2048 gives 25.0; the result is
// not capped, so a position beyond the size gives more than 100.
double progressPercent(qint64 i_done, qint64 i_total, bool i_complete) {
    if (i_total <= 0)
        return i_complete ? 100.0 : 0.0;
    return double(i_done) * 100.0 / double(i_total);
}

// The percentage is rounded to one decimal, so 99.96 reads "100.0%".
QString progressText(qint64 i_done, double i_percent) {
    return QStringLiteral("%1 (%2%)").arg(CommafyNumber(i_done)).arg(i_percent, 0, 'f', 1);
}

// Cuts off the fraction instead of rounding, so at 99.96 percent the bar still stands at 99.
int progressBarValue(double i_percent) {
    return int(i_percent);
}

// Units of 1024 bytes with one decimal: 1536 bytes per second gives "1.5".
QString kbsText(qint64 i_bytesPerSecond) {
    return QStringLiteral("%1").arg(double(i_bytesPerSecond) / 1024.0, 0, 'f', 1);
}

// Whole seconds, rounded down: 1000 bytes at 300 per second give 3, and less than one second's
// worth gives 0.
qint64 etaSeconds(qint64 i_remaining, qint64 i_bytesPerSecond) {
    if (i_bytesPerSecond <= 0 || i_remaining <= 0)
        return 0;
    return i_remaining / i_bytesPerSecond;
}

// Built from the right, adding larger units only once they are reached: 3725 gives 5s, then 2m,
// then 1h, so "1h:2m:5s" after three leading spaces. Hours are not split into days.
QString etaText(qint64 i_seconds) {
    QString text = QStringLiteral("%1s").arg(i_seconds % 60);
    if (i_seconds >= 60)
        text.prepend(QStringLiteral("%1m:").arg((i_seconds / 60) % 60));
    if (i_seconds >= 3600)
        text.prepend(QStringLiteral("%1h:").arg(i_seconds / 3600));
    return QStringLiteral("   ") + text;
}

} // namespace TransferDisplayTexts
