// The shared-folder list, its menu slots and the colour handlers on the real window, offscreen,
// under a temporary HOME, with the real shared-folders manager.
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/ColorSelectionDialog.h"
#include "app/MainWindow.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/DialogScript.h"
#include "views/shares/AddSharedFolderDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

// QPalette keeps a separate brush for each pair of group and role, so a colour applied to one
// group says nothing about the other two. The palette helpers below loop over all three.
const QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Pairs the name of a color_setting item with the palette role that has to show its colour.
struct PaletteKey {
    const char* key;
    QPalette::ColorRole role;
};
// These six settings are the ones compared with the palette. chat_status and transfer_failed have
// no role here, but palette() changes them as well.
const PaletteKey kPaletteKeys[] = {
    {"window_background", QPalette::Window}, {"window_text", QPalette::WindowText},
    {"input_background", QPalette::Base},    {"input_text", QPalette::Text},
    {"button_background", QPalette::Button}, {"button_text", QPalette::ButtonText},
};

// Goes from the setting of that name to the color_setting_value connected to it. The text is
// compared with QColor::name() further down, which gives lower-case #rrggbb, so a stored palette
// colour has to be written in that form to match.
QString ColorOf(const char* i_key) {
    return Item("color_setting", Value(i_key), "color_setting_value").asString();
}

// Changes the colour by connecting another value item to the setting, not by editing a value in
// place. palette() reads the result back through ColorOf, which requires the new value to take the
// place of the old one.
void SetColor(const char* i_key, const QString& i_colour) {
    d["color_setting"]->item(Value(i_key)) += d["color_setting_value"]->item(Value(i_colour));
}

// Every role of every group in one colour that no setting holds.
void ScramblePalette() {
    // Starting from the current palette leaves the other roles as they are. The pattern matters as
    // much as the colour: a handler that replaced the colour but kept the brush style would still
    // fail the Qt::SolidPattern check in PaletteFollowsSettings.
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : kGroups)
        for (const PaletteKey& entry : kPaletteKeys)
            palette.setBrush(group, entry.role, QBrush(QColor("#ff00ff"), Qt::Dense4Pattern));
    QApplication::setPalette(palette);
}

// The six roles in all three groups hold the stored colours as solid brushes.
bool PaletteFollowsSettings(QString* o_problem) {
    const QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : kGroups) {
        for (const PaletteKey& entry : kPaletteKeys) {
            const QBrush brush = palette.brush(group, entry.role);
            // Stops at the first mismatch and writes o_problem only then, so the text is
            // meaningful only after a false result.
            if (brush.color().name() != ColorOf(entry.key) || brush.style() != Qt::SolidPattern) {
                *o_problem =
                    QString("%1 in group %2: %3").arg(entry.key).arg(group).arg(brush.color().name());
                return false;
            }
        }
    }
    return true;
}

// Compares the exact path, case included, with column 0 of the top-level rows. Null means that
// there is no such row, which several tests use as proof that a row has gone; a caller that
// dereferences the result has to know that the row exists.
QTreeWidgetItem* RowOf(QTreeWidget* ip_list, const QString& i_path) {
    const QList<QTreeWidgetItem*> rows =
        ip_list->findItems(i_path, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    return rows.isEmpty() ? nullptr : rows.first();
}

} // namespace

