// The options panel's check boxes, number boxes, choices, the empty-share warning, the excluded
// extensions line, the search history and the page change, on a real window after init(). The
// start-up cases with stored settings run one child process each (init() runs once per process).
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/MainWindow.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"
#include "support/TestTimeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <set>

using AppTest::StoredSettings;

namespace {

// Each check box and the setting it keeps.
const QList<QPair<const char*, const char*>> kCheckBoxes = {
    {"maxUploadsPerUserCheckBox", "max_queued_uploads_per_user_enabled"},
    {"maxMBPerUserCheckBox", "max_queued_mb_per_user_enabled"},
    {"immediatelyUploadSmallFilesCheckBox", "immediately_upload_small_files_enabled"},
    {"acceptUserListUploadsCheckBox", "accept_userlist_uploads"},
    {"emptyShareWarningCheckBox", "check_for_empty_shares"},
    {"dontDownloadSingleFilesIntoSubfolders", "dont_create_subfolders_for_single_downloads"},
    {"dontSplitDownloadsCheckBox", "dont_split_downloads"},
    {"maxResultsPerSearchCheckBox", "max_results_per_search_enabled"},
    {"showPrivateResultsCheckBox", "show_private_search_results"},
    {"showPrivatelySharedFilesInSharesCheckBox", "show_privately_shared_files_in_shares"},
    {"useDownloadFolderDialogCheckBox", "use_download_folder_dialog"},
    {"minimizeToTrayOnCloseCheckBox", "minimize_on_close"},
    {"useOldStyleTransfersCheckBox", "use_old_style_transfers"},
    {"useOldStyleSearchResultsCheckBox", "use_old_style_search_results"},
    {"showDownloadsAndUploadsInSameTabCheckBox", "show_downloads_and_uploads_in_same_tab"},
    {"autoExpandSharesCheckBox", "expand_new_shares"},
    {"showAwayStatusCheckBox", "show_away_status_in_application_icon"},
    {"openGroupsOnUserAddCheckBox", "open_groups_on_user_add"},
    {"showDiagnosticsCheckBox", "show_diagnostics"},
    {"showEventButtonsCheckBox", "show_event_buttons"},
    {"downloadFoldersOnDoubleClickCheckBox", "download_folders_on_double_click"},
    {"logRoomChatCheckBox", "log_room_chat"},
    {"logPrivateChatCheckBox", "log_private_chat"},
    {"userLevelLoggingCheckBox", "user_level_logging"},
    {"autoAwayOnIdleCheckBox", "auto_away_on_idle"},
};

// The settings whose value the recorded path lines show changing, each once.
QStringList ChangedKeys(const QStringList& i_lines) {
    // The set drops repeats and sorts the keys, so a setting changed twice comes out once and the
    // result can be compared with a fixed list.
    std::set<QString> keys;
    // Everything after the first space of a line counts as the key. A line without a space would
    // add an empty key, so marker lines such as "loaded" have to be cut off before the call.
    for (const QString& line : i_lines)
        keys.insert(line.section(' ', 1));
    QStringList changed;
    for (const QString& key : keys)
        changed << key;
    return changed;
}

// Gives the rows a common base: one stored pair per check box, all with the same text. The rows
// append the settings that are not check boxes with +.
StoredSettings EveryBoxAt(const char* i_value) {
    StoredSettings settings;
    for (const auto& row : kCheckBoxes)
        settings << qMakePair(QString(row.second), QString(i_value));
    return settings;
}

// Reads the value back from the store as text, so number settings are compared as decimal strings
// such as "10". Callers may pass key.toUtf8() directly, since that temporary lives until the call
// has returned.
QString Setting(const char* i_key) {
    return GetGlobal(i_key).asString();
}

// The line holds the extensions once each, single spaces between them, in the store's order.
void CheckExtensionsLine(const QString& i_line, QStringList i_extensions) {
    // Two checks are needed because the expected list does not know the store's order. The first
    // compares the line with the store item by item, the second compares its content with the
    // expected extensions regardless of order. A failing QCOMPARE here returns only from this
    // helper, while the test is still marked as failed.
    QStringList storeOrder;
    for (const Item& extension : d["excluded_download_extension"]->items())
        storeOrder << extension.asString();
    QCOMPARE(i_line, storeOrder.join(' '));
    // Splitting an empty string gives a list with one empty entry, not an empty list, so the line
    // for no extensions needs its own branch to match an empty i_extensions.
    QStringList shown = i_line.isEmpty() ? QStringList() : i_line.split(' ');
    shown.sort();
    i_extensions.sort();
    // Sorted lists are compared instead of sets, so an extension shown twice also fails.
    QCOMPARE(shown, i_extensions);
}

} // namespace

