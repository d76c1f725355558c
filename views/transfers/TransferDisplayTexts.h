#pragma once

#include "store/ItemSet.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// What the transfer trees show, worked out without a window so that it can be checked on its own.
// The transfers form calls these for its Status, Progress, ETA, Kbs and Folder columns.
namespace TransferDisplayTexts {

// The Status text of a status value; a value not known here is shown unchanged.
QString statusText(const QString& i_status);
// The shown text of a refusal; a reason not known here is shown as it came.
QString denialText(const QString& i_reason);
// The name of the "color_setting" a row of that status is drawn in.
QString statusColorSetting(const QString& i_status);

// The status that sums up a set of transfers, from how many of them hold each status.
QString downloadAggregateStatus(const QHash<QString, int>& i_statusCounts, int i_entryCount);
QString uploadAggregateStatus(const QHash<QString, int>& i_statusCounts, int i_entryCount);
// The same over the entries themselves; only the given entries are counted.
QString getDownloadEntriesAggregateStatus(const ItemSet& i_entries);
QString getUploadEntriesAggregateStatus(const ItemSet& i_entries);

// The Folder column of a download: without the uploader's "@@" share prefix, last component first.
QString downloadFolderDisplayString(const QString& i_folder);

// Percent of a transfer or a set of them done; an empty total counts as all done only once complete.
double progressPercent(qint64 i_done, qint64 i_total, bool i_complete);
QString progressText(qint64 i_done, double i_percent);
int progressBarValue(double i_percent);
QString kbsText(qint64 i_bytesPerSecond);
// Seconds left; 0 while nothing arrives or when the position already lies beyond the size.
qint64 etaSeconds(qint64 i_remaining, qint64 i_bytesPerSecond);
QString etaText(qint64 i_seconds);

} // namespace TransferDisplayTexts
