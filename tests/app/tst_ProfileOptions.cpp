// The profile, sounds and appearance controls of the options panel on the real window, offscreen,
// under a temporary HOME; dialogs answered by script. Start-up states run in child processes.
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/MainWindow.h"
#include "store/Data.h"
#include "store/ExtendedAsciiTranslator.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/DialogScript.h"
#include "support/FakeSoundPlayer.h"
#include "support/WireBytes.h"
#include "views/chat/FilterWordsDialog.h"
#include "widgets/EventToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <cstring>
#include <memory>

namespace {

// Kind and title of each transcript line, and its text.
QStringList Asked(const QStringList& i_transcript) {
    QStringList asked;
    // Sections 0 to 2 come back still joined by their tabs, so a line with fields a, b, c and d
    // yields a, b and c. Later fields are dropped and cannot affect a comparison.
    for (const QString& line : i_transcript)
        asked << line.section('\t', 0, 2);
    return asked;
}

// Follows the link from the key's event_sound item to its event_sound_file and returns that item's
// name. The cases rely on getting an empty string when no file is linked.
QString SoundFileOf(const char* i_key) {
    return d["event_sound"]->hasItem(Value(i_key)).hasItem("event_sound_file").asString();
}

// Sorted, so the result does not depend on the store's order: users imported as bob, alice, dj are
// compared as alice, bob, dj.
QStringList ListedUsers() {
    QStringList users;
    for (const Item& user : d["user"]->items())
        if (user.isConnected("in_user_list"))
            users << user.asString();
    users.sort();
    return users;
}

// A missing key reads as an empty string, which is what lets the "none" row compare its empty
// stored value with the result.
QString PlatformLanguage() {
    return QSettings("BrindlexQt", "BrindlexQt").value("Language").toString();
}

} // namespace

// One start per process: the state of the row is in place before init().
class StartCases : public QObject {
    Q_OBJECT
private slots:
    // The index is the entry expected to be shown, with -1 for no selection. Names match by exact
    // case, so "german" selects nothing while "German" selects entry 3. With nothing stored, entry
    // 0 is shown.
    void language_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("unknown") << "Klingon" << -1;
        QTest::newRow("other case") << "german" << -1;
        QTest::newRow("English") << "English" << 0;
        QTest::newRow("German") << "German" << 3;
        QTest::newRow("none") << "" << 0;
    }
    void language() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        // The "none" row leaves the key out altogether instead of storing an empty name. Either
        // way this has to happen before StartedWindow is built, because the box gets its selection
        // during the start.
        if (!stored.isEmpty())
            QSettings("BrindlexQt", "BrindlexQt").setValue("Language", stored);
        AppTest::StartedWindow started;
        QComboBox* box = started.child<QComboBox>("languageBox");
        QCOMPARE(box->count(), 9);
        QCOMPARE(box->currentIndex(), index);
        if (index < 0)
            QCOMPARE(box->currentText(), QString());
        // The fill writes nothing.
        QCOMPARE(PlatformLanguage(), stored);
    }

    // Each row starts from a style other than the stored one, so a change can only come from the
    // start itself. The order of the two settings matters: appearance() reads the code page from
    // position 0 and the style from position 1.
    void appearance_data() {
        QTest::addColumn<AppTest::StoredSettings>("stored");
        QTest::addColumn<QString>("styleBefore");
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("style");
        QTest::newRow("fusion") << AppTest::StoredSettings{{"extended_ascii_codepage", "ISO-8859-5"},
                                                           {"qt_style", "fusion"}}
                                << "windows"
                                << "ISO-8859-5"
                                << "Fusion";
        QTest::newRow("WINDOWS") << AppTest::StoredSettings{{"extended_ascii_codepage", "KOI8-R"},
                                                            {"qt_style", "WINDOWS"}}
                                 << "fusion"
                                 << "KOI8-R"
                                 << "Windows";
        // The code page differs from a real entry only in case and still counts as unknown,
        // whereas the style lookup accepts "WINDOWS" for "Windows".
        QTest::newRow("unknown") << AppTest::StoredSettings{{"extended_ascii_codepage", "iso-8859-5"},
                                                            {"qt_style", "NoSuchStyle"}}
                                 << "windows"
                                 << "[None]"
                                 << "";
    }
    void appearance() {
        QFETCH(AppTest::StoredSettings, stored);
        QFETCH(QString, styleBefore);
        QFETCH(QString, codePage);
        QFETCH(QString, style);
        // Both the data file and the running style are prepared before the window exists, since
        // the start is what reads the one and replaces the other.
        AppTest::StoreInDataFile(stored);
        QApplication::setStyle(styleBefore);
        AppTest::StartedWindow started;
        QCOMPARE(started.child<QComboBox>("codePageBox")->currentText(), codePage);
        // Selecting the stored entry stores the same name again; an unknown one stays as it was.
        QCOMPARE(GetGlobal("extended_ascii_codepage").asString(), stored.value(0).second);
        QComboBox* styles = started.child<QComboBox>("stylesBox");
        // An empty expected name marks the row whose style has no entry. The box then rests on its
        // first entry, but that must not be applied: the style set before the start stays in
        // force.
        if (style.isEmpty()) {
            QCOMPARE(styles->currentIndex(), 0);
            QCOMPARE(QApplication::style()->objectName(), styleBefore);
        } else {
            QCOMPARE(styles->currentText(), style);
            // A style made by the factory carries its key in lower case as object name, so
            // "Windows" in the box corresponds to "windows" here.
            QCOMPARE(QApplication::style()->objectName(), style.toLower());
        }
        // The stored spelling survives the start: "WINDOWS" stays as it is although the box shows
        // "Windows".
        QCOMPARE(GetGlobal("qt_style").asString(), stored.value(1).second);
    }
};