// One start per process: the stored settings of the row are in the data file that init() loads.
class StartCases : public QObject {
    Q_OBJECT
private slots:
    void start_data() {
        QTest::addColumn<StoredSettings>("stored");
        QTest::addColumn<bool>("boxesChecked");
        QTest::addColumn<int>("timestampsIndex");
        QTest::addColumn<QString>("timestamps");
        QTest::addColumn<QString>("firstTabBox");
        QTest::addColumn<int>("mainTab");
        QTest::addColumn<QString>("firstTab");
        QTest::addColumn<int>("uploadsPerUser");
        QTest::addColumn<int>("resultsPerSearch");
        // Both limits lie just under or well under their minimum and are raised: 5 becomes 10 and
        // 999 becomes 1000. "users" is the last entry of the choice box but main tab 4, so the two
        // positions are separate columns.
        QTest::newRow("every box yes")
            << EveryBoxAt("yes") + StoredSettings{{"chat_timestamps", "per_message_long"},
                                                  {"first_open_tab", "users"},
                                                  {"max_queued_uploads_per_user", "5"},
                                                  {"max_results_per_search", "999"}}
            << true << 2 << "per_message_long"
            << "Users" << 4 << "users" << 10 << 1000;
        // The texts here are not the stored forms of the choices. "Per message (long)" ends as
        // index 3 and is rewritten to "no_timestamps". "Search" with a capital letter selects
        // Transfers, yet the setting itself keeps "Search". The limits 12 and 1000 are at or above
        // their minimum and stay.
        QTest::newRow("every box no")
            << EveryBoxAt("no") + StoredSettings{{"chat_timestamps", "Per message (long)"},
                                                 {"first_open_tab", "Search"},
                                                 {"max_queued_uploads_per_user", "12"},
                                                 {"max_results_per_search", "1000"}}
            << false << 3 << "no_timestamps"
            << "Transfers" << 1 << "Search" << 12 << 1000;
        // Shows the defaults: short timestamps, the search tab, 200 uploads and 10000 results. The
        // false in the boxes column speaks only for the diagnostics tab here, because start()
        // skips the check box loop when nothing is stored.
        QTest::newRow("nothing stored") << StoredSettings() << false << 1 << "per_message_short"
                                        << "Search" << 3 << "search" << 200 << 10000;
    }
    void start() {
        QFETCH(StoredSettings, stored);
        QFETCH(bool, boxesChecked);
        QFETCH(int, timestampsIndex);
        QFETCH(QString, timestamps);
        QFETCH(QString, firstTabBox);
        QFETCH(int, mainTab);
        QFETCH(QString, firstTab);
        QFETCH(int, uploadsPerUser);
        QFETCH(int, resultsPerSearch);
        // The file has to be written before the window is made, because the load happens while
        // StartedWindow is constructed. An empty row writes no file at all, so the defaults apply.
        if (!stored.isEmpty())
            AppTest::StoreInDataFile(stored);

        // The load is the last time the check boxes' settings may change.
        StoreEventRecorder recorder(&d, false);
        recorder.watchPath("global", "global_value");
        // The marker goes into the same list as the recorded changes, which puts the load and the
        // changes in one order. The connection is cut once the window has started, as the lambda
        // holds a reference to the local recorder.
        const QMetaObject::Connection marker =
            connect(dataSaver, &DataSaver::dataLoaded, this, [&recorder] { recorder.lines << "loaded"; });
        // Declared after the recorder and therefore destroyed before it, even when a failed check
        // returns early, so changes made while the window ends still find a live recorder.
        auto window = std::make_unique<AppTest::StartedWindow>();
        AppTest::StartedWindow& started = *window;
        disconnect(marker);
        // Must hold before the list is cut: without the marker indexOf() gives -1, mid(0) returns
        // the whole list, and changes made by the load itself would count as later ones.
        QVERIFY(recorder.lines.contains("loaded"));
        const QStringList afterLoad = recorder.lines.mid(recorder.lines.indexOf("loaded") + 1);

        if (!stored.isEmpty()) {
            for (const auto& row : kCheckBoxes) {
                QCheckBox* box = started.window()->findChild<QCheckBox*>(row.first);
                QVERIFY2(box, row.first);
                // QVERIFY2 with the object name tells which of the boxes failed, which a plain
                // comparison inside the loop would not.
                QVERIFY2(box->isChecked() == boxesChecked, row.first);
                // Setting a box from the loaded value must not write that value back to the store.
                // A write that changes the setting would appear after the marker.
                QVERIFY2(!ChangedKeys(afterLoad).contains(row.second), row.second);
            }
        }
        QCOMPARE(started.child<QComboBox>("chatTimestampsBox")->currentIndex(), timestampsIndex);
        QCOMPARE(Setting("chat_timestamps"), timestamps);
        QCOMPARE(started.child<QComboBox>("firstOpenTabBox")->currentText(), firstTabBox);
        QCOMPARE(started.child<QTabWidget>("tabControl")->currentIndex(), mainTab);
        // Compared with the text as stored, not with the box: in the "every box no" row the box
        // shows Transfers while the setting still reads "Search".
        QCOMPARE(Setting("first_open_tab"), firstTab);
        QCOMPARE(started.child<QSpinBox>("maxUploadsPerUserSpinBox")->value(), uploadsPerUser);
        QCOMPARE(Setting("max_queued_uploads_per_user"), QString::number(uploadsPerUser));
        QCOMPARE(started.child<QSpinBox>("maxResultsPerSearchSpinBox")->value(), resultsPerSearch);
        QCOMPARE(Setting("max_results_per_search"), QString::number(resultsPerSearch));

        // The diagnostics form is the last tab exactly when it is stored on.
        const int diagnosticsTab = started.child<QTabWidget>("tabControl")->indexOf(started.diagnostics());
        // Seven other tabs take the positions 0 to 6, so the diagnostics form is at 7 when shown,
        // and indexOf() gives -1 when it is not a tab.
        QCOMPARE(diagnosticsTab, boxesChecked ? 7 : -1);
        if (boxesChecked)
            QCOMPARE(started.child<QTabWidget>("tabControl")->tabText(diagnosticsTab),
                     QString("Diagnostics"));
        QCOMPARE(started.child<QTabWidget>("tabControl")->count(), boxesChecked ? 8 : 7);
        QCOMPARE(started.child<QSpinBox>("saveEverySpinBox")->minimum(), 1);
        QVERIFY(!started.child<QPushButton>("saveEmptyShareWarningMessageButton")->isEnabled());
        // The reference started points into this object and must not be used after this.
        window.reset();
    }

