#pragma once

#include "shares/ScannedFiles.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

// The scanning worker. It lives on the manager's scanner thread and runs one request at a time, in
// the order they were queued: a walk of the share roots, or the reading of one file's audio
// properties. It never touches the item store or the log; every request ends in exactly one
// signal, which the manager receives by a queued connection on the GUI thread.
class FileScanner : public QObject {
    Q_OBJECT
public:
    // The files of one folder in listing order: names and sizes, read on the worker.
    using FileList = ScannedFiles;
    // Folder path as walked -> its files.
    using FolderMap = std::map<QString, FileList>;
    // Share root as given -> every folder walked under it, the root itself included.
    using ScanResults = std::map<QString, FolderMap>;

    // Audio properties are not read from a larger file: a garbage file of that size named as an
    // audio file would hold the worker, and the quit that waits for it, for minutes.
    static constexpr qint64 kMaxAudioFileBytes = 1024LL * 1024 * 1024;

    FileScanner();

    // Written only by scanFolders on the worker thread; read and emptied only by the GUI thread
    // once foldersRescanned() has arrived there, which the worker emits after its last write.
    ScanResults scanResults;

    // Entries of the folders walked whose names the toolkit cannot hold as text in the file-name
    // encoding (it leaves them out of a listing): folder and name as best decoded. Written and
    // handed over like scanResults.
    QStringList skippedNames;
    // The entries of one folder that a listing leaves out for their names, as above.
    static QStringList UnlistableNames(const QString& i_folder);

    // Called from the GUI thread: the walk stops at the next folder; a file being read finishes.
    void Quit();

public slots:
    void scanFolders(QStringList i_folders);
    void scanFile(QString i_file);

signals:
    // Emitted once per scanFolders, also after a walk cut short by Quit.
    void foldersRescanned();
    // Emitted once per scanFile with the path as received; four zeros when nothing could be read.
    void fileScanned(QString i_file, int i_bitrate, int i_length, int i_sampleRate, int i_bitsPerSample);

private:
    bool isQuitRequested();
    void scanFolder(const QString& i_root, const QString& i_folder, std::set<QString>& io_visited);

    QMutex m_mutex;
    bool m_quitRequested = false;
};
