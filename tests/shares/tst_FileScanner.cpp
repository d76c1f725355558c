#include "shares/FileScanner.h"
#include "support/AudioFixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Called with every folder the toolkit opens for a listing while set; lets a test act in the
// middle of a walk without any timing.
std::atomic<std::function<void(const char*)>*> g_onOpenDir{nullptr};

} // namespace

extern "C" DIR* opendir(const char* i_name) {
    using OpenDir = DIR* (*)(const char*);
    static const OpenDir real = reinterpret_cast<OpenDir>(dlsym(RTLD_NEXT, "opendir"));
    if (std::function<void(const char*)>* hook = g_onOpenDir.load())
        (*hook)(i_name);
    return real(i_name);
}

namespace {

bool writeFile(const QString& i_path, const QByteArray& i_bytes) {
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly) && file.write(i_bytes) == i_bytes.size();
}

// Every walked folder as "root|folder|name:size", or "root|folder|" when it holds no file; the
// temporary base folder reads "@".
QStringList describe(const FileScanner::ScanResults& i_results, const QString& i_base) {
    auto shown = [&](const QString& i_path) {
        return i_path.startsWith(i_base) ? "@" + i_path.mid(i_base.size()) : i_path;
    };
    QStringList lines;
    for (const auto& [root, folders] : i_results)
        for (const auto& [folder, files] : folders) {
            const QString prefix = shown(root) + "|" + shown(folder) + "|";
            if (files.empty())
                lines << prefix;
            for (const auto& [name, size] : files)
                lines << prefix + name + ":" + QString::number(size);
        }
    lines.sort();
    return lines;
}

QStringList sortedLines(QStringList i_lines) {
    i_lines.sort();
    return i_lines;
}

struct Answer {
    QString file;
    int bitrate, length, sampleRate, bitsPerSample;
    bool onCallerThread;
};

} // namespace

class TestFileScanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();
    void quitDuringWalkEndsAtNextFolder();
    void quitBeforeWalkStillHandsOver();
    void audioProperties_data();
    void audioProperties();
    void nonAsciiNameUnderAnotherLocale();
    void answersComeBackQueued();

private:
    QString base() const { return m_tmp.path(); }
    QString audio(const QString& i_name) const { return m_tmp.path() + "/audio/" + i_name; }

    QTemporaryDir m_tmp;
    QString m_oldCurrent;
    // Encoder -> why its fixtures are not there (empty when they are).
    QMap<QString, QString> m_missingTool;
    QString m_nonAsciiName;
};