// One started window and one store serve all the test functions, so whatever a test leaves behind
// is there for the next. The functions that add folders therefore remove them again: the list's
// total row count is compared with 0, and pointOf measures from the last row.
class TestSharedFolderOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_started.reset(new AppTest::StartedWindow);
        QVERIFY(mp_started->window()->isInitialized());
        QCOMPARE(list()->topLevelItemCount(), 0);
    }
    void cleanupTestCase() { mp_started.reset(); }

    // A join is a sign and a target, applied in list order: "+" connects the folder to the target
    // and "-" parts them. The summary is the text expected in the row's second column after the
    // last join.
    void summary_data() {
        QTest::addColumn<QStringList>("joins");
        QTest::addColumn<QString>("summary");
        QTest::newRow("public") << QStringList{"+public"} << "Everyone";
        QTest::newRow("user list") << QStringList{"+userlist"} << "User List";
        // The two rows with group pairs expect the names in the order of their character codes.
        // 'B' (66) comes before 'a' (97), hence "B, a", where a sort that ignores case would give
        // "a, B".
        QTest::newRow("groups b and A") << QStringList{"+group b", "+group A"} << "A, b";
        QTest::newRow("groups a and B") << QStringList{"+group a", "+group B"} << "B, a";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("public over groups") << QStringList{"+group b", "+group A", "+public"} << "Everyone";
        // The groups stay connected while public access hides them, so parting public has to bring
        // "A, b" back and not an empty text.
        QTest::newRow("and back") << QStringList{"+group b", "+group A", "+public", "-public"} << "A, b";
        QTest::newRow("user list over a group") << QStringList{"+group x", "+userlist"} << "User List";
        QTest::newRow("last group parted") << QStringList{"+group x", "-group x"} << "";
    }
    void summary() {
        QFETCH(QStringList, joins);
        QFETCH(QString, summary);
        // The tag gives each data row a path of its own. Once the store item is created, the list
        // must have its row by the next line, with no turn of the event loop between.
        const QString path = "/srv/music/" + QString(QTest::currentDataTag());
        Item folder = d["shared_folder"]->item(Value(path));
        QTreeWidgetItem* row = RowOf(list(), path);
        QVERIFY(row);
        QCOMPARE(row->text(1), QString());
        for (const QString& join : joins) {
            // Without its sign "+group b" is "group b", and section(' ', 1) then leaves "b" as the
            // group's name. Public and user list access carry no name, so the global item of their
            // type is used.
            const QString what = join.mid(1);
            Item other = what == "public"     ? d["shared_public"]->globalItem()
                         : what == "userlist" ? d["shared_userlist"]->globalItem()
                                              : d["user_list_group"]->item(Value(what.section(' ', 1)));
            if (join.startsWith('+'))
                folder += other;
            else
                folder -= other;
        }
        // The row was looked up before the joins, so this holds only if the list updates that same
        // row. The count after it rules out a second row for the path.
        QCOMPARE(row->text(1), summary);
        QCOMPARE(list()->findItems(path, Qt::MatchExactly, 0).size(), 1);
        folder.remove();
        QVERIFY(!RowOf(list(), path));
    }

    // The menu's entries act on the row under the click, whatever is selected; a click below the
    // last row opens nothing.
    void unshare_data() {
        // The numbers are indexes into roots: 0 is alpha, 1 is beta, 2 is gamma. A clicked value
        // of -1 means the empty area below the rows.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("clicked");
        QTest::newRow("others selected") << QList<int>{1, 2} << 0;
        QTest::newRow("clicked one selected too") << QList<int>{2, 0} << 2;
        QTest::newRow("none selected") << QList<int>{} << 1;
        QTest::newRow("below the last row") << QList<int>{0} << -1;
    }
    void unshare() {
        QFETCH(QList<int>, selected);
        QFETCH(int, clicked);
        QStringList roots;
        for (const char* name : {"alpha", "beta", "gamma"}) {
            const QString root = AppTest::Home().path() + "/shares/" + QTest::currentDataTag() + "/" + name;
            QVERIFY(QDir().mkpath(root));
            // Names of their own: a name that files of two shares hold keeps both reachable.
            for (const char* file : {"one.txt", "two.txt"}) {
                QFile out(root + "/" + name + "-" + file);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write("x");
            }
            QVERIFY(sharedFoldersManager->addSharedFolder(root).isNotNull());
            roots << root;
        }
        // The baseline once all three folders are shared. Each holds two files, so unsharing one
        // must lower the count by exactly 2, and a click that opens no menu must leave it alone.
        const quint64 files = d["shared_file"]->itemCount();
        list()->clearSelection();
        for (int index : selected)
            RowOf(list(), roots[index])->setSelected(true);

        // Entry 1 is "Unshare Folder"; contextMenu() pins that order. The null string makes
        // pointOf answer with a point below the last row.
        const QStringList entries = runMenu(pointOf(clicked < 0 ? QString() : roots[clicked]), 1);
        QCOMPARE(entries.isEmpty(), clicked < 0);
        for (int i = 0; i < roots.size(); ++i) {
            // With clicked at -1 no index matches, so all three folders have to survive. For each
            // folder the store item, the list row and the shared_file_folder item must agree.
            const bool gone = i == clicked;
            QCOMPARE(d["shared_folder"]->hasItem(Value(roots[i])).isNull(), gone);
            QCOMPARE(RowOf(list(), roots[i]) == nullptr, gone);
            QCOMPARE(d["shared_file_folder"]->hasItem(Value(roots[i])).isNull(), gone);
        }
        QCOMPARE(d["shared_file"]->itemCount(), clicked < 0 ? files : files - 2);

        for (const QString& root : roots)
            d["shared_folder"]->hasItem(Value(root)).remove();
        d.removeDisconnectedItems();
        // The next data row relies on this: its point below the last row is worked out from
        // whatever rows are present.
        QCOMPARE(list()->topLevelItemCount(), 0);
    }

    // Pins the texts and the order of the entries, on which the bare indexes 0 and 1 given to
    // runMenu depend.
    void contextMenu() {
        const QString path = "/srv/menu";
        d["shared_folder"]->item(Value(path));
        const QStringList entries = runMenu(pointOf(path), 1);
        QCOMPARE(entries, QStringList({"Set Folder Permissions", "Unshare Folder"}));
        QVERIFY(d["shared_folder"]->hasItem(Value(path)).isNull());
        QVERIFY(!RowOf(list(), path));
    }

    // A dialog is expected in one combination only: the folder is in the store and the click lands
    // on its row.
    void permissions_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("onRow");
        QTest::newRow("stored folder") << true << true;
        QTest::newRow("folder gone") << false << true;
        QTest::newRow("below the last row") << true << false;
    }
    void permissions() {
        QFETCH(bool, stored);
        QFETCH(bool, onRow);
        const QString path = "/srv/permissions";
        Item folder = d["shared_folder"]->item(Value(path));
        // Gives the folder public access, so that unchecking "everyone" later has something to
        // take away.
        folder.newItem("shared_public");
        QTreeWidgetItem* row = RowOf(list(), path);
        QVERIFY(row);
        if (!stored) {
            // The row outlives its item, as when the store changed under an open menu.
            folder.remove();
            // Removing the item took its own row along, so a row with the same path is added by
            // hand, with no store item behind it.
            row = new QTreeWidgetItem(list(), QStringList{path});
        }
        list()->clearSelection();
        // Counted after the removal above: a handler that created the missing folder while looking
        // it up would show as one more.
        const quint64 folders = d["shared_folder"]->itemCount();

        // Entry 0 is "Set Folder Permissions". The dialog it opens is not modal, so runMenu
        // returns while the dialog is still open and can be found under the window.
        runMenu(pointOf(onRow ? path : QString()), 0);
        const QList<AddSharedFolderDialog*> dialogs = window()->findChildren<AddSharedFolderDialog*>();
        QCOMPARE(dialogs.size(), stored && onRow ? 1 : 0);
        QCOMPARE(d["shared_folder"]->itemCount(), folders);
        if (!dialogs.isEmpty()) {
            QCOMPARE(dialogs.first()->folder(), folder);
            QVERIFY(dialogs.first()->isVisible());
            QVERIFY(!dialogs.first()->isModal());
            // Edit mode: the folder is fixed, only its access can change; OK scans nothing.
            QLineEdit* edit = dialogs.first()->findChild<QLineEdit*>("selectedFolderEdit");
            QCOMPARE(edit->text(), path);
            QVERIFY(!edit->isEnabled());
            QVERIFY(!dialogs.first()->findChild<QPushButton*>("selectFolderButton")->isEnabled());
            QSignalSpy scans(sharedFoldersManager, &SharedFoldersManager::folderScanningStarted);
            // Unchecking "everyone" and accepting has to move the folder from public to user list
            // access, and the row's text has to follow.
            dialogs.first()->findChild<QCheckBox*>("everyoneCheckBox")->setChecked(false);
            dialogs.first()->accept();
            QVERIFY(!folder.isConnected("shared_public"));
            QVERIFY(folder.isConnected("shared_userlist"));
            QCOMPARE(RowOf(list(), path)->text(1), QString("User List"));
            QCOMPARE(scans.count(), 0);
            // The next data row counts the dialogs under the window again, so this one must not
            // linger.
            delete dialogs.first();
        }
        // Removing the stored item also takes its row away. The row added by hand has no item, so
        // it is deleted directly, which takes it out of the tree.
        if (stored)
            folder.remove();
        else
            delete row;
        QCOMPARE(list()->topLevelItemCount(), 0);
    }

    // The last two keys drive none of the six roles, yet palette() expects the whole palette to be
    // applied again when they change.
    void palette_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("colour");
        QTest::newRow("window background") << "window_background"
                                           << "#102030";
        QTest::newRow("input background") << "input_background"
                                          << "#405060";
        QTest::newRow("button text") << "button_text"
                                     << "#708090";
        QTest::newRow("chat colour") << "chat_status"
                                     << "#a0b0c0";
        QTest::newRow("transfer colour") << "transfer_failed"
                                         << "#d0e0f0";
    }
    void palette() {
        QFETCH(QString, key);
        QFETCH(QString, colour);
        const QByteArray keyBytes = key.toUtf8();
        const QString before = ColorOf(keyBytes);
        // Spoiling the palette before each change ties the check to that change: a palette left
        // correct by an earlier step cannot pass. The second round does the same while putting the
        // old colour back.
        ScramblePalette();
        SetColor(keyBytes, colour);
        QCOMPARE(ColorOf(keyBytes), colour);
        QString problem;
        QVERIFY2(PaletteFollowsSettings(&problem), qPrintable(problem));
        ScramblePalette();
        SetColor(keyBytes, before);
        QVERIFY2(PaletteFollowsSettings(&problem), qPrintable(problem));
    }

    // A bare "question" leaves the box at its default answer, which has to act like No.
    void resetColors_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reset");
        QTest::newRow("default answer") << "question" << false;
        QTest::newRow("No") << "question\tNo" << false;
        QTest::newRow("Yes") << "question\tYes" << true;
    }
    void resetColors() {
        QFETCH(QString, answer);
        QFETCH(bool, reset);
        // Settings still at their defaults would look the same after Yes and No, so three are
        // changed first. Two of them hold the same #abcdef, which covers settings that share a
        // colour.
        SetColor("window_text", "#abcdef");
        SetColor("chat_status", "#123456");
        SetColor("transfer_queued", "#abcdef");
        QMap<QString, QString> before;
        for (const Item& setting : d["color_setting"]->items())
            before[setting.asString()] = setting.hasItem("color_setting_value").asString();
        // A colour setting added to the store has to be counted here as well.
        QCOMPARE(before.size(), 16);

        // In place before the click, because the question is asked while the click is being
        // handled.
        DialogScript script({answer});
        AppTest::Click(child<QPushButton>("defaultColorsButton"));
        // value(0) gives an empty string when nothing was asked, so that case fails the comparison
        // instead of indexing past the end. The section keeps the first three tab-separated
        // fields: kind, title and text.
        QCOMPARE(
            script.transcript().value(0).section('\t', 0, 2),
            QString("question\tReset color settings?\tAre you sure you want to reset your client's color "
                    "settings?"));
        for (const Item& setting : d["color_setting"]->items()) {
            const QString expected = reset ? setting.hasItem("color_setting_default_value").asString()
                                           : before[setting.asString()];
            QCOMPARE(setting.hasItem("color_setting_value").asString(), expected);
        }
        // The loop compares two texts from the same store; the literal also catches a default that
        // is itself wrong.
        QCOMPARE(ColorOf("transfer_failed"), reset ? QString("#ff0a47") : before["transfer_failed"]);
        QString problem;
        QVERIFY2(PaletteFollowsSettings(&problem), qPrintable(problem));
    }

    // Two clicks have to open two separate dialogs. The first is not modal, so it does not keep
    // the second click from the button.
    void selectColors() {
        QCOMPARE(window()->findChildren<ColorSelectionDialog*>().size(), 0);
        AppTest::Click(child<QPushButton>("selectColorsButton"));
        AppTest::Click(child<QPushButton>("selectColorsButton"));
        const QList<ColorSelectionDialog*> dialogs = window()->findChildren<ColorSelectionDialog*>();
        QCOMPARE(dialogs.size(), 2);
        for (ColorSelectionDialog* dialog : dialogs) {
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            delete dialog;
        }
    }