    // What the file holds is what the page shows from the start, a limit below its minimum raised.
    void storedShown_data() {
        // Both limits are under the minimum of 1000, one of them zero, so zero is shown to be
        // raised like other low values and not kept as a special one. The folder has a space in it
        // to show that the path comes back whole.
        QTest::addColumn<StoredSettings>("stored");
        QTest::addColumn<int>("resultsPerSearch");
        QTest::newRow("results 0, folder")
            << StoredSettings{{"max_results_per_search", "0"}, {"download_folder", "/srv/Down loads"}}
            << 1000;
        QTest::newRow("results 500, folder")
            << StoredSettings{{"max_results_per_search", "500"}, {"download_folder", "/srv/Down loads"}}
            << 1000;
    }
    // Checks the box and the store separately, since a raised limit has to reach both: a stored
    // "500" must read 1000 on the page and "1000" in the setting.
    void storedShown() {
        QFETCH(StoredSettings, stored);
        QFETCH(int, resultsPerSearch);
        AppTest::StoreInDataFile(stored);
        auto window = std::make_unique<AppTest::StartedWindow>();
        QCOMPARE(window->child<QSpinBox>("maxResultsPerSearchSpinBox")->value(), resultsPerSearch);
        QCOMPARE(Setting("max_results_per_search"), QString::number(resultsPerSearch));
        QCOMPARE(window->child<QLineEdit>("downloadFolderEdit")->text(), QString("/srv/Down loads"));
        window.reset();
    }
};

// All slots share one window, so what one slot changes is still there for the next. A slot
// therefore either puts its change back, as the check box clicks do, or first sets the state it
// relies on. Only the start-up cases leave this window alone and run StartCases in a child
// process.
class TestOptionsControls : public QObject {
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the test functions, so the slots may use the
    // window without testing it again.
    void initTestCase() {
        mp_started.reset(new AppTest::StartedWindow);
        QVERIFY(mp_started->window()->isInitialized());
    }
    void cleanupTestCase() { mp_started.reset(); }