void TestFileScanner::initTestCase() {
    QVERIFY(m_tmp.isValid());
    const QString s = base() + "/share";
    QDir dir(base());
    for (const char* folder : {"share", "share/.hiddenDir", "share/Zeta", "share/empty", "share/inner",
                               "share/inner/deep", "share/loop", "elsewhere", "audio"})
        QVERIFY(dir.mkpath(folder));
    QVERIFY(writeFile(s + "/A.txt", "aaa"));
    QVERIFY(writeFile(s + "/b.txt", "bbbbb"));
    QVERIFY(writeFile(s + "/.hidden.txt", "h"));
    QVERIFY(writeFile(s + "/.hiddenDir/inside.txt", "i"));
    QVERIFY(writeFile(s + "/Zeta/z.txt", "z"));
    QVERIFY(writeFile(s + "/inner/x.txt", "xx"));
    QVERIFY(writeFile(s + "/inner/deep/y.txt", "yyyy"));
    QVERIFY(writeFile(base() + "/elsewhere/real.txt", "1234567"));
    // "alpha" sorts before "Zeta" only when case is ignored, so the link is the path walked.
    QVERIFY(QFile::link(s + "/Zeta", s + "/alpha"));
    QVERIFY(QFile::link(base() + "/elsewhere/real.txt", s + "/outside.txt"));
    QVERIFY(QFile::link(base() + "/nowhere", s + "/dangling"));
    QVERIFY(writeFile(s + "/loop/l.txt", "llllllll"));
    QVERIFY(QFile::link(s, s + "/loop/up"));
    QVERIFY(QFile::link(s + "/loop", s + "/loop/self"));
    QCOMPARE(mkfifo(QFile::encodeName(s + "/pipe").constData(), 0600), 0);
    const QByteArray socketPath = QFile::encodeName(s + "/socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(socketPath.size()) < sizeof(address.sun_path));
    qstrcpy(address.sun_path, socketPath.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    QVERIFY(WriteWavFile(audio("tone.wav"), 44100, 16, 2, 3));
    QVERIFY(WriteWavFile(audio("hi.wav"), 48000, 24, 1, 2));
    QVERIFY(WriteApeHeaderFile(audio("header.ape"), 96000, 24, 2, 4, 64000));
    m_nonAsciiName = QString::fromUtf8("Café naïve – ünï.wav");
    QVERIFY(QFile::copy(audio("tone.wav"), audio(m_nonAsciiName)));
    QVERIFY(writeFile(audio("garbage.mp3"), QByteArray("not audio at all\n").repeated(512)));
    QVERIFY(writeFile(audio("notes.txt"), "plain text"));
    // Past the size bound, sparse: the same sound as tone.wav, followed by a hole.
    QVERIFY(QFile::copy(audio("tone.wav"), audio("huge.wav")));
    QVERIFY(QFile::resize(audio("huge.wav"), FileScanner::kMaxAudioFileBytes + 1));
    QCOMPARE(mkfifo(QFile::encodeName(audio("pipe.mp3")).constData(), 0600), 0);
    const struct {
        const char* tool;
        const char* source;
        const char* target;
    } encodings[] = {
        {"flac", "hi.wav", "hi.flac"}, {"wavpack", "tone.wav", "tone.wv"}, {"lame", "tone.wav", "tone.mp3"}};
    for (const auto& encoding : encodings) {
        QString error;
        switch (EncodeAudioFile(encoding.tool, audio(encoding.source), audio(encoding.target), &error)) {
        case EncodeResult::Done:
            break;
        case EncodeResult::ToolMissing:
            m_missingTool[encoding.tool] =
                QString("%1 is not installed (scripts/deps.sh installs it)").arg(encoding.tool);
            break;
        case EncodeResult::Failed:
            QFAIL(qPrintable(error));
        }
    }

    // The relative root is resolved against this.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base()));
}

void TestFileScanner::cleanupTestCase() {
    QDir::setCurrent(m_oldCurrent);
}

void TestFileScanner::walk_data() {
    QTest::addColumn<QStringList>("roots");
    QTest::addColumn<QStringList>("expected");

    const QStringList outer = {"@/share|@/share|A.txt:3",       "@/share|@/share|b.txt:5",
                               "@/share|@/share|outside.txt:7", "@/share|@/share/alpha|z.txt:1",
                               "@/share|@/share/empty|",        "@/share|@/share/loop|l.txt:8"};
    const QStringList inner = {"@/share|@/share/inner|x.txt:2", "@/share|@/share/inner/deep|y.txt:4"};

    // No hidden entry, FIFO, socket or broken link; Zeta only through its link; the links to the
    // folder itself and to its parent are not walked again and get no entry.
    QTest::newRow("one share") << QStringList{"@/share"} << outer + inner;
    QTest::newRow("trailing slash") << QStringList{"@/share/"}
                                    << QStringList{"@/share/|@/share/|A.txt:3",
                                                   "@/share/|@/share/|b.txt:5",
                                                   "@/share/|@/share/|outside.txt:7",
                                                   "@/share/|@/share/alpha|z.txt:1",
                                                   "@/share/|@/share/empty|",
                                                   "@/share/|@/share/inner|x.txt:2",
                                                   "@/share/|@/share/inner/deep|y.txt:4",
                                                   "@/share/|@/share/loop|l.txt:8"};
    QTest::newRow("inner share first") << QStringList{"@/share/inner", "@/share"}
                                       << outer + QStringList{"@/share/inner|@/share/inner|x.txt:2",
                                                              "@/share/inner|@/share/inner/deep|y.txt:4"};
    QTest::newRow("outer share first") << QStringList{"@/share", "@/share/inner"} << outer + inner;
    // A folder is walked once per request, under the path that reached it first: here through the
    // link of the earlier root, so the later root adds nothing.
    QTest::newRow("link to an ancestor inside an earlier root")
        << QStringList{"@/share/loop", "@/share"}
        << QStringList{"@/share/loop|@/share/loop|l.txt:8",
                       "@/share/loop|@/share/loop/up|A.txt:3",
                       "@/share/loop|@/share/loop/up|b.txt:5",
                       "@/share/loop|@/share/loop/up|outside.txt:7",
                       "@/share/loop|@/share/loop/up/alpha|z.txt:1",
                       "@/share/loop|@/share/loop/up/empty|",
                       "@/share/loop|@/share/loop/up/inner|x.txt:2",
                       "@/share/loop|@/share/loop/up/inner/deep|y.txt:4"};
    QTest::newRow("same share twice") << QStringList{"@/share", "@/share"} << outer + inner;
    QTest::newRow("two missing roots")
        << QStringList{"@/missing1", "@/missing2"} << QStringList{"@/missing1|@/missing1|"};
    QTest::newRow("missing root beside a share")
        << QStringList{"@/missing1", "@/share"} << QStringList{"@/missing1|@/missing1|"} + outer + inner;
    QTest::newRow("relative root") << QStringList{"share"}
                                   << QStringList{"share|share|A.txt:3", "share|share|b.txt:5",
                                                  "share|share|outside.txt:7"};
    QTest::newRow("no roots") << QStringList{} << QStringList{};
}

void TestFileScanner::walk() {
    QFETCH(QStringList, roots);
    QFETCH(QStringList, expected);
    roots.replaceInStrings(QRegularExpression("^@"), base());

    FileScanner scanner;
    QSignalSpy handedOver(&scanner, &FileScanner::foldersRescanned);
    scanner.scanFolders(roots);
    QCOMPARE(handedOver.count(), 1);
    QCOMPARE(describe(scanner.scanResults, base()), sortedLines(expected));
}

void TestFileScanner::quitDuringWalkEndsAtNextFolder() {
    FileScanner scanner;
    QSignalSpy handedOver(&scanner, &FileScanner::foldersRescanned);
    const QByteArray innerFolder = QFile::encodeName(base() + "/share/inner");
    int quits = 0;
    std::function<void(const char*)> hook = [&](const char* i_name) {
        if (innerFolder == i_name) {
            scanner.Quit();
            ++quits;
        }
    };
    g_onOpenDir = &hook;
    scanner.scanFolders({base() + "/share", base() + "/missing1"});
    g_onOpenDir = nullptr;

    // Opened twice: listed, then read for the names the listing leaves out.
    QCOMPARE(quits, 2);
    QCOMPARE(handedOver.count(), 1);
    // The folder being listed is finished, and so are the files of the folders above it; no
    // folder is started after the flag, not even the next root.
    QCOMPARE(describe(scanner.scanResults, base()),
             sortedLines({"@/share|@/share|A.txt:3", "@/share|@/share|b.txt:5",
                          "@/share|@/share|outside.txt:7", "@/share|@/share/alpha|z.txt:1",
                          "@/share|@/share/empty|", "@/share|@/share/inner|x.txt:2"}));
}

void TestFileScanner::quitBeforeWalkStillHandsOver() {
    FileScanner scanner;
    QSignalSpy handedOver(&scanner, &FileScanner::foldersRescanned);
    scanner.Quit();
    scanner.scanFolders({base() + "/share"});
    QCOMPARE(handedOver.count(), 1);
    QVERIFY(scanner.scanResults.empty());
    // The flag stays set: a second request walks nothing either, and still answers.
    scanner.scanFolders({base() + "/share"});
    QCOMPARE(handedOver.count(), 2);
    QVERIFY(scanner.scanResults.empty());
}

void TestFileScanner::audioProperties_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tool");
    // A range: the bitrates of WavPack and MP3 are measured from the stream, not stated.
    QTest::addColumn<int>("minBitrate");
    QTest::addColumn<int>("maxBitrate");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bitsPerSample");

    QTest::newRow("WAV 16-bit stereo") << "tone.wav"
                                       << "" << 0 << 0 << 3 << 44100 << 16;
    QTest::newRow("WAV 24-bit mono") << "hi.wav"
                                     << "" << 0 << 0 << 2 << 48000 << 24;
    QTest::newRow("FLAC") << "hi.flac"
                          << "flac" << 0 << 0 << 2 << 48000 << 24;
    QTest::newRow("WavPack") << "tone.wv"
                             << "wavpack" << 1 << 1411 << 3 << 44100 << 16;
    // Measured from the stream, which here is some 64 kB over 4 seconds, yet left at zero.
    QTest::newRow("APE") << "header.ape"
                         << "" << 0 << 0 << 4 << 96000 << 24;
    QTest::newRow("MP3") << "tone.mp3"
                         << "lame" << 120 << 136 << 3 << 0 << 0;
    QTest::newRow("garbage named .mp3") << "garbage.mp3"
                                        << "" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("not an audio file") << "notes.txt"
                                       << "" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("missing file") << "missing.flac"
                                  << "" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("non-ASCII name") << m_nonAsciiName << "" << 0 << 0 << 3 << 44100 << 16;
    // Neither is opened: a read of either could hold the worker (and the quit) without end.
    QTest::newRow("WAV past the size bound") << "huge.wav"
                                             << "" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("FIFO named .mp3") << "pipe.mp3"
                                     << "" << 0 << 0 << 0 << 0 << 0;
}

void TestFileScanner::audioProperties() {
    QFETCH(QString, name);
    QFETCH(QString, tool);
    QFETCH(int, minBitrate);
    QFETCH(int, maxBitrate);
    QFETCH(int, length);
    QFETCH(int, sampleRate);
    QFETCH(int, bitsPerSample);
    if (!tool.isEmpty() && m_missingTool.contains(tool))
        QSKIP(qPrintable(m_missingTool[tool]));

    FileScanner scanner;
    QSignalSpy answered(&scanner, &FileScanner::fileScanned);
    const QString path = audio(name);
    scanner.scanFile(path);
    QCOMPARE(answered.count(), 1);
    const QList<QVariant> answer = answered.takeFirst();
    QCOMPARE(answer.at(0).toString(), path);
    const int bitrate = answer.at(1).toInt();
    QVERIFY2(bitrate >= minBitrate && bitrate <= maxBitrate, qPrintable(QString::number(bitrate)));
    QCOMPARE(answer.at(2).toInt(), length);
    QCOMPARE(answer.at(3).toInt(), sampleRate);
    QCOMPARE(answer.at(4).toInt(), bitsPerSample);
}

void TestFileScanner::nonAsciiNameUnderAnotherLocale() {
    // Names are decoded and encoded with the locale's codec; under Latin-1 the listed text of a
    // UTF-8 name differs from the name, and only the same encoding finds the file again.
    QTextCodec* const previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    FileScanner scanner;
    scanner.scanFolders({audio("")});
    QTextCodec::setCodecForLocale(previous);
    QCOMPARE(scanner.scanResults.size(), size_t(1));
    const FileScanner::FolderMap& folders = scanner.scanResults.begin()->second;
    QCOMPARE(folders.size(), size_t(1));
    QString listed;
    for (const auto& [name, size] : folders.begin()->second)
        if (name.startsWith("Caf"))
            listed = folders.begin()->first + name;
    QVERIFY(!listed.isEmpty());
    QVERIFY(!listed.endsWith(m_nonAsciiName));

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    QSignalSpy answered(&scanner, &FileScanner::fileScanned);
    scanner.scanFile(listed);
    QTextCodec::setCodecForLocale(previous);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).toString(), listed);
    QCOMPARE(answered.at(0).at(3).toInt(), 44100);
    QCOMPARE(answered.at(0).at(4).toInt(), 16);
}

