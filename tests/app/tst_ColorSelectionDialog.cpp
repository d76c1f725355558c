// The colour dialog over the colour settings as the main window declares them, with the picker
// answered by the scripted dialogs.
#include "AppTestMain.h"

#include "app/ColorSelectionDialog.h"
#include "app/ShellDefaults.h"
#include "platform/ScriptedDialogs.h"
#include "store/Data.h"
#include "store/Item.h"
#include "store/Type.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

QString ValueOf(const char* i_setting) {
    return Item("color_setting", i_setting, "color_setting_value").asString();
}

// Returns the linked item itself rather than its text, so that callers can tell a shared value
// item from two items of equal colour.
Item ValueItemOf(const char* i_setting) {
    return d["color_setting"]->hasItem(Value(i_setting)).hasItem("color_setting_value");
}

// The colour of the swatch's inside and of its outline.
QColor SwatchInside(const QIcon& i_icon) {
    // Pixel 7 of 0 to 14 is the centre of the 15 by 15 icon, clear of the border; the corner at 0,
    // 0 lies on the outline.
    return i_icon.pixmap(15, 15).toImage().pixelColor(7, 7);
}
QColor SwatchOutline(const QIcon& i_icon) {
    return i_icon.pixmap(15, 15).toImage().pixelColor(0, 0);
}

} // namespace

