/*
 * Fills a folder with a fixed table of generated tracks and a text note, then reports what is on
 * disk. A missing track is made as a WAV in a staging folder, encoded if its entry names an
 * encoder, tagged, and renamed into place. The list is built from the files that exist and not
 * from the table, so a track without its encoder drops out without an error.
 */
#include "SampleFiles.h"

#include "support/AudioFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fileref.h>
#include <tag.h>

namespace {

struct Track {
    const char* path;
    // "flac", "lame", or empty for the WAV itself.
    const char* encoder;
    const char* title;
    const char* album;
    unsigned number;
};

// tst_LocalNetwork.cpp counts on this table: four files with the notes, in three folders, and the
// first track by its path. Change both together.
const Track kTracks[] = {
    {"Sample Band/First Album/01 - sample song.flac", "flac", "Sample Song", "First Album", 1},
    {"Sample Band/First Album/02 - sample tune.mp3", "lame", "Sample Tune", "First Album", 2},
    {"Sample Band/Loops/sample loop.wav", "", "Sample Loop", "Loops", 1},
};

const char kNotesPath[] = "sample notes.txt";
const char kNotes[] = "These files were made for the local Brindlex network.\n"
                      "Search for 'sample', browse brindlex-demo, or download one of them.\n";

bool Tag(const QString& i_path, const Track& i_track) {
    TagLib::FileRef file(QFile::encodeName(i_path).constData());
    if (file.isNull() || !file.tag())
        return false;
    file.tag()->setArtist("Sample Band");
    file.tag()->setTitle(i_track.title);
    file.tag()->setAlbum(i_track.album);
    file.tag()->setTrack(i_track.number);
    return file.save();
}

bool WriteTrack(const QString& i_folder, const Track& i_track, QString* o_failure) {
    const QString target = i_folder + '/' + i_track.path;
    // Made beside the shares and moved in whole, so that a run cut short leaves no half file
    // shared; the tag reader goes by the name's extension.
    QTemporaryDir staging(QFileInfo(i_folder).absolutePath() + "/.samples-XXXXXX");
    // The staging folder comes first, so the folder above i_folder must exist already; mkpath
    // makes only what lies below.
    if (!staging.isValid() || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    const QString encoder = QString::fromLatin1(i_track.encoder);
    const QString made = staging.filePath(QFileInfo(target).fileName());
    // A plain WAV is written under its final name and tagged there; otherwise the WAV is only the
    // encoder's input and goes away with the staging folder.
    const QString wav = encoder.isEmpty() ? made : staging.filePath("source.wav");
    if (!WriteWavFile(wav, 44100, 16, 2, 2))
        return false;
    if (!encoder.isEmpty()) {
        const EncodeResult encoded = EncodeAudioFile(encoder, wav, made, o_failure);
        // Success without a file: the caller sees that the target is absent and leaves it out. A
        // later run tries again.
        if (encoded == EncodeResult::ToolMissing)
            return true;
        if (encoded != EncodeResult::Done)
            return false;
    }
    // Tagged before the move, so a track never appears untagged among the shares.
    return Tag(made, i_track) && QFile::rename(made, target);
}

} // namespace

QList<SampleFile> WriteSampleFiles(const QString& i_folder, QString* o_failure) {
    QList<SampleFile> files;
    for (const Track& track : kTracks) {
        const QString target = i_folder + '/' + track.path;
        if (!QFileInfo::exists(target) && !WriteTrack(i_folder, track, o_failure)) {
            // Keeps a reason the encoder gave; the general one fills in only where the string is
            // still empty.
            if (o_failure && o_failure->isEmpty())
                *o_failure = "cannot write " + target;
            // Empty means failure only: a successful run lists at least the notes.
            return {};
        }
        if (QFileInfo::exists(target))
            files.append({QString::fromUtf8(track.path), QFileInfo(target).size()});
    }
    const QString notes = i_folder + '/' + kNotesPath;
    if (!QFileInfo::exists(notes)) {
        QFile file(notes);
        if (!QDir().mkpath(i_folder) || !file.open(QIODevice::WriteOnly) ||
            file.write(kNotes) != qint64(sizeof(kNotes) - 1)) {
            if (o_failure)
                *o_failure = "cannot write " + notes;
            return {};
        }
    }
    // The file object above is closed by now, so the size counts all that was written.
    files.append({QString::fromLatin1(kNotesPath), QFileInfo(notes).size()});
    return files;
}