private:
    // The viewport point of the row of that path; an empty path, a point below the last row.
    QPoint pointOf(const QString& i_path) const {
        // In an empty list any point is below the rows. Otherwise the point lies 3 pixels under
        // the bottom edge of the last row: an edge at y = 59 gives y = 62.
        if (i_path.isEmpty()) {
            const int rows = list()->topLevelItemCount();
            return rows == 0 ? QPoint(5, 5)
                             : QPoint(5, list()->visualItemRect(list()->topLevelItem(rows - 1)).bottom() + 3);
        }
        return list()->visualItemRect(RowOf(list(), i_path)).center();
    }
    // Asks for the menu at the point and triggers its entry of that index from the menu's own
    // event loop; the entries it showed, none when no menu opened.
    QStringList runMenu(const QPoint& i_point, int i_entry) {
        AppTest::ShowPageOf(list());
        QStringList entries;
        bool answered = false;
        // Queued before the request, because an open menu holds the call in its own event loop and
        // the timer has to fire in there. The lambda writes to locals of this function, so the
        // wait at the end also keeps them alive until it has run.
        QTimer::singleShot(0, this, [&entries, &answered, i_entry] {
            // Set before the menu is looked for, so that the wait ends whether or not one opened.
            answered = true;
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                entries << action->text();
            // The entry is taken by position, so the menu must have more than i_entry entries.
            // Closing the menu afterwards ends its event loop and lets the request return.
            menu->actions().at(i_entry)->trigger();
            menu->close();
        });
        window()->onSharedFoldersListContextMenuRequested(i_point);
        // Without a menu the call returns at once: the timer then runs here, finding none.
        // Checked by the caller through the entries it gets.
        (void)QTest::qWaitFor([&answered] { return answered; });
        return entries;
    }
    MainWindow* window() const { return mp_started->window(); }
    QTreeWidget* list() const { return child<QTreeWidget>("sharedFoldersList"); }
    template <class T> T* child(const char* i_name) const { return mp_started->child<T>(i_name); }

    // Filled in initTestCase and emptied in cleanupTestCase; window(), list() and child()
    // dereference it and work only between the two.
    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

int main(int argc, char** argv) {
    AppTest::IsolateFromDesktop();
    return AppTest::Run<TestSharedFolderOptions>(argc, argv);
}

#include "tst_SharedFolderOptions.moc"
