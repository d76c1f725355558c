#pragma once

// What the share-index tests share: the schema as the application sets it up, real folder trees
// under a temporary folder, and ways to drive the manager's worker and its merge turn by turn.

#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/ScriptedClock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <QtEndian>

#include <functional>

namespace SharesFixture {

// The application's and the server connection's types once per process, then an empty store.
inline void PrepareStore() {
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        ApplicationData::CreateApplicationData();
        Server schemaOwner;
        schemaOwner.CreateData();
    }
    d.removeAllItems();
}

inline bool WriteFile(const QString& i_path, const QByteArray& i_bytes) {
    QDir().mkpath(QFileInfo(i_path).path());
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly) && file.write(i_bytes) == i_bytes.size();
}

// Folders under i_root, each holding its count of empty-named-by-number files ("f0001.txt" ...).
inline bool MakeFolders(const QString& i_root, const QList<QPair<QString, int>>& i_folders) {
    for (const auto& folder : i_folders)
        for (int n = 0; n < folder.second; ++n)
            if (!WriteFile(QString("%1/%2/f%3.txt").arg(i_root, folder.first).arg(n, 4, 10, QChar('0')), "x"))
                return false;
    return true;
}

// A PCM WAV file of i_seconds of silence.
inline QByteArray Wav(int i_sampleRate, int i_bits, int i_channels, int i_seconds) {
    const quint32 blockAlign = static_cast<quint32>(i_channels * i_bits / 8);
    const quint32 dataLength =
        static_cast<quint32>(i_sampleRate) * blockAlign * static_cast<quint32>(i_seconds);
    QByteArray bytes;
    auto u32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto u16 = [&bytes](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    u32(36 + dataLength);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(static_cast<quint16>(i_channels));
    u32(static_cast<quint32>(i_sampleRate));
    u32(static_cast<quint32>(i_sampleRate) * blockAlign);
    u16(static_cast<quint16>(blockAlign));
    u16(static_cast<quint16>(i_bits));
    bytes.append("data");
    u32(dataLength);
    bytes.append(QByteArray(static_cast<int>(dataLength), '\0'));
    return bytes;
}

// Every request queued to the worker before this call has run (and posted its answer).
inline void WorkerBarrier(SharedFoldersManager& i_manager) {
    QMetaObject::invokeMethod(
        &i_manager.fileScanner(), [] {}, Qt::BlockingQueuedConnection);
}

// Runs the next turn of the background merge: the first is the worker's queued answer, the
// others wait on the manager's turn timer, which is fired here at once.
inline void RunMergeTurn(SharedFoldersManager& i_manager) {
    QTimer* turn = i_manager.findChild<QTimer*>("mergeTurn");
    if (turn && turn->isActive()) {
        turn->stop();
        i_manager.onFoldersRescanned();
        return;
    }
    QCoreApplication::sendPostedEvents(&i_manager, QEvent::MetaCall);
}

// Starts the background scan and runs the merge one turn at a time; the number of files in the
// index after each turn. The turns' time bound is not met unless the installed clock moves.
inline QList<quint64> MergeByTurns(SharedFoldersManager& i_manager,
                                   const std::function<void(int)>& i_betweenTurns = {}) {
    QList<quint64> counts;
    ScriptedClock standing;
    Clock::Install(&standing);
    i_manager.init();
    WorkerBarrier(i_manager);
    // Bounded, so that a merge that never ends fails instead of hanging.
    for (int turn = 0; turn < 1000 && i_manager.isMergePending(); ++turn) {
        RunMergeTurn(i_manager);
        counts << d["shared_file"]->itemCount();
        if (i_betweenTurns && i_manager.isMergePending())
            i_betweenTurns(turn);
    }
    Clock::Install(nullptr);
    return counts;
}

// The index as "folder/name size" lines.
inline QStringList IndexLines() {
    QStringList lines;
    for (Item file : g("shared_file"))
        lines << QString("%1/%2 %3")
                     .arg(file.hasItem("shared_file_folder").asString(),
                          file.hasItem("shared_file_name").asString(),
                          file.hasItem("shared_file_size").asString());
    lines.sort();
    return lines;
}

// The same lines from a walk of the disk that owes nothing to the scanner: visible regular files.
inline QStringList DiskLines(const QString& i_root) {
    QStringList lines;
    QDirIterator it(i_root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        lines << QString("%1 %2").arg(it.filePath()).arg(it.fileInfo().size());
    }
    lines.sort();
    return lines;
}

// The file item of that folder and exact name, or null.
inline Item FileAt(const QString& i_folder, const QString& i_name) {
    for (Item file : d["shared_file_folder"]->hasItem(Value(i_folder)).items("shared_file"))
        if (file.hasItem("shared_file_name").asString() == i_name)
            return file;
    return Item();
}

} // namespace SharesFixture
