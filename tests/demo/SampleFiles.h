#pragma once

#include <QString>
#include <QStringList>

// The demo user's shares: a few short audio files with tags in nested folders, and a text file.
// Every name holds the word "sample", so that one search finds them all.
struct SampleFile {
    // Below the samples folder, with '/' between folders.
    QString path;
    qint64 size = 0;
};

// Writes the files that are missing below i_folder (an earlier run's are kept) and lists them all;
// *o_failure says why when a file cannot be written. An encoder that is not installed leaves its
// file out.
QList<SampleFile> WriteSampleFiles(const QString& i_folder, QString* o_failure = nullptr);
