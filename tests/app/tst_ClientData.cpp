/*
 * Checks how the main window saves client data on its timer, exports it to a chosen file and
 * imports it again. One window serves all cases, while init() gives each a new temporary folder,
 * no import mark, no imported_key setting and no saved data files. Import takes two steps: the
 * menu operation leaves a path in the platform settings, and importConfigurationData() later takes
 * it and loads the file. Writes may finish after the call that began them, so the cases poll with
 * QTRY_COMPARE for the closing box, signal or file.
 */
#include "AppTestMain.h"

#include "app/ClientData.h"
#include "app/MainWindow.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/DialogScript.h"
#include "support/FakeTray.h"
#include "support/StoreEventRecorder.h"
#include "support/WireBytes.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

namespace {

const char kImportKey[] = "ImportClientDataFrom";
const QString kExportTitle = "Select a file to write your configuration data to";
const QString kImportTitle = "Select a file to load your configuration data from";
const QString kImported = "information\tData successfully imported\tClient data successfully imported!\tOk";
const QString kImportFailed =
    "information\tData import failed\tClient data could not be successfully imported.\tOk";

// Each call makes a fresh QSettings on the same storage. A temporary used for setValue() or
// remove() hands its change over when it is destroyed, so the next call already sees it.
QSettings PlatformSettings() {
    return QSettings("BrindlexQt", "BrindlexQt");
}

// The mask keeps the permission bits together with setuid, setgid and sticky, and drops the file
// type. A path that cannot be examined gives -1, which no real mode equals.
int ModeOf(const QString& i_path) {
    struct stat info {};
    return ::stat(QFile::encodeName(i_path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A file that cannot be opened reads as empty, so a check that some text is absent needs a second
// check that other text is present.
QByteArray ReadAll(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Earlier content is dropped, and a short write counts as failure. The file is closed on return,
// before the caller hands its path on.
bool WriteAll(const QString& i_path, const QByteArray& i_bytes) {
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(i_bytes) == i_bytes.size();
}

// A client data file of one setting, "imported_key" = "imported value"; the older layout has a
// byte after each type name.
QByteArray OneSettingFile(bool i_olderLayout) {
    // Both type names, "global" and "global_value", must follow the same layout. The two extra
    // bytes are the sole difference between the variants, so a reader expecting the other layout
    // goes out of step right after the first name.
    WireBytes bytes;
    bytes.u32(2).str("global");
    if (i_olderLayout)
        bytes.u8(0);
    bytes.u32(1).u32(1).str("imported_key").str("global_value");
    if (i_olderLayout)
        bytes.u8(0);
    bytes.u32(1).u32(2).str("imported value");
    bytes.u32(1).u32(1).u32(2);
    return bytes.bytes();
}

} // namespace

// The main window's saving, export and import, driven through its own operations (a window that
// is constructed, but whose init() does not run here) and answered by scripted dialogs.
class TestClientData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void exportNames_data();
    void exportNames();
    void exportFailure();
    void exportCancelled();
    void importVersion_data();
    void importVersion();
    void importRequest();
    void importAtStart_data();
    void importAtStart();
    void truncatedImport();
    void saveTimer_data();
    void saveTimer();
    void noSaveAfterTheFinalOne();

private:
    QString dataFolder() const { return ClientDataFolder() + "/1"; }
    // Gives bare names, so callers put dataFolder() in front. The trailing wildcard also catches
    // names with something after ".dat", and a folder that does not exist yet gives an empty list.
    QStringList dataFiles() const {
        return QDir(dataFolder()).entryList({"brindlex-client.dat*"}, QDir::Files);
    }

    // Declared before the window, which is given its address, so the tray is destroyed after it.
    FakeTray m_tray;
    std::unique_ptr<MainWindow> mp_window;
    std::unique_ptr<QTemporaryDir> mp_dir;
};

void TestClientData::initTestCase() {
    mp_window.reset(new MainWindow(nullptr, &m_tray));
}

void TestClientData::cleanupTestCase() {
    mp_window.reset();
}

void TestClientData::init() {
    // No write of an earlier test lands in this one.
    dataSaver->waitForSaves();
    // Replacing the pointer also deletes the previous case's folder with the files in it.
    mp_dir.reset(new QTemporaryDir);
    QVERIFY(mp_dir->isValid());
    PlatformSettings().remove(kImportKey);
    // A successful import leaves this setting in the shared store, where it could make a later
    // import look as if it had worked.
    GlobalSettingItem("imported_key").remove();
    // Later checks count these files, so one left over would satisfy a wait for the first save
    // before that save has happened.
    for (const QString& name : dataFiles())
        QVERIFY(QFile::remove(dataFolder() + "/" + name));
}

void TestClientData::exportNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("mask");
    QTest::newRow("backup") << "backup"
                            << "backup.bxd1" << 022;
    QTest::newRow("backup.bxd1") << "backup.bxd1"
                                 << "backup.bxd1.bxd1" << 022;
    // An ordinary creation request of 0666 becomes 0644 under mask 022 and 0666 under mask 0.
    // Neither is the 0600 the case expects.
    QTest::newRow("any umask") << "backup"
                               << "backup.bxd1" << 0;
}

// The suffix is always added; the copy is the user's alone and holds no password.
void TestClientData::exportNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(int, mask);
    SetGlobal("username", "usera");
    SetGlobal("password", "secret");
    const QString path = mp_dir->filePath(chosen);
    // Each entry answers one dialog in order: the save dialog returns the path, then the
    // information box is accepted. The transcript records what was asked along with that path,
    // still without its suffix.
    DialogScript dialogs({"save\t" + path, "information"});
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    mp_window->onExportClientDataClicked();
    ::umask(before);

    // The file is written off the GUI thread; the box tells of it once it is.
    QTRY_COMPARE(dialogs.transcript().size(), 2);
    QCOMPARE(
        dialogs.transcript(),
        QStringList({"save\t" + kExportTitle + "\t\t" + path,
                     "information\tClient data exported\tYour client data was successfully written to the "
                     "file you selected.\tOk"}));
    // Comparing the whole listing also shows that no helper file stays beside the export.
    QCOMPARE(QDir(mp_dir->path()).entryList(QDir::Files), QStringList{written});
    const QString file = mp_dir->filePath(written);
    QCOMPARE(ModeOf(file), 0600);
    const QByteArray bytes = ReadAll(file);
    // Finding the user name proves that the file was read and holds settings, which gives the
    // missing password its meaning.
    QVERIFY(bytes.contains("usera"));
    QVERIFY(!bytes.contains("secret"));
}

void TestClientData::exportFailure() {
    // The folder "missing" is never created, so the file cannot be opened for writing. The export
    // must report this and not create the folder.
    const QString path = mp_dir->filePath("missing/backup");
    DialogScript dialogs({"save\t" + path, "information"});
    mp_window->onExportClientDataClicked();
    QTRY_COMPARE(dialogs.transcript().size(), 2);
    QCOMPARE(dialogs.transcript().value(1),
             QString("information\tClient data export failed\tYour client data could "
                     "not be successfully written to the file you selected.\tOk"));
    QVERIFY(!QFile::exists(path + ".bxd1"));
}

void TestClientData::exportCancelled() {
    // An entry without a path stands for a cancelled dialog. The second answer is there to be left
    // over: if a result box had appeared, it would have been used up.
    DialogScript dialogs({"save", "information"});
    mp_window->onExportClientDataClicked();
    QCOMPARE(dialogs.transcript(), QStringList{"save\t" + kExportTitle + "\t\t"});
    QCOMPARE(dialogs.remaining(), QStringList{"information"});
    QVERIFY(QDir(mp_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestClientData::importVersion_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("version");
    // These paths are plain strings that the test never creates. The number after ".bxd" is the
    // result, so ".bxd7" gives 7, and a name without such a number gives 0.
    QTest::newRow("exported") << "/h/backup.bxd1" << 1;
    QTest::newRow("another version") << "/h/backup.bxd7" << 7;
    QTest::newRow("renamed") << "/h/backup" << 0;
    QTest::newRow("suffix without a number") << "/h/backup.bxd" << 0;
    QTest::newRow("nothing") << "" << 0;
}

void TestClientData::importVersion() {
    QFETCH(QString, path);
    QFETCH(int, version);
    QCOMPARE(ImportDataVersion(path), version);
}

// A request only marks the file, and a second one replaces the first; a cancelled one changes
// nothing.
void TestClientData::importRequest() {
    const QString first = mp_dir->filePath("first.bxd1");
    const QString second = mp_dir->filePath("second.bxd1");
    const QString restart = "information\tPlease restart your client\tPlease close and restart your Brindlex "
                            "client to load configuration data from the file you selected.\tOk";
    const QString filter = "Brindlex Client Data (*.bxd*)";
    // A completed request uses two entries, the file choice and the restart notice. The third
    // request is cancelled and uses one, so five entries cover three calls.
    DialogScript dialogs({"open\t" + first, "information", "open\t" + second, "information", "open"});
    // Recording starts before the first request; the empty list at the end shows that none of the
    // three touched the store.
    StoreEventRecorder events(&d, true);
    mp_window->onImportClientDataClicked();
    QCOMPARE(PlatformSettings().value(kImportKey).toString(), first);
    mp_window->onImportClientDataClicked();
    QCOMPARE(PlatformSettings().value(kImportKey).toString(), second);
    mp_window->onImportClientDataClicked();
    QCOMPARE(PlatformSettings().value(kImportKey).toString(), second);
    QCOMPARE(dialogs.transcript(),
             QStringList({"open\t" + kImportTitle + "\t" + filter + "\t" + first, restart,
                          "open\t" + kImportTitle + "\t" + filter + "\t" + second, restart,
                          "open\t" + kImportTitle + "\t" + filter + "\t"}));
    QCOMPARE(events.lines, QStringList());
}

void TestClientData::importAtStart_data() {
    QTest::addColumn<bool>("olderLayout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("imported");
    // The file name alone selects the layout to read: ".bxd1" means version 1 and no suffix means
    // version 0. Content and name must agree, so each layout succeeds under one name and fails
    // under the other.
    QTest::newRow("exported, as version 1") << false << "backup.bxd1" << true;
    QTest::newRow("exported, renamed: read as version 0") << false << "backup" << false;
    QTest::newRow("older layout as version 0") << true << "backup" << true;
    QTest::newRow("older layout named version 1") << true << "backup.bxd1" << false;
}

// The mark goes at once; an import that succeeds is in force and saved at once, one that fails has
// changed nothing.
void TestClientData::importAtStart() {
    QFETCH(bool, olderLayout);
    QFETCH(QString, name);
    QFETCH(bool, imported);
    const QString path = mp_dir->filePath(name);
    QVERIFY(WriteAll(path, OneSettingFile(olderLayout)));
    PlatformSettings().setValue(kImportKey, path);
    DialogScript dialogs({"information"});
    StoreEventRecorder events(&d, true);

    QCOMPARE(mp_window->importConfigurationData(), imported);
    QVERIFY(!PlatformSettings().contains(kImportKey));
    QCOMPARE(dialogs.transcript(), QStringList{imported ? kImported : kImportFailed});
    if (imported) {
        QCOMPARE(GetGlobal("imported_key").asString(), QString("imported value"));
        // init() removed the data files, so the one that appears here comes from the save the
        // import started.
        QTRY_COMPARE(dataFiles().size(), 1);
    } else {
        QCOMPARE(events.lines, QStringList());
        QVERIFY(dataFiles().isEmpty());
    }
    // Tried once only.
    QVERIFY(!mp_window->importConfigurationData());
    QCOMPARE(dialogs.transcript().size(), 1);
}

// A file cut short: the mark is gone, the failure is told, the store is as it was, and the client
// data folder still loads as usual.
void TestClientData::truncatedImport() {
    // Three values tell the possible sources apart: "from the export" is in the cut file, "in the
    // folder" is in the saved data, and "running" exists only in memory.
    SetGlobal("imported_key", "from the export");
    const QString full = mp_dir->filePath("full.bxd1");
    QVERIFY(dataSaver->saveToFile(full));
    const QByteArray bytes = ReadAll(full);
    const QString cut = mp_dir->filePath("cut.bxd1");
    // Five bytes less leaves the beginning intact, so the fault shows only near the end of
    // reading. By then an import that applied data as it went would already have changed the
    // store.
    QVERIFY(WriteAll(cut, bytes.left(bytes.size() - 5)));
    SetGlobal("imported_key", "in the folder");
    mp_window->saveData();
    QTRY_COMPARE(dataFiles().size(), 1);
    SetGlobal("imported_key", "running");

    PlatformSettings().setValue(kImportKey, cut);
    DialogScript dialogs({"information"});
    StoreEventRecorder events(&d, true);
    QVERIFY(!mp_window->importConfigurationData());
    QVERIFY(!PlatformSettings().contains(kImportKey));
    QCOMPARE(dialogs.transcript(), QStringList{kImportFailed});
    QCOMPARE(events.lines, QStringList());
    QCOMPARE(GetGlobal("imported_key").asString(), QString("running"));

    // Loading replaces "running" with the saved value, which shows that the failed import neither
    // overwrote the folder's data nor blocked a later load.
    dataSaver->load(ClientDataFolder());
    QCOMPARE(GetGlobal("imported_key").asString(), QString("in the folder"));
}

void TestClientData::saveTimer_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("after");
    // Minutes times 60000 give the interval: 5 becomes 300000. 0 is raised to 1, or 60000, and 100
    // is lowered to 99, or 5940000.
    QTest::newRow("5") << "5" << 300000 << "5";
    QTest::newRow("default") << "60" << 3600000 << "60";
    QTest::newRow("0") << "0" << 60000 << "1";
    QTest::newRow("100") << "100" << 5940000 << "99";
    // 4294967296 is 2 to the power 32. Cut to 32 bits it would be 0 and end up as 1 minute, so the
    // expected 99 shows that the full number is compared.
    QTest::newRow("past 32 bits") << "4294967296" << 5940000 << "99";
    // Text that is not a number falls back to 60 minutes rather than to either limit.
    QTest::newRow("no number") << "soon" << 3600000 << "60";
}

// The interval in minutes, brought into 1 to 99; each timeout is one save.
void TestClientData::saveTimer() {
    QFETCH(QString, stored);
    QFETCH(int, interval);
    QFETCH(QString, after);
    SetGlobal("save_data_every", stored);
    mp_window->startSaveTimer();
    QTimer& timer = mp_window->saveTimer();
    QCOMPARE(timer.interval(), interval);
    QVERIFY(timer.isActive());
    QVERIFY(!timer.isSingleShot());
    // The corrected number is written back to the setting, not just used for the timer.
    QCOMPARE(GetGlobal("save_data_every").asString(), after);
    QSignalSpy saved(dataSaver, &DataSaver::dataSaved);
    // Emits the signal by name, so the case need not wait out an interval of at least a minute.
    QMetaObject::invokeMethod(&timer, "timeout");
    QTRY_COMPARE(saved.count(), 1);
    // The window outlives this case, and a running timer could start a save during a later one.
    timer.stop();
}

void TestClientData::noSaveAfterTheFinalOne() {
    QSignalSpy saving(dataSaver, &DataSaver::dataAboutToBeSaved);
    g_showIsOver = true;
    mp_window->saveData();
    // Reset before the first check, because a failing check returns at once and would leave saving
    // switched off for whatever runs next.
    g_showIsOver = false;
    QVERIFY(!dataSaver->isSaving());
    QCOMPARE(saving.count(), 0);
    QVERIFY(dataFiles().isEmpty());
    // The same call with the flag cleared does save, so the silence before it was due to the flag.
    mp_window->saveData();
    QVERIFY(dataSaver->isSaving());
    QTRY_COMPARE(saving.count(), 1);
    QTRY_COMPARE(dataFiles().size(), 1);
}

BRINDLEX_APP_TEST_MAIN(TestClientData)
#include "tst_ClientData.moc"
