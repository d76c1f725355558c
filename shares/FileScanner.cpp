#include "shares/FileScanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

// The properties headers use TagLib's macros without including where they are defined.
#include <taglib.h>

#include <apeproperties.h>
#include <audioproperties.h>
#include <fileref.h>
#include <flacproperties.h>
#include <wavpackproperties.h>
#include <wavproperties.h>

#include <dirent.h>

FileScanner::FileScanner() : QObject(nullptr) {}

QStringList FileScanner::UnlistableNames(const QString& i_folder) {
    QStringList names;
    const QByteArray folder = QFile::encodeName(i_folder);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Hidden entries are never listed anyway.
        if (name.isEmpty() || name.startsWith('.'))
            continue;
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
        if (!ascii && QFile::encodeName(QFile::decodeName(name)) != name)
            names << i_folder + '/' + QString::fromLatin1(name);
    }
    ::closedir(dir);
    return names;
}

void FileScanner::Quit() {
    QMutexLocker lock(&m_mutex);
    m_quitRequested = true;
}

bool FileScanner::isQuitRequested() {
    QMutexLocker lock(&m_mutex);
    return m_quitRequested;
}

void FileScanner::scanFolders(QStringList i_folders) {
    // One set for the whole request: a folder reached again through a link or a nested share is
    // walked once, under the root that reached it first.
    std::set<QString> visited;
    for (const QString& root : i_folders)
        scanFolder(root, root, visited);
    emit foldersRescanned();
}

void FileScanner::scanFolder(const QString& i_root, const QString& i_folder, std::set<QString>& io_visited) {
    if (isQuitRequested())
        return;
    if (!i_folder.startsWith(i_root))
        return;
    const QString canonical = QFileInfo(i_folder).canonicalFilePath();
    if (!io_visited.insert(canonical).second)
        return;

    // Without Hidden and System: no dot entries, broken links, FIFOs, sockets or devices. Links to
    // files and folders are listed and followed.
    const QFileInfoList entries = QDir(i_folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    // The folder is part of the result even when it is empty, unreadable or missing.
    FileList& files = scanResults[i_root][i_folder];
    skippedNames << UnlistableNames(i_folder);
    const auto fileCount = std::count_if(entries.begin(), entries.end(),
                                         [](const QFileInfo& i_entry) { return i_entry.isFile(); });
    files.reserve(static_cast<std::size_t>(fileCount));
    for (const QFileInfo& entry : entries)
        if (entry.isFile())
            // The size is read here, on the worker, so the merge on the window's thread does not
            // touch the disk for it.
            files.add(entry.fileName(), entry.size());
    files.shrink();
    for (const QFileInfo& entry : entries)
        if (entry.isDir())
            scanFolder(i_root, entry.absoluteFilePath(), io_visited);
}

void FileScanner::scanFile(QString i_file) {
    int bitrate = 0;
    int length = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // A file too large to be read in bounded time, or no longer a regular file (a FIFO would
    // block the read), answers with zeros at once.
    const QFileInfo info(i_file);
    if (!info.isFile() || info.size() > kMaxAudioFileBytes) {
        emit fileScanned(i_file, bitrate, length, sampleRate, bitsPerSample);
        return;
    }
    try {
        // Encoded as the toolkit encodes file names, so the bytes on disk come back under any locale.
        const QByteArray path = QFile::encodeName(i_file);
        TagLib::FileRef file(path.constData(), true, TagLib::AudioProperties::Average);
        if (const TagLib::AudioProperties* properties = file.audioProperties()) {
            bitrate = properties->bitrate();
            length = properties->lengthInSeconds();
            if (auto flac = dynamic_cast<const TagLib::FLAC::Properties*>(properties)) {
                sampleRate = flac->sampleRate();
                bitsPerSample = flac->bitsPerSample();
                bitrate = 0;
            } else if (auto wav = dynamic_cast<const TagLib::RIFF::WAV::Properties*>(properties)) {
                sampleRate = wav->sampleRate();
                bitsPerSample = wav->bitsPerSample();
                bitrate = 0;
            } else if (auto wavPack = dynamic_cast<const TagLib::WavPack::Properties*>(properties)) {
                sampleRate = wavPack->sampleRate();
                bitsPerSample = wavPack->bitsPerSample();
            } else if (auto ape = dynamic_cast<const TagLib::APE::Properties*>(properties)) {
                sampleRate = ape->sampleRate();
                bitsPerSample = ape->bitsPerSample();
                bitrate = 0;
            }
        }
    } catch (...) {
        // What was read before the failure stands.
    }
    emit fileScanned(i_file, bitrate, length, sampleRate, bitsPerSample);
}