// The cases share one window and one store and run in the order of declaration, so a case sees
// what earlier ones left behind. That is why several of them end by clearing what they set.
class TestProfileOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_started.reset(new AppTest::StartedWindow);
        QVERIFY(mp_started->window()->isInitialized());
    }
    // Destroying the window here fixes the moment of the teardown: after the last case, and not
    // whenever the test object itself goes away.
    void cleanupTestCase() { mp_started.reset(); }

    // Each name is a function of StartCases, a colon and one of its data rows. Renaming or adding
    // a row there has to be repeated here, or it is not run from this list.
    void startUp_data() {
        QTest::addColumn<QString>("row");
        for (const char* row :
             {"language:unknown", "language:other case", "language:English", "language:German",
              "language:none", "appearance:fusion", "appearance:WINDOWS", "appearance:unknown"})
            QTest::newRow(row) << row;
    }
    void startUp() {
        QFETCH(QString, row);
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", row}, output), output.constData());
        // Qt Test counts initTestCase and cleanupTestCase as passes even when the class does not
        // define them, so a single data row gives 3. A different total means that the name matched
        // no row or more than one.
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData());
    }

    void picture() {
        // Answers are used up in order, one per dialog. "open" with a path picks that file; a bare
        // "open" cancels the chooser.
        DialogScript script({"open\t/home/me/pictures/me.png", "open"});
        AppTest::Click(child<QPushButton>("selectPictureButton"));
        QCOMPARE(GetGlobal("user_picture_file").asString(), QString("/home/me/pictures/me.png"));
        QCOMPARE(child<QLineEdit>("userPictureFilenameEdit")->text(), QString("/home/me/pictures/me.png"));
        QCOMPARE(Asked(script.transcript()), QStringList({"open\tSelect Picture\t"}));
        // A cancelled chooser changes nothing.
        AppTest::Click(child<QPushButton>("selectPictureButton"));
        QCOMPARE(GetGlobal("user_picture_file").asString(), QString("/home/me/pictures/me.png"));

        AppTest::Click(child<QPushButton>("clearPictureButton"));
        // Clear takes away the value but keeps the setting's item, so the item is not null while
        // its value is.
        QVERIFY(GlobalSettingItem("user_picture_file").isNotNull());
        QVERIFY(GetGlobal("user_picture_file").isNull());
        QCOMPARE(child<QLineEdit>("userPictureFilenameEdit")->text(), QString());
    }

    void description() {
        QPlainTextEdit* edit = child<QPlainTextEdit>("userDescriptionEdit");
        // A widget on a hidden page cannot take the focus, so the page is brought up before
        // setFocus().
        AppTest::ShowPageOf(edit);
        edit->setFocus();
        // One key is checked by itself to show that the text is stored with each edit, without the
        // editor having to lose the focus first.
        QTest::keyClick(edit, Qt::Key_H);
        QCOMPARE(GetGlobal("user_description").asString(), QString("h"));
        QTest::keyClicks(edit, "i there");
        QCOMPARE(GetGlobal("user_description").asString(), QString("hi there"));
        edit->clear();
        // An emptied editor keeps an empty text, unlike the picture's Clear.
        QVERIFY(GetGlobal("user_description").isNotNull());
        QCOMPARE(GetGlobal("user_description").asString(), QString());
    }

    // The key names the item in the store and the row is the prefix of the widget names. Neither
    // can be derived from the other: "wishlist" goes with "wishlistResultsSound" and "browse" with
    // "shareBrowseSound".
    void sounds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("row");
        QTest::newRow("default") << "default"
                                 << "defaultSound";
        QTest::newRow("private_chat") << "private_chat"
                                      << "privateChatSound";
        QTest::newRow("room_chat") << "room_chat"
                                   << "roomChatSound";
        QTest::newRow("wishlist") << "wishlist"
                                  << "wishlistResultsSound";
        QTest::newRow("browse") << "browse"
                                << "shareBrowseSound";
        QTest::newRow("download") << "download"
                                  << "downloadAlertSound";
        QTest::newRow("user_online") << "user_online"
                                     << "userOnlineAlertSound";
        QTest::newRow("user_info") << "user_info"
                                   << "userInfoSound";
    }
    void sounds() {
        QFETCH(QString, key);
        QFETCH(QString, row);
        // SoundFileOf() takes a plain char pointer. The named array keeps the bytes alive for all
        // the calls below.
        const QByteArray keyBytes = key.toUtf8();
        // The widget names are put together from the prefix, for instance "defaultSound" and
        // "SelectFileButton". The temporary string behind qPrintable() lives until the end of the
        // statement, which is long enough for the lookup.
        QPushButton* select = child<QPushButton>(qPrintable(row + "SelectFileButton"));
        QPushButton* clear = child<QPushButton>(qPrintable(row + "ClearButton"));
        QLineEdit* edit = child<QLineEdit>(qPrintable(row + "Edit"));
        // The start made every key's item, with no file.
        QVERIFY(d["event_sound"]->hasItem(Value(key)).isNotNull());
        QCOMPARE(edit->text(), QString());

        const QString first = "/sounds/" + key + "-first.wav";
        const QString second = "/sounds/" + key + "-second.wav";
        // The first two answers serve the two clicks that follow; the bare "open" is left for the
        // click after the sweep.
        DialogScript script({"open\t" + first, "open\t" + second, "open"});
        AppTest::Click(select);
        AppTest::Click(select);
        QCOMPARE(SoundFileOf(keyBytes), second);
        // A count of 1 shows that the second choice replaced the link to the first file. Merely
        // adding a link would give 2.
        QCOMPARE(d["event_sound"]->hasItem(Value(key)).itemCount("event_sound_file"), quint64(1));
        QCOMPARE(edit->text(), second);
        QCOMPARE(Asked(script.transcript()).value(0), QString("open\tSelect Wave File\tWave Files (*.wav)"));
        // The old file stays until the sweep, since no key uses it then.
        QVERIFY(d["event_sound_file"]->hasItem(Value(first)).isNotNull());
        d.removeDisconnectedItems();
        QVERIFY(d["event_sound_file"]->hasItem(Value(first)).isNull());
        // This chooser is cancelled, so the second file has to stay linked. It also has to have
        // outlived the sweep, because the key still uses it.
        AppTest::Click(select);
        QCOMPARE(SoundFileOf(keyBytes), second);

        AppTest::Click(clear);
        QCOMPARE(SoundFileOf(keyBytes), QString());
        QCOMPARE(edit->text(), QString());
        // Clear only cuts the link between key and file. The file's item goes with the next sweep,
        // as nothing else refers to it.
        QVERIFY(d["event_sound_file"]->hasItem(Value(second)).isNotNull());
        d.removeDisconnectedItems();
        QVERIFY(d["event_sound_file"]->hasItem(Value(second)).isNull());
        // The key's own item must outlive the sweep even with no file linked, since later cases
        // choose files for the same keys again.
        QVERIFY(d["event_sound"]->hasItem(Value(key)).isNotNull());
    }

    // Both keys first link to shared.wav, then download moves to own.wav. Only download's link may
    // be cut: room_chat still holds shared.wav, so the sweep has to leave that file in place.
    void replacedFileSharedWithAnotherKey() {
        DialogScript script(
            {"open\t/sounds/shared.wav", "open\t/sounds/shared.wav", "open\t/sounds/own.wav"});
        AppTest::Click(child<QPushButton>("roomChatSoundSelectFileButton"));
        AppTest::Click(child<QPushButton>("downloadAlertSoundSelectFileButton"));
        AppTest::Click(child<QPushButton>("downloadAlertSoundSelectFileButton"));
        d.removeDisconnectedItems();
        QCOMPARE(SoundFileOf("room_chat"), QString("/sounds/shared.wav"));
        QCOMPARE(SoundFileOf("download"), QString("/sounds/own.wav"));
        // Leaves both keys without a file, so that the next case starts with no sound of its own
        // for them.
        AppTest::Click(child<QPushButton>("roomChatSoundClearButton"));
        AppTest::Click(child<QPushButton>("downloadAlertSoundClearButton"));
    }

    // private_chat has no file here and falls back to the default, while user_info has its own.
    // The first pair of events therefore plays default.wav and user.wav. Once the default is
    // cleared, private_chat has nothing to fall back on and only user.wav is played.
    void clearedDefaultLeavesOtherKeysSilent() {
        FakeSoundPlayer player;
        DialogScript script({"open\t/sounds/default.wav", "open\t/sounds/user.wav"});
        AppTest::Click(child<QPushButton>("defaultSoundSelectFileButton"));
        AppTest::Click(child<QPushButton>("userInfoSoundSelectFileButton"));
        // No widget: the event is out of view, so its sound plays.
        eventToolBar->AddEvent("chat", ":/icons/chat_icon", nullptr, QString(), "private_chat", false);
        eventToolBar->AddEvent("info", ":/icons/chat_icon", nullptr, QString(), "user_info", false);
        QCOMPARE(player.played(), QStringList({"/sounds/default.wav", "/sounds/user.wav"}));
        // Empties the record, so the second comparison covers only the events added after the
        // default was cleared.
        player.clear();
        AppTest::Click(child<QPushButton>("defaultSoundClearButton"));
        eventToolBar->AddEvent("chat", ":/icons/chat_icon", nullptr, QString(), "private_chat", false);
        eventToolBar->AddEvent("info", ":/icons/chat_icon", nullptr, QString(), "user_info", false);
        QCOMPARE(player.played(), QStringList({"/sounds/user.wav"}));
        AppTest::Click(child<QPushButton>("userInfoSoundClearButton"));
    }

    void language() {
        QComboBox* box = child<QComboBox>("languageBox");
        QStringList stored;
        // The item data is the English name that gets stored, while the item text is what the user
        // reads: entry 2 shows "Français" and stores "French".
        for (int i = 0; i < box->count(); ++i)
            stored << box->itemData(i).toString();
        QCOMPARE(stored, QStringList({"English", "Dutch", "French", "German", "Italian", "Russian", "Spanish",
                                      "Polish", "Estonian"}));
        QCOMPARE(box->itemText(2), QString::fromUtf8("Français"));
        QCOMPARE(box->itemText(5), QString::fromUtf8("русский"));

        const QString file = QSettings("BrindlexQt", "BrindlexQt").fileName();
        // Must come before the selection below, which writes to this file. It stops the case if
        // the settings would land outside the temporary home.
        QVERIFY2(file.startsWith(AppTest::Home().path()), qPrintable(file));
        DialogScript script({"information"});
        box->setCurrentIndex(3);
        QCOMPARE(PlatformLanguage(), QString("German"));
        // QSettings objects in one process share a cache, so reading the value back through them
        // would not show that it reached the disk. The raw file does.
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("Language=German"));
        QCOMPARE(
            Asked(script.transcript()),
            QStringList({"information\tLanguage Setting\tYour language setting will take effect next time "
                         "you run BrindlexQt."}));
        // The entry already shown is no change.
        box->setCurrentIndex(3);
        QCOMPARE(script.transcript().size(), 1);
    }

    void codePage() {
        QComboBox* box = child<QComboBox>("codePageBox");
        QCOMPARE(box->itemText(0), QString("[None]"));
        const int cyrillic = box->findText("ISO-8859-5");
        // findText() returns -1 for a missing entry, and 0 is "[None]", so only a positive index
        // is a real code page.
        QVERIFY(cyrillic > 0);
        box->setCurrentIndex(cyrillic);
        QCOMPARE(GetGlobal("extended_ascii_codepage").asString(), QString("ISO-8859-5"));
        // 0xD0 is Cyrillic small a there and an Eth in Latin-1.
        QCOMPARE(extendedAsciiTranslator->Translate("\xD0"), QString::fromUtf8("а"));
        // "[None]" stores an empty string instead of clearing the value, so the setting stays
        // non-null. Translation then maps each byte to the Latin-1 character of the same number,
        // as the 0xD0 check shows.
        box->setCurrentIndex(0);
        QVERIFY(GetGlobal("extended_ascii_codepage").isNotNull());
        QCOMPARE(GetGlobal("extended_ascii_codepage").asString(), QString());
        QCOMPARE(extendedAsciiTranslator->Translate("\xD0"), QString::fromLatin1("\xD0"));
    }

    void style() {
        QComboBox* box = child<QComboBox>("stylesBox");
        // The box has to list the factory's keys in the factory's own order, with no extra entry
        // such as "[None]" in front.
        QCOMPARE(
            [box] {
                QStringList entries;
                for (int i = 0; i < box->count(); ++i)
                    entries << box->itemText(i);
                return entries;
            }(),
            QStyleFactory::keys());
        // MatchFixedString ignores case, so "fusion" finds the entry "Fusion" however the factory
        // spells it.
        const int fusion = box->findText("fusion", Qt::MatchFixedString);
        const int windows = box->findText("windows", Qt::MatchFixedString);
        QVERIFY(fusion >= 0 && windows >= 0);
        // Choosing the entry already shown emits no change signal. Going to windows first makes
        // the step to fusion a real change, whichever entry was current before.
        box->setCurrentIndex(windows);
        QCOMPARE(QApplication::style()->objectName(), QString("windows"));
        box->setCurrentIndex(fusion);
        QCOMPARE(QApplication::style()->objectName(), QString("fusion"));
        // The stored name is the entry's text with its capital letter, unlike the lower-case
        // object name of the running style.
        QCOMPARE(GetGlobal("qt_style").asString(), QString("Fusion"));
    }

    void font_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void font() {
        QFETCH(bool, chosen);
        QFont start("Sans Serif", 11);
        // Gives the dialog a known font to start from, and the cancelled row a known font to stay
        // with.
        SetGlobal("application_font", start.toString());
        QFont picked("Serif", 17);
        picked.setBold(true);
        // "font" followed by a description picks that font; a bare "font" cancels the dialog.
        DialogScript script({chosen ? "font\t" + picked.toString() : QString("font")});
        AppTest::Click(child<QPushButton>("selectApplicationFontButton"));
        // The dialog starts from the stored font.
        QCOMPARE(script.transcript().value(0).section('\t', 2, 2), start.toString());
        // After a cancel both the setting and the application's font must equal the start font,
        // not just the setting.
        const QFont expected = chosen ? picked : start;
        QCOMPARE(GetGlobal("application_font").asString(), expected.toString());
        QCOMPARE(QApplication::font().toString(), expected.toString());

        AppTest::Click(child<QPushButton>("defaultFontButton"));
        const QString fallback = GetVGlobal("default_application_font").asString();
        // Without this check, two empty strings would pass the comparison with the stored setting.
        QVERIFY(!fallback.isEmpty());
        QCOMPARE(GetGlobal("application_font").asString(), fallback);
        QCOMPARE(QApplication::font().toString(), fallback);
    }

    void clearSizeSettings() {
        DialogScript script({"information"});
        AppTest::Click(child<QPushButton>("clearSizeSettingsButton"));
        QCOMPARE(GetGlobal("reset_size_settings").asString(), QString("yes"));
        QCOMPARE(
            Asked(script.transcript()),
            QStringList({"information\tReset Size Settings\tSize settings will be reset the next time you "
                         "run the client."}));
        // The button only sets a flag for a later start, so the flag is removed before it can
        // affect anything that still uses this store.
        ClearGlobal("reset_size_settings");
    }

    void filterWords() {
        // The dialog already exists, hidden, before the button is first used; the button only
        // shows it.
        FilterWordsDialog* dialog = FilterWordsDialog::Obj();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(window()));
        QVERIFY(!dialog->isVisible());
        AppTest::Click(child<QPushButton>("chatFilterWordsButton"));
        QVERIFY(dialog->isVisible());
        AppTest::Click(child<QPushButton>("chatFilterWordsButton"));
        // The search covers all descendants of the window, so a count of 1 shows that the second
        // click reused the dialog instead of making another.
        QCOMPARE(window()->findChildren<FilterWordsDialog*>().size(), 1);
        dialog->hide();
    }

    // The cut is the number of bytes taken off the end. With 2, the last name is incomplete
    // although the file still announces three, so the import must fail and list nobody, not even
    // the two names that are whole.
    void importUserList_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole") << 0 << QStringList({"alice", "bob", "dj"}) << "Import successful.";
        QTest::newRow("truncated") << 2 << QStringList() << "Import could not be completed successfully.";
    }
    void importUserList() {
        QFETCH(int, cut);
        QFETCH(QStringList, listed);
        QFETCH(QString, result);
        // Without this, the three users of the "whole" row would still be listed when the
        // "truncated" row expects an empty list.
        for (Item user : d["user"]->items())
            user.remove();
        d["in_user_list"]->removeAllItems();
        // Counted after the removal, so the final check is this number plus 3 for the whole file
        // and plus 0 for the cut one.
        const quint64 users = d["user"]->itemCount();
        QByteArray bytes = WireBytes().u32(3).str("bob").str("alice").str("dj");
        bytes.chop(cut);
        const QString path = AppTest::Home().path() + "/old client/peerset.cfg";
        QVERIFY(QDir().mkpath(AppTest::Home().path() + "/old client"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the buffered bytes, so the import finds the full content on disk.
        file.close();

        const QString title = "Importing user list from original Brindlex client";
        // One import asks three things in a fixed order: the instructions, the file chooser and
        // the result message.
        DialogScript script({"information", "open\t" + path, "information"});
        AppTest::Click(child<QPushButton>("importUserListButton"));
        const QStringList asked = Asked(script.transcript());
        QCOMPARE(asked.size(), 3);
        QVERIFY(asked.value(0).startsWith("information\t" + title + "\tTo import your user list"));
        QCOMPARE(asked.value(1), "open\tFind User List Configuration File\tpeerset.cfg");
        QCOMPARE(asked.value(2), "information\t" + title + "\t" + result);
        QCOMPARE(ListedUsers(), listed);
        QCOMPARE(d["in_user_list"]->itemCount(), quint64(listed.size()));
        // A failed read adds no user at all.
        QCOMPARE(d["user"]->itemCount(), users + listed.size());
    }

    // Cancelling the chooser ends the import without a result message, hence two transcript lines
    // instead of three.
    void importUserListCancelled() {
        const quint64 users = d["user"]->itemCount();
        DialogScript script({"information", "open"});
        AppTest::Click(child<QPushButton>("importUserListButton"));
        QCOMPARE(script.transcript().size(), 2);
        QCOMPARE(d["user"]->itemCount(), users);
    }

private:
    MainWindow* window() const { return mp_started->window(); }
    template <class T> T* child(const char* i_name) const { return mp_started->child<T>(i_name); }

    // Null before initTestCase() and after cleanupTestCase(), so window() and child() may only be
    // called in between.
    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

// Both classes go through this one entry point: the shared-window cases, and the start-up rows
// that startUp() requests with "--case".
int main(int argc, char** argv) {
    return AppTest::RunWithStartCases<TestProfileOptions, StartCases>(argc, argv);
}

#include "tst_ProfileOptions.moc"
