/*
 * Creates small audio files for tests. WriteWavFile and WriteApeHeaderFile build the complete
 * content in memory, number by number through appendLE, and write it in one go, returning false if
 * the file cannot be opened or is written short. EncodeAudioFile takes an existing WAV file, such
 * as one from WriteWavFile, and has an installed command line encoder turn it into another format.
 * Its result keeps a missing tool apart from a failed run.
 */
#include "support/AudioFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Writes the low byte first whatever the host's byte order: 3990 is 0x0F96 and gives 96 0F in two
// bytes. i_size must not exceed 4, the width of the value.
void appendLE(QByteArray& io_bytes, quint32 i_value, int i_size) {
    for (int i = 0; i < i_size; ++i)
        io_bytes.append(char((i_value >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteWavFile(const QString& i_path, int i_sampleRate, int i_bitsPerSample, int i_channels,
                  int i_seconds) {
    // Other sample widths are refused before the file is touched.
    if (i_bitsPerSample != 8 && i_bitsPerSample != 16 && i_bitsPerSample != 24)
        return false;
    const int bytesPerSample = i_bitsPerSample / 8;
    const quint32 frames = quint32(i_sampleRate) * quint32(i_seconds);
    // For example 44100 Hz, 16 bits, 2 channels and 2 seconds give 88,200 frames of 4 bytes,
    // 352,800 bytes in all.
    const quint32 dataSize = frames * quint32(i_channels * bytesPerSample);

    QByteArray bytes;
    bytes.reserve(int(44 + dataSize));
    bytes.append("RIFF");
    // The RIFF size leaves out its own tag and length field, so it is 36 and not 44 plus the data.
    appendLE(bytes, 36 + dataSize, 4);
    bytes.append("WAVEfmt ");
    // Length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    appendLE(bytes, 16, 4);
    appendLE(bytes, 1, 2); // PCM
    appendLE(bytes, quint32(i_channels), 2);
    appendLE(bytes, quint32(i_sampleRate), 4);
    appendLE(bytes, quint32(i_sampleRate * i_channels * bytesPerSample), 4);
    appendLE(bytes, quint32(i_channels * bytesPerSample), 2);
    appendLE(bytes, quint32(i_bitsPerSample), 2);
    bytes.append("data");
    appendLE(bytes, dataSize, 4);
    for (quint32 frame = 0; frame < frames; ++frame) {
        // A ramp of a few hundred hertz, well below full scale.
        const int level = int(frame % 100) - 50;
        for (int channel = 0; channel < i_channels; ++channel) {
            // 8-bit WAV samples are unsigned around 128, so the ramp runs from 116 to 140. Wider
            // ones are signed and scaled up: at 16 bits the factor is 256, giving -12,800 to
            // 12,544.
            if (i_bitsPerSample == 8)
                appendLE(bytes, quint32(128 + level / 4), 1);
            else
                appendLE(bytes, quint32(qint32(level) * (1 << (i_bitsPerSample - 8))), bytesPerSample);
        }
    }

    QFile file(i_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteApeHeaderFile(const QString& i_path, int i_sampleRate, int i_bitsPerSample, int i_channels,
                        int i_seconds, int i_padding) {
    // The whole duration goes into a single frame, so this number serves both as blocks per frame
    // and as blocks in the final frame. 44100 Hz for 3 seconds gives 132,300.
    const quint32 blocks = quint32(i_sampleRate) * quint32(i_seconds);
    QByteArray bytes("MAC ");
    appendLE(bytes, 3990, 2); // version
    appendLE(bytes, 0, 2);    // padding
    appendLE(bytes, 52, 4);   // descriptor bytes
    appendLE(bytes, 24, 4);   // header bytes
    appendLE(bytes, 0, 4);    // seek table bytes
    appendLE(bytes, 0, 4);    // wav header bytes
    // Declared as the length of the frame data and matched by the zero bytes appended at the end.
    // They give the file its size but hold no encoded audio.
    appendLE(bytes, quint32(i_padding), 4);
    appendLE(bytes, 0, 4);              // frame data bytes, high word
    appendLE(bytes, 0, 4);              // terminating data bytes
    bytes.append(QByteArray(16, '\0')); // MD5
    appendLE(bytes, 2000, 2);           // compression level
    appendLE(bytes, 0, 2);              // format flags
    appendLE(bytes, blocks, 4);         // blocks per frame
    appendLE(bytes, blocks, 4);         // blocks in the final frame
    appendLE(bytes, 1, 4);              // total frames
    appendLE(bytes, quint32(i_bitsPerSample), 2);
    appendLE(bytes, quint32(i_channels), 2);
    appendLE(bytes, quint32(i_sampleRate), 4);
    bytes.append(QByteArray(i_padding, '\0'));
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

EncodeResult EncodeAudioFile(const QString& i_tool, const QString& i_wav, const QString& i_target,
                             QString* o_error) {
    const QString program = QStandardPaths::findExecutable(i_tool);
    if (program.isEmpty())
        return EncodeResult::ToolMissing;
    // Passed as a list, so paths with spaces need no quoting. The tools differ in where they
    // expect source and target.
    QStringList arguments;
    if (i_tool == "flac")
        arguments << "--silent"
                  << "--force"
                  << "-o" << i_target << i_wav;
    else if (i_tool == "wavpack")
        arguments << "-q"
                  << "-y" << i_wav << "-o" << i_target;
    else if (i_tool == "lame")
        arguments << "--quiet"
                  << "--cbr"
                  << "-b"
                  << "128" << i_wav << i_target;
    else {
        if (o_error)
            *o_error = "unknown encoder " + i_tool;
        return EncodeResult::Failed;
    }

    QProcess process;
    // Merges error output into the normal output, so the readAll() below also picks up the tool's
    // complaints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Encoding a few seconds of audio; the limit only guards against a hung tool.
    const bool finished = process.waitForFinished(60000);
    // The exit code means something only after a normal exit, so a crash is ruled out first. The
    // target must also exist, since an exit code of 0 alone does not prove that a file was
    // written.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
        QFile::exists(i_target))
        return EncodeResult::Done;
    if (o_error)
        *o_error =
            QString("%1 %2: %3").arg(i_tool, arguments.join(' '), QString::fromLocal8Bit(process.readAll()));
    if (!finished)
        process.kill();
    return EncodeResult::Failed;
}