// Each case works on a new dialog over freshly written default colours. Cases that open the picker
// install their answers first through play(), and cleanup() takes them out again.
class TestColorSelectionDialog : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The defaults again: every case starts from the declared colours.
        WriteColorSettings(QApplication::palette());
        // Built after the defaults are written, so its rows, swatches and first preview start from
        // them and not from an earlier case's changes.
        mp_dialog = new ColorSelectionDialog;
    }

    void cleanup() {
        // The pointer is already null if the dialog deleted itself on closing, and deleting null
        // does nothing.
        delete mp_dialog.data();
        // Uninstalled before the object is destroyed, so that Dialogs is not left pointing at a
        // deleted script.
        Dialogs::Install(nullptr);
        mp_dialogs.reset();
    }

    void rowsAndFirstPreview() {
        QStringList rows;
        for (int i = 0; i < box()->count(); ++i)
            rows << box()->itemText(i);
        QCOMPARE(rows,
                 QStringList({"Button Background", "Button Text", "Chat - Own Messages", "Chat - Statuses",
                              "Chat - Timestamps", "Chat - Usernames", "Input Background", "Input Text",
                              "Transfers - Complete", "Transfers - Failed", "Transfers - In Progress",
                              "Transfers - Other", "Transfers - Paused", "Transfers - Queued",
                              "Window Background", "Window Text"}));
        QCOMPARE(box()->currentIndex(), 0);
        const QColor button(ValueOf("button_background"));
        QCOMPARE(button, QApplication::palette().color(QPalette::Button));
        // A palette keeps a separate colour for each group, so the preview could look right in an
        // active window and wrong in an inactive or disabled one.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(preview()->palette().color(group, QPalette::Base), button);
        QCOMPARE(SwatchInside(box()->itemIcon(0)), button);
        QCOMPARE(SwatchOutline(box()->itemIcon(0)), QColor(Qt::white));
        // Counting from 0, row 8 is "Transfers - Complete", whose declared colour is dark green.
        QCOMPARE(SwatchInside(box()->itemIcon(8)), QColor("#006400"));
        QCOMPARE(mp_dialog->windowTitle(), QString("Select Colors"));
        QVERIFY(mp_dialog->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(colorSelectionDialog, mp_dialog.data());
    }

    void selectionPreviews() {
        box()->setCurrentText("Transfers - Failed");
        QCOMPARE(preview()->palette().color(QPalette::Base), QColor("#ff0a47"));
        // A text that names no setting leaves the preview as it was.
        mp_dialog->OnColorSelectionChanged("No Such Setting");
        QCOMPARE(preview()->palette().color(QPalette::Base), QColor("#ff0a47"));
    }

    void change_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("stored");
        // The answer is in capitals and the expected value in small letters, so the stored text is
        // the colour's normalised name rather than the answer as given.
        QTest::newRow("chosen") << "Transfers - Queued"
                                << "color\t#00AAFF"
                                << "#3366ff"
                                << "#00aaff";
        // A "color" entry without a value stands for a cancelled picker, so the expected value
        // equals the initial one.
        QTest::newRow("cancelled") << "Transfers - Queued"
                                   << "color"
                                   << "#3366ff"
                                   << "#3366ff";
        QTest::newRow("first row") << "Button Background"
                                   << "color\t#00aaff"
                                   << QApplication::palette().color(QPalette::Button).name() << "#00aaff";
    }
    void change() {
        QFETCH(QString, row);
        QFETCH(QString, answer);
        QFETCH(QString, initial);
        QFETCH(QString, stored);
        // Every row other than "Transfers - Queued" is taken as the button background, so a new
        // data row for another setting needs its own mapping here.
        const char* setting = row == "Transfers - Queued" ? "transfer_queued" : "button_background";
        box()->setCurrentText(row);
        // Taken before the click, to show below that cancelling keeps the very same value item
        // instead of linking another.
        const Item valueBefore = ValueItemOf(setting);
        play({answer});
        QTest::mouseClick(mp_dialog->findChild<QPushButton*>("changeColorButton"), Qt::LeftButton);
        QCOMPARE(mp_dialogs->transcript().size(), 1);
        // The picker starts at the setting's colour, with its own title.
        QCOMPARE(mp_dialogs->transcript().first().section('\t', 0, 2), "color\t\t" + initial);
        // One choice has to reach three places: the stored setting, the preview field and the
        // swatch of the current row.
        QCOMPARE(ValueOf(setting), stored);
        QCOMPARE(preview()->palette().color(QPalette::Base), QColor(stored));
        QCOMPARE(SwatchInside(box()->itemIcon(box()->currentIndex())), QColor(stored));
        if (stored == initial)
            QCOMPARE(ValueItemOf(setting), valueBefore);
    }

    void sharedValueThenApart() {
        box()->setCurrentText("Transfers - Queued");
        // Two answers for two clicks. The first equals the colour "transfer_complete" already has,
        // the second is used by no other setting here.
        play({"color\t#006400", "color\t#123456"});
        mp_dialog->OnChangeColorClicked();
        // The colour of "transfer_complete": one value item for both.
        QCOMPARE(ValueItemOf("transfer_queued"), ValueItemOf("transfer_complete"));
        // The move to #006400 also dropped the link to the old colour: no setting is connected to
        // #3366ff any more.
        QCOMPARE(d["color_setting_value"]->hasItem(Value("#3366ff")).isConnected("color_setting"), false);
        mp_dialog->OnChangeColorClicked();
        // The second change links "transfer_queued" to another value item. Editing the shared item
        // in place would have turned "transfer_complete" to #123456 as well.
        QCOMPARE(ValueOf("transfer_queued"), QString("#123456"));
        QCOMPARE(ValueOf("transfer_complete"), QString("#006400"));
    }

    void closingDeletes() {
        // A QPointer turns null when its object is destroyed, so it can be asked about the dialog
        // after that.
        QPointer<ColorSelectionDialog> dialog = mp_dialog;
        mp_dialog->show();
        mp_dialog->close();
        // Deletion on close is deferred to the event loop, so the check has to keep processing
        // events until it happens.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(colorSelectionDialog, static_cast<ColorSelectionDialog*>(nullptr));
    }

private:
    // Looked up by object name at each call, because init() makes a new dialog for every case.
    // Renaming the widget makes the lookup return null.
    QComboBox* box() const { return mp_dialog->findChild<QComboBox*>("colorSelectionBox"); }
    QLineEdit* preview() const { return mp_dialog->findChild<QLineEdit*>("colorDisplay"); }

    // Dialogs gets a bare pointer while mp_dialogs keeps ownership, so the script must stay alive
    // until cleanup() uninstalls it.
    void play(const QStringList& i_script) {
        mp_dialogs.reset(new ScriptedDialogs(i_script));
        Dialogs::Install(mp_dialogs.get());
    }

    // A guarded pointer, since the dialog may delete itself before cleanup() runs.
    QPointer<ColorSelectionDialog> mp_dialog;
    std::unique_ptr<ScriptedDialogs> mp_dialogs;
};

BRINDLEX_APP_TEST_MAIN(TestColorSelectionDialog)
#include "tst_ColorSelectionDialog.moc"