void TestFileScanner::answersComeBackQueued() {
    FileScanner scanner;
    QThread worker;
    // Ends the worker also when a check below returns early.
    struct Stop {
        QThread& thread;
        ~Stop() {
            thread.quit();
            thread.wait();
        }
    } stop{worker};
    scanner.moveToThread(&worker);
    worker.start();

    QList<Answer> answers;
    QThread* const caller = QThread::currentThread();
    connect(
        &scanner, &FileScanner::foldersRescanned, this,
        [&] {
            answers.append({"walk", 0, 0, 0, 0, QThread::currentThread() == caller});
        },
        Qt::QueuedConnection);
    connect(
        &scanner, &FileScanner::fileScanned, this,
        [&](QString i_file, int i_bitrate, int i_length, int i_sampleRate, int i_bitsPerSample) {
            answers.append({i_file, i_bitrate, i_length, i_sampleRate, i_bitsPerSample,
                            QThread::currentThread() == caller});
        },
        Qt::QueuedConnection);

    FileScanner* const target = &scanner;
    const QStringList roots{base() + "/share"};
    QMetaObject::invokeMethod(
        target, [target, roots] { target->scanFolders(roots); }, Qt::QueuedConnection);
    for (const QString& file : {audio("tone.wav"), audio("missing.flac"), audio("garbage.mp3")})
        QMetaObject::invokeMethod(
            target, [target, file] { target->scanFile(file); }, Qt::QueuedConnection);
    QTRY_COMPARE(answers.size(), 4);

    // Only now may the walk's result be read, and the merge empties it.
    QCOMPARE(describe(scanner.scanResults, base()).size(), 8);
    scanner.scanResults.clear();

    // After the flag the walk stops at once; the request is still answered, and later requests
    // are served in order. The last answer is the barrier after which nothing more may come.
    scanner.Quit();
    QMetaObject::invokeMethod(
        target, [target, roots] { target->scanFolders(roots); }, Qt::QueuedConnection);
    const QString marker = audio("hi.wav");
    QMetaObject::invokeMethod(
        target, [target, marker] { target->scanFile(marker); }, Qt::QueuedConnection);
    QTRY_COMPARE(answers.size(), 6);
    QVERIFY(scanner.scanResults.empty());

    worker.quit();
    QVERIFY(worker.wait());
    QStringList order;
    for (const Answer& answer : answers) {
        order << QFileInfo(answer.file).fileName();
        QVERIFY(answer.onCallerThread);
    }
    QCOMPARE(order, (QStringList{"walk", "tone.wav", "missing.flac", "garbage.mp3", "walk", "hi.wav"}));
    QCOMPARE(answers[1].sampleRate, 44100);
    QCOMPARE(answers[2].sampleRate, 0);
    QCOMPARE(answers[5].bitsPerSample, 24);
}

QTEST_GUILESS_MAIN(TestFileScanner)
#include "tst_FileScanner.moc"