    // These names are handed to the child as "start:" plus the row, so they have to match the row
    // names in StartCases::start_data() exactly. A row added there runs only once it is listed
    // here too.
    void startUp_data() {
        QTest::addColumn<QString>("row");
        for (const char* row : {"every box yes", "every box no", "nothing stored"})
            QTest::newRow(row) << row;
    }
    void startUp() {
        QFETCH(QString, row);
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", "start:" + row}, output), output.constData());
        // Qt Test counts initTestCase and cleanupTestCase as passed even when a class has none, so
        // one row that ran gives 1 + 1 + 1 = 3. The count thus proves that the row was really run.
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData());
    }

    // The names must match the rows of StartCases::storedShown_data(), as the child picks its row
    // by them.
    void storedShownAtStart_data() {
        QTest::addColumn<QString>("row");
        for (const char* row : {"results 0, folder", "results 500, folder"})
            QTest::newRow(row) << row;
    }
    void storedShownAtStart() {
        QFETCH(QString, row);
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", "storedShown:" + row}, output), output.constData());
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData());
    }

    void checkBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        for (const auto& row : kCheckBoxes)
            QTest::newRow(row.first) << row.first << row.second;
    }
    // Clicks each box twice, so both directions are checked and the box ends as it began, whatever
    // its state at the start.
    void checkBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QCheckBox* check = window()->findChild<QCheckBox*>(box);
        QVERIFY(check);
        const bool before = check->isChecked();
        StoreEventRecorder recorder(&d, false);
        recorder.watchPath("global", "global_value");
        // For a box that starts unchecked the passes expect true and "yes", then false and "no". A
        // checked box goes through them the other way round.
        for (const bool now : {!before, before}) {
            AppTest::Click(check);
            QCOMPARE(check->isChecked(), now);
            QCOMPARE(Setting(key.toUtf8()), QString(now ? "yes" : "no"));
        }
        // Two clicks change the setting twice, but ChangedKeys() folds them into one entry. A
        // second key in the list would mean that the box also touches another setting.
        QCOMPARE(ChangedKeys(recorder.lines), QStringList({key}));
    }

    // The icon is set once per click, when switching on as well as when switching off. Counting
    // from the value before keeps the check independent of icon changes made earlier, and the
    // second click restores the box.
    void awayStatusResetsIcon() {
        const int before = mp_started->tray().iconChanges();
        AppTest::Click(child<QCheckBox>("showAwayStatusCheckBox"));
        QCOMPARE(mp_started->tray().iconChanges(), before + 1);
        AppTest::Click(child<QCheckBox>("showAwayStatusCheckBox"));
        QCOMPARE(mp_started->tray().iconChanges(), before + 2);
    }

    void diagnosticsTab() {
        // The pointer is fetched once and used throughout: taking a page out of a QTabWidget does
        // not delete it, and the later checks show that the same form comes back.
        QWidget* form = mp_started->diagnostics();
        QTabWidget* tabs = child<QTabWidget>("tabControl");
        // Earlier slots or the start may have left the box either way, so it is first brought to
        // checked, from where the clicks below have a known effect.
        if (!child<QCheckBox>("showDiagnosticsCheckBox")->isChecked())
            AppTest::Click(child<QCheckBox>("showDiagnosticsCheckBox"));
        QCOMPARE(tabs->indexOf(form), tabs->count() - 1);
        QCOMPARE(tabs->tabText(tabs->count() - 1), QString("Diagnostics"));
        AppTest::Click(child<QCheckBox>("showDiagnosticsCheckBox"));
        QCOMPARE(tabs->indexOf(form), -1);
        QCOMPARE(tabs->count(), 7);
        QCOMPARE(Setting("show_diagnostics"), QString("no"));
        AppTest::Click(child<QCheckBox>("showDiagnosticsCheckBox"));
        // Shown again, the form returns to the end, position 7 behind the seven others.
        QCOMPARE(tabs->indexOf(form), 7);
        AppTest::Click(child<QCheckBox>("showDiagnosticsCheckBox"));
    }

    // Rows below, at or above each minimum: uploads 5 is raised to 10 while 10 and 12 stay,
    // megabytes 49 becomes 50, results 999 and 0 become 1000. The small files box has no such
    // minimum, so 0 is kept.
    void numberBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kept");
        QTest::newRow("uploads 5") << "maxUploadsPerUserSpinBox"
                                   << "max_queued_uploads_per_user" << 5 << 10;
        QTest::newRow("uploads 10") << "maxUploadsPerUserSpinBox"
                                    << "max_queued_uploads_per_user" << 10 << 10;
        QTest::newRow("uploads 12") << "maxUploadsPerUserSpinBox"
                                    << "max_queued_uploads_per_user" << 12 << 12;
        QTest::newRow("megabytes 49") << "maxMBPerUserSpinBox"
                                      << "max_queued_mb_per_user" << 49 << 50;
        QTest::newRow("megabytes 50") << "maxMBPerUserSpinBox"
                                      << "max_queued_mb_per_user" << 50 << 50;
        QTest::newRow("results 999") << "maxResultsPerSearchSpinBox"
                                     << "max_results_per_search" << 999 << 1000;
        QTest::newRow("results 0") << "maxResultsPerSearchSpinBox"
                                   << "max_results_per_search" << 0 << 1000;
        QTest::newRow("small files 0") << "immediatelyUploadSmallFilesSpinBox"
                                       << "immediately_upload_small_files_kb" << 0 << 0;
        QTest::newRow("small files 3") << "immediatelyUploadSmallFilesSpinBox"
                                       << "immediately_upload_small_files_kb" << 3 << 3;
    }
    void numberBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(int, kept);
        QSpinBox* spin = window()->findChild<QSpinBox*>(box);
        QVERIFY(spin);
        // From a value above every minimum, so the new one is a change.
        spin->setValue(20000);
        QCOMPARE(Setting(key.toUtf8()), QString("20000"));
        // Recorded only from here on, so the step to 20000 is not in the list and the final check
        // sees just the change under test.
        StoreEventRecorder recorder(&d, false);
        recorder.watchPath("global", "global_value");
        spin->setValue(value);
        // Box and store must agree on the raised number. With uploads and 5, the box shows 10 and
        // the setting reads "10".
        QCOMPARE(spin->value(), kept);
        QCOMPARE(Setting(key.toUtf8()), QString::number(kept));
        QCOMPARE(ChangedKeys(recorder.lines), QStringList({key}));
    }

    // Stepping down from the minimum with the keyboard stays at the minimum.
    void stepBelowMinimum() {
        QSpinBox* spin = child<QSpinBox>("maxUploadsPerUserSpinBox");
        spin->setValue(10);
        AppTest::ShowPageOf(spin);
        // A real key press goes through the box's own stepping, a different way in than
        // setValue().
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(spin->value(), 10);
        QCOMPARE(Setting("max_queued_uploads_per_user"), QString("10"));
    }

    // Typed digits are one number: the minimum applies once the editing ends, not to the "2" of "25".
    void typedNumberKeptWhole_data() {
        // The rows pass through numbers under the minimum while being typed: 25 starts as 2, and
        // 2500 goes through 2, 25 and 250, all below 1000. Only "3" is still too low at the end,
        // and becomes 10.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("uploads 25") << "maxUploadsPerUserSpinBox"
                                    << "max_queued_uploads_per_user"
                                    << "25" << 25;
        QTest::newRow("uploads 3") << "maxUploadsPerUserSpinBox"
                                   << "max_queued_uploads_per_user"
                                   << "3" << 10;
        QTest::newRow("megabytes 75") << "maxMBPerUserSpinBox"
                                      << "max_queued_mb_per_user"
                                      << "75" << 75;
        QTest::newRow("results 2500") << "maxResultsPerSearchSpinBox"
                                      << "max_results_per_search"
                                      << "2500" << 2500;
    }
    void typedNumberKeptWhole() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        QSpinBox* spin = window()->findChild<QSpinBox*>(box);
        QVERIFY(spin);
        // 1500 lies above the minimum of each box used here, so it is stored unchanged and serves
        // as the old value to compare with while typing.
        spin->setValue(1500);
        AppTest::ShowPageOf(spin);
        spin->setFocus();
        // With the old number selected, the typed digits replace it instead of being added to
        // 1500.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Nothing is taken while typing.
        QCOMPARE(Setting(key.toUtf8()), QString("1500"));
        // Return ends the editing. Only now is the number taken, raised if needed and stored.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), kept);
        QCOMPARE(Setting(key.toUtf8()), QString::number(kept));
    }

    void saveInterval() {
        QTimer& timer = window()->saveTimer();
        // Stopped first, so that the active check below can only pass if the new interval starts
        // the timer again.
        timer.stop();
        child<QSpinBox>("saveEverySpinBox")->setValue(5);
        // The box counts minutes and the timer milliseconds: 5 * 60 * 1000 = 300000, and 1 minute
        // gives 60000.
        QCOMPARE(timer.interval(), 300000);
        QVERIFY(timer.isActive());
        QCOMPARE(Setting("save_data_every"), QString("5"));
        child<QSpinBox>("saveEverySpinBox")->setValue(1);
        QCOMPARE(timer.interval(), 60000);
        QCOMPARE(child<QSpinBox>("saveEverySpinBox")->minimum(), 1);
    }

    void choices_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        const QStringList timestamps = {"activity_based", "per_message_short", "per_message_long",
                                        "no_timestamps"};
        // Each row after the first picks another index than the one before it left, so
        // setCurrentIndex() is a real change. Choosing the current index again would send no
        // signal and store nothing.
        for (int i = 3; i >= 0; --i)
            QTest::addRow("timestamps %d", i) << "chatTimestampsBox"
                                              << "chat_timestamps" << i << timestamps[i];
        // These are positions in the choice box, not in the main tab row: users is 3 here but
        // opens main tab 4 at the start.
        const QStringList tabs = {"transfers", "rooms", "search", "users"};
        for (int i = 3; i >= 0; --i)
            QTest::addRow("first tab %d", i) << "firstOpenTabBox"
                                             << "first_open_tab" << i << tabs[i];
    }
    void choices() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(int, index);
        QFETCH(QString, value);
        QComboBox* combo = window()->findChild<QComboBox*>(box);
        QVERIFY(combo);
        // Remembered before the choice, because storing a new first tab must not move the user
        // away from the current page.
        const int mainTab = child<QTabWidget>("tabControl")->currentIndex();
        combo->setCurrentIndex(index);
        QCOMPARE(Setting(key.toUtf8()), value);
        // Only the start-up selects the main tab.
        QCOMPARE(child<QTabWidget>("tabControl")->currentIndex(), mainTab);
    }

    void emptyShareWarning() {
        QLineEdit* edit = child<QLineEdit>("emptyShareWarningEdit");
        QPushButton* save = child<QPushButton>("saveEmptyShareWarningMessageButton");
        const QString stored = Setting("empty_share_message");
        QVERIFY(!stored.isEmpty());
        QCOMPARE(edit->text(), stored);
        // The cursor at the start keeps the beginning of a long message in view.
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(!save->isEnabled());

        AppTest::ShowPageOf(edit);
        edit->setFocus();
        edit->selectAll();
        // The spaces replace the selected message. Spaces alone count as no message, so there is
        // nothing to save, and one further letter is enough to enable the button.
        QTest::keyClicks(edit, "   ");
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(edit, "x");
        QVERIFY(save->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!save->isEnabled());
        // Typing alone stores nothing, the setting changes only through the button.
        QCOMPARE(Setting("empty_share_message"), stored);

        edit->selectAll();
        QTest::keyClicks(edit, "Share something ");
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        // The message is stored as typed, with its trailing space: the blank test decides only
        // whether saving is possible and does not trim.
        QCOMPARE(Setting("empty_share_message"), QString("Share something "));
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(!save->isEnabled());
        // A change made by the program is no edit.
        edit->setText("typed by no one");
        // QLineEdit sends textEdited for user input only, while setText() sends just textChanged.
        // The button must follow the former, or filling the field from the store would enable it.
        QVERIFY(!save->isEnabled());
    }

    // An empty removed name means that nothing is taken out. "one" ends with an empty line, and
    // "three" takes out .nfo, leaving two entries that must still be joined by a single space.
    void excludedExtensions_data() {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QString>("removed");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList({".ini"}) << ".ini";
        QTest::newRow("three") << QStringList({".ini", ".nfo", ".url"}) << ".nfo";
    }
    void excludedExtensions() {
        QFETCH(QStringList, extensions);
        QFETCH(QString, removed);
        QLineEdit* edit = child<QLineEdit>("excludedExtensionsEdit");
        Type* type = d["excluded_download_extension"];
        // The store may already hold extensions from the start or the previous row. Removing them
        // gives a known start and also checks that the line empties itself.
        type->removeAllItems();
        QCOMPARE(edit->text(), QString());
        // Asking the type for an item that it does not have yet creates it, which is what adds the
        // extension and refills the line.
        for (const QString& extension : extensions)
            type->item(Value(extension));
        CheckExtensionsLine(edit->text(), extensions);
        if (removed.isEmpty())
            return;
        // The removed one is gone from the line its own event refills.
        type->hasItem(Value(removed)).remove();
        // The expected list is reduced in the same way as the store, so the same helper can check
        // the line again.
        extensions.removeOne(removed);
        CheckExtensionsLine(edit->text(), extensions);
    }

    void clearSearchHistory() {
        // The search page's own history: two searches typed in its box.
        QComboBox* box = child<QComboBox>("searchEdit");
        // Return in the line edit starts the search, and that is what records the text. Setting
        // the text alone would leave no history.
        for (const char* text : {"first", "second"}) {
            box->lineEdit()->setText(text);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        }
        Type* history = d["search_record"];
        QVERIFY(history->hasItem(Value("first")).isNotNull());
        // The newest search comes first in the list.
        QCOMPARE(box->itemText(0), QString("second"));
        // The box may list more than the stored searches, so the check below is on the difference:
        // with 3 listed and 2 stored, 1 entry would remain.
        const int listed = box->count();
        const quint64 stored = history->itemCount();
        QVERIFY(stored >= 2);
        StoreEventRecorder recorder(&d, false);
        recorder.watchType(history);
        AppTest::ShowPageOf(child<QPushButton>("clearSearchHistoryButton"));
        QTest::mouseClick(child<QPushButton>("clearSearchHistoryButton"), Qt::LeftButton);
        QCOMPARE(history->itemCount(), quint64(0));
        // Each stored search is removed with an event of its own, so the number of events equals
        // the number of items that were there.
        QCOMPARE(recorder.lines.filter("itemRemoved").size(), int(stored));
        QCOMPARE(box->count(), listed - int(stored));
        QCOMPARE(box->findText("first"), -1);
        QCOMPARE(box->findText("second"), -1);
        // An empty history stays empty, without a word.
        const int lines = recorder.lines.size();
        QTest::mouseClick(child<QPushButton>("clearSearchHistoryButton"), Qt::LeftButton);
        QCOMPARE(recorder.lines.size(), lines);
    }

    // An empty name means that the focus stays on the tab bar. Page 3 is also where the slot
    // starts, so clicking it changes no page and must not move the focus either.
    void optionsPageFocus_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Login") << 0 << "usernameEdit";
        QTest::newRow("General, already current") << 3 << "";
        QTest::newRow("File Sharing") << 1 << "sharedFoldersList";
        QTest::newRow("UI") << 2 << "";
        QTest::newRow("Extras") << 6 << "";
    }
    void optionsPageFocus() {
        QFETCH(int, page);
        QFETCH(QString, focused);
        QTabBar* bar = child<QTabWidget>("optionsTabControl")->tabBar();
        child<QTabWidget>("tabControl")->setCurrentIndex(6);
        // Away from the target page, with the focus on the page tabs.
        child<QTabWidget>("optionsTabControl")->setCurrentIndex(3);
        bar->setFocus();
        // Confirms the starting point, so that a focus found elsewhere after the click was moved
        // by the page change.
        QCOMPARE(window()->focusWidget(), bar);
        // Clicks the middle of the tab itself, as a user would, since setting the page from code
        // would not show what a click does to the focus.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
        QCOMPARE(child<QTabWidget>("optionsTabControl")->currentIndex(), page);
        // The Login and File Sharing pages hand the focus to their field, so their actions show.
        QCOMPARE(window()->focusWidget(),
                 focused.isEmpty() ? static_cast<QWidget*>(bar) : child<QWidget>(focused.toUtf8()));
    }

private:
    MainWindow* window() const { return mp_started->window(); }
    // Looks the widget up by object name in the shared window, which owns it, so the pointer is
    // good only until cleanupTestCase().
    template <class T> T* child(const char* i_name) const { return mp_started->child<T>(i_name); }

    // Null before initTestCase() and after cleanupTestCase(), so window() and child() may be used
    // only between the two.
    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

// The first class is the normal run. The second serves the child processes that startUp() and
// storedShownAtStart() begin with "--case" and a row.
int main(int argc, char** argv) {
    return AppTest::RunWithStartCases<TestOptionsControls, StartCases>(argc, argv);
}

#include "tst_OptionsControls.moc"
