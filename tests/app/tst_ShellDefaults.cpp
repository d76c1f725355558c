/*
 * Checks the settings a start writes into the global store `d`, the types the shell declares
 * there, and the functions that turn stored settings back into a palette, a font and a save
 * interval. The types are declared once for the whole run, while the items are cleared before each
 * case and each data row, so a case writes the defaults or single settings it needs itself. Cases
 * about the data file save the store, empty it and load the file again, so what they find
 * afterwards comes from the file or from defaults written since the emptying. The lists of ports
 * and code pages are checked without the store.
 */
#include "AppTestMain.h"

#include "app/ShellDefaults.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"

#include <QApplication>
#include <QTextCodec>

namespace {

// A palette with a colour of its own in each of the six roles; the window text is black, as is
// the fixed colour of "transfer_other".
QPalette DistinctPalette() {
    // No two roles share a colour, so a setting filled from the wrong role fails in colors().
    // setColor() without a group sets the colour for the active, inactive and disabled groups
    // alike.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#101112"));
    palette.setColor(QPalette::WindowText, QColor("#000000"));
    palette.setColor(QPalette::Base, QColor("#303132"));
    palette.setColor(QPalette::Text, QColor("#404142"));
    palette.setColor(QPalette::Button, QColor("#505152"));
    palette.setColor(QPalette::ButtonText, QColor("#606162"));
    return palette;
}

// The cases compare this font through toString(), which describes the font asked for and not the
// one the system finds for it, so the machine need not have it installed.
QFont StartFont() {
    return QFont("Sans Serif", 11);
}

// The defaults of one start, in the order the main window writes them.
void WriteStartDefaults() {
    WriteFirstShellDefaults();
    WriteColorSettings(DistinctPalette());
    WriteFontAndRemainingDefaults(StartFont());
}

// Gives the item of type i_type linked to the colour setting i_key. item() makes the setting if it
// is missing, so a call can add to "color_setting"; count the settings before calling this.
Item ColorPartner(const char* i_key, const char* i_type) {
    return d["color_setting"]->item(i_key).hasItem(i_type);
}

} // namespace

// Qt Test runs the private slots as test cases and fills a case's table from the slot of the same
// name with _data added. initTestCase() and init() are its set-up hooks, not cases.
class TestShellDefaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void types_data();
    void types();
    void defaults_data();
    void defaults();
    void storedValuesReplaceDefaults();
    void colors_data();
    void colors();
    void sameColourSharesItems();
    void storedPalette();
    void storedFont_data();
    void storedFont();
    void serverPorts();
    void codePages();
    void saveEvery_data();
    void saveEvery();

private:
    // Set once in initTestCase() and shared by the cases that use a file. Each of them saves
    // before it loads, so what an earlier case left there does not matter.
    QString m_file;
};

void TestShellDefaults::initTestCase() {
    // This object is gone when the function ends, yet the later cases go on using the declared
    // types: they belong to the store, not to the server object.
    Server schemaOwner;
    schemaOwner.CreateData();
    DeclareUserNoteType();
    DeclareUserChatWidgetType();
    DeclareFilterWordType();
    DeclareChatLogFormType();
    m_file = AppTest::Home().path() + "/client.dat";
}

void TestShellDefaults::init() {
    // Removes the items but leaves the types declared. The cases depend on that, since
    // initTestCase() runs only once and types() keeps its Type pointer across such a call.
    d.removeAllItems();
}

// An empty partner, as for filter_word, makes types() skip the relation checks. chat_log_form is
// related to two types and so has two rows, one for each partner.
void TestShellDefaults::types_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("relation"); // this end, other end
    QTest::addColumn<int>("primacy");
    QTest::addColumn<bool>("saved");
    QTest::newRow("user_note") << "user_note"
                               << "user"
                               << "One Many" << 1 << true;
    QTest::newRow("user_chat_widget") << "user_chat_widget"
                                      << "user"
                                      << "One One" << 0 << false;
    QTest::newRow("filter_word") << "filter_word"
                                 << ""
                                 << "" << 0 << true;
    QTest::newRow("chat_log_form room") << "chat_log_form"
                                        << "room"
                                        << "One One" << 0 << false;
    QTest::newRow("chat_log_form user") << "chat_log_form"
                                        << "user"
                                        << "One One" << 0 << false;
}

// Declared as the shell owns them: saved ones come back from a file, the others never reach it.
void TestShellDefaults::types() {
    QFETCH(QString, type);
    QFETCH(QString, partner);
    QFETCH(QString, relation);
    QFETCH(int, primacy);
    QFETCH(bool, saved);
    // hasType() answers null for an undeclared type, so a missing declaration fails at the next
    // line instead of crashing at the first use of the pointer.
    Type* declared = d.hasType(type.toStdString());
    QVERIFY(declared);
    QCOMPARE(declared->primacy(), primacy);
    Item item = declared->item("text");
    if (!partner.isEmpty()) {
        const RelationInfo info = declared->relation(d[partner.toStdString()]);
        QCOMPARE(
            QString("%1 %2").arg(info.thisEnd == One ? "One" : "Many", info.otherEnd == One ? "One" : "Many"),
            relation);
        item += d[partner.toStdString()]->item("someone");
    }
    // Saving has to succeed for the unsaved types too; they differ only in what comes back. The
    // store is emptied before the load, so an item found after it was read from the file.
    QVERIFY(dataSaver->saveToFile(m_file));
    d.removeAllItems();
    QVERIFY(dataSaver->loadFromFile(m_file, 1));
    // hasItem() only looks. item() would make "text" anew, and the check below would then find an
    // item even for the types that are not saved.
    const Item loaded = declared->hasItem("text");
    QCOMPARE(loaded.isNotNull(), saved);
    // A user is kept with its note.
    if (saved && !partner.isEmpty())
        QVERIFY(loaded.isConnected(d[partner.toStdString()]->hasItem("someone")));
}

void TestShellDefaults::defaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("expand_new_shares") << "expand_new_shares"
                                       << "yes";
    QTest::newRow("chat_timestamps") << "chat_timestamps"
                                     << "per_message_short";
    QTest::newRow("first_open_tab") << "first_open_tab"
                                    << "search";
    QTest::newRow("show_away_status_in_application_icon") << "show_away_status_in_application_icon"
                                                          << "yes";
    QTest::newRow("use_download_folder_dialog") << "use_download_folder_dialog"
                                                << "yes";
    QTest::newRow("save_data_every") << "save_data_every"
                                     << "60";
    QTest::newRow("minimize_on_close") << "minimize_on_close"
                                       << "yes";
    // The expected value is the font handed to WriteFontAndRemainingDefaults(), not a text fixed
    // in the program.
    QTest::newRow("application_font") << "application_font" << StartFont().toString();
    QTest::newRow("log_room_chat") << "log_room_chat"
                                   << "yes";
    QTest::newRow("log_private_chat") << "log_private_chat"
                                      << "yes";
    QTest::newRow("show_private_search_results") << "show_private_search_results"
                                                 << "yes";
    QTest::newRow("show_privately_shared_files_in_shares") << "show_privately_shared_files_in_shares"
                                                           << "yes";
    QTest::newRow("max_results_per_search") << "max_results_per_search"
                                            << "10000";
    QTest::newRow("max_results_per_search_enabled") << "max_results_per_search_enabled"
                                                    << "yes";
}

void TestShellDefaults::defaults() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    WriteStartDefaults();
    QCOMPARE(GetGlobal(key).asString(), value);
    // The start font is kept twice: as the setting, which a stored value can replace, and under
    // this second key, read with GetVGlobal(), which does not go into the data file.
    QCOMPARE(GetVGlobal("default_application_font").asString(), StartFont().toString());
}

// A data file written by a run that changed some settings: after the next start's defaults and
// load, the stored values are in force, every other default stands, and the data version is 1.
void TestShellDefaults::storedValuesReplaceDefaults() {
    WriteStartDefaults();
    SetGlobal("save_data_every", "15");
    SetGlobal("chat_timestamps", "no_timestamps");
    SetGlobal("data_version", "7");
    // The new link takes the place of the one to the default #ff0a47, so the setting still has one
    // value. Its link to color_setting_default_value is a separate one and is not touched.
    d["color_setting"]->item("transfer_failed") += d["color_setting_value"]->item("#123456");
    QVERIFY(dataSaver->saveToFile(m_file));

    // What the file holds alone: the font setting, but neither the unsaved font default nor the
    // colours' texts and defaults.
    d.removeAllItems();
    QVERIFY(dataSaver->loadFromFile(m_file, 1));
    QCOMPARE(GetGlobal("application_font").asString(), StartFont().toString());
    QVERIFY(GetVGlobal("default_application_font").isNull());
    QCOMPARE(d["color_setting_text"]->itemCount(), 0ull);
    QCOMPARE(d["color_setting_default_value"]->itemCount(), 0ull);

    d.removeAllItems();
    WriteStartDefaults();
    QVERIFY(dataSaver->loadFromFile(m_file, 1));
    // Has to come after the load: the file brings back the 7 set above, which would stand if the
    // version were written first.
    WriteDataVersion();
    QCOMPARE(GetGlobal("save_data_every").asString(), QString("15"));
    QCOMPARE(GetGlobal("chat_timestamps").asString(), QString("no_timestamps"));
    QCOMPARE(GetGlobal("data_version").asString(), QString("1"));
    QCOMPARE(GetGlobal("first_open_tab").asString(), QString("search"));
    QCOMPARE(GetGlobal("max_results_per_search").asString(), QString("10000"));
    QCOMPARE(ColorPartner("transfer_failed", "color_setting_value").asString(), QString("#123456"));
    // The two colours have different sources: #123456 came from the file, #ff0a47 from the second
    // WriteStartDefaults(), as the count of 0 above shows that the file holds no default colours.
    QCOMPARE(ColorPartner("transfer_failed", "color_setting_default_value").asString(), QString("#ff0a47"));
}

void TestShellDefaults::colors_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    // The first six rows repeat DistinctPalette(); the other ten are fixed colours that do not
    // follow the palette. Only window_text and transfer_other agree, both #000000, and
    // sameColourSharesItems() counts on that one pair. A new setting needs a row here and higher
    // counts in both cases.
    const QStringList rows[] = {
        {"window_background", "#101112", "Window Background"},
        {"window_text", "#000000", "Window Text"},
        {"input_background", "#303132", "Input Background"},
        {"input_text", "#404142", "Input Text"},
        {"button_background", "#505152", "Button Background"},
        {"button_text", "#606162", "Button Text"},
        {"transfer_queued", "#3366ff", "Transfers - Queued"},
        {"transfer_complete", "#006400", "Transfers - Complete"},
        {"transfer_in_progress", "#0000ff", "Transfers - In Progress"},
        {"transfer_failed", "#ff0a47", "Transfers - Failed"},
        {"transfer_paused", "#f08d29", "Transfers - Paused"},
        {"transfer_other", "#000000", "Transfers - Other"},
        {"chat_username", "#0033ff", "Chat - Usernames"},
        {"chat_timestamp", "#0066ff", "Chat - Timestamps"},
        {"chat_status", "#339933", "Chat - Statuses"},
        {"chat_own_messages", "#00aaff", "Chat - Own Messages"},
    };
    for (const QStringList& row : rows)
        QTest::newRow(qPrintable(row[0])) << row[0] << row[1] << row[2];
}

void TestShellDefaults::colors() {
    QFETCH(QString, key);
    QFETCH(QString, colour);
    QFETCH(QString, text);
    WriteStartDefaults();
    // Counted before ColorPartner() is called, because its item() would add a missing setting and
    // so hide the gap.
    QCOMPARE(d["color_setting"]->itemCount(), 16ull);
    const QByteArray name = key.toUtf8();
    QCOMPARE(ColorPartner(name, "color_setting_value").asString(), colour);
    QCOMPARE(ColorPartner(name, "color_setting_default_value").asString(), colour);
    QCOMPARE(ColorPartner(name, "color_setting_text").asString(), text);
}

void TestShellDefaults::sameColourSharesItems() {
    WriteStartDefaults();
    // Compares the items, not their texts. A colour item is found by its text, so two settings
    // with #000000 lead to the same item instead of one each.
    QCOMPARE(ColorPartner("window_text", "color_setting_value"),
             ColorPartner("transfer_other", "color_setting_value"));
    QCOMPARE(ColorPartner("window_text", "color_setting_default_value"),
             ColorPartner("transfer_other", "color_setting_default_value"));
    // Sixteen settings, fifteen colours.
    QCOMPARE(d["color_setting_value"]->itemCount(), 15ull);
    QCOMPARE(d["color_setting_default_value"]->itemCount(), 15ull);
    // The sixteen texts all differ, so nothing is shared here.
    QCOMPARE(d["color_setting_text"]->itemCount(), 16ull);
}

// The six stored palette colours, in every colour group; the input background as a solid brush;
// the other roles as they were.
void TestShellDefaults::storedPalette() {
    WriteStartDefaults();
    // The two arrays run in parallel: keys[n] is the setting for roles[n], and the loops below
    // rely on the same order in both.
    const char* const keys[] = {"window_background", "window_text",       "input_background",
                                "input_text",        "button_background", "button_text"};
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                         QPalette::Text,   QPalette::Button,     QPalette::ButtonText};
    // Gives each setting a colour that shows its index: n = 3 gives #03a0b0. This works for one
    // digit only, as two would make the colour a digit too long.
    for (int n = 0; n < 6; ++n)
        d["color_setting"]->item(keys[n]) += d["color_setting_value"]->item(QString("#0%1a0b0").arg(n));
    QPalette start = DistinctPalette();
    // Starts from a patterned brush, so that replacing just its colour would leave Dense4Pattern
    // in place and fail the style check below.
    start.setBrush(QPalette::Base, QBrush(Qt::red, Qt::Dense4Pattern));
    start.setColor(QPalette::Highlight, QColor("#777777"));
    const QPalette palette = StoredPalette(start);
    // Widgets that are disabled or in an inactive window take their colours from other groups, so
    // a colour set for the active group alone would leave them with the old one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int n = 0; n < 6; ++n)
            QCOMPARE(palette.color(group, roles[n]).name(), QString("#0%1a0b0").arg(n));
    QCOMPARE(palette.brush(QPalette::Base).style(), Qt::SolidPattern);
    QCOMPARE(palette.color(QPalette::Highlight).name(), QString("#777777"));
}

void TestShellDefaults::storedFont_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("font");
    const QString mono = QFont("Monospace", 9).toString();
    QTest::newRow("a font") << mono << mono;
    QTest::newRow("empty") << "" << StartFont().toString();
}

// The argument of StoredApplicationFont() is the fallback: an empty setting gives it back, while a
// stored description becomes a font whose toString() is the same text again.
void TestShellDefaults::storedFont() {
    QFETCH(QString, stored);
    QFETCH(QString, font);
    SetGlobal("application_font", stored);
    QCOMPARE(StoredApplicationFont(StartFont()).toString(), font);
}

void TestShellDefaults::serverPorts() {
    const QStringList ports = ServerPortEntries();
    // A hundred ports 29 apart, both ends included: 2242 + 99 * 29 = 5113.
    QCOMPARE(ports.size(), 100);
    QCOMPARE(ports.first(), QString("2242"));
    QCOMPARE(ports.last(), QString("5113"));
    for (int n = 1; n < ports.size(); ++n)
        QCOMPARE(ports[n].toInt() - ports[n - 1].toInt(), 29);
}

void TestShellDefaults::codePages() {
    QStringList expected{"[None]"};
    for (const QByteArray& name : QTextCodec::availableCodecs())
        expected << QString::fromLatin1(name);
    // Guards the comparison below, which would prove little if Qt offered hardly any codecs. The
    // entries have to keep Qt's own order and names, with "[None]" in front.
    QVERIFY(expected.size() > 10);
    QCOMPARE(CodePageEntries(), expected);
}

// Whole numbers are brought into range, so 0 and -7 give 1 and 100 gives 99. Text that is not a
// number gives the default 60. writtenBack says whether the stored value has to be replaced.
void TestShellDefaults::saveEvery_data() {
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("writtenBack");
    QTest::newRow("default") << false << "60" << 60 << false;
    QTest::newRow("5") << false << "5" << 5 << false;
    QTest::newRow("1") << false << "1" << 1 << false;
    QTest::newRow("99") << false << "99" << 99 << false;
    QTest::newRow("0") << false << "0" << 1 << true;
    QTest::newRow("-7") << false << "-7" << 1 << true;
    QTest::newRow("100") << false << "100" << 99 << true;
    // One more than a signed 32-bit integer holds. toInt() would fail on it as it does on words,
    // which would give 60 instead of the upper limit 99. The next two rows do the same to 64 bits,
    // where the sign decides which limit applies.
    QTest::newRow("past 32 bits") << false << "2147483648" << 99 << true;
    QTest::newRow("past 64 bits") << false << "99999999999999999999999" << 99 << true;
    QTest::newRow("past 64 bits, negative") << false << "-99999999999999999999999" << 1 << true;
    QTest::newRow("words") << false << "often" << 60 << true;
    // The whole text has to be a number; the leading 15 is not picked out.
    QTest::newRow("number and words") << false << "15 min" << 60 << true;
    QTest::newRow("empty") << false << "" << 60 << true;
    QTest::newRow("unset") << true << "" << 60 << true;
}

// Whatever a data file holds, the save interval is 1 to 99 minutes, and what was out of range is
// replaced in the store.
void TestShellDefaults::saveEvery() {
    QFETCH(bool, unset);
    QFETCH(QString, stored);
    QFETCH(int, minutes);
    QFETCH(bool, writtenBack);
    if (unset)
        ClearGlobal("save_data_every");
    else
        SetGlobal("save_data_every", stored);
    // Made only after the setting is in place, so that the connection made by SetGlobal() is not
    // counted. One "Data.connected" line then means one replacement, and none means that a valid
    // value was left alone.
    StoreEventRecorder events(&d, true);
    QCOMPARE(SaveDataEveryMinutes(), minutes);
    QCOMPARE(GetGlobal("save_data_every").asString(), QString::number(minutes));
    QCOMPARE(events.lines.filter("Data.connected").size(), writtenBack ? 1 : 0);
}

BRINDLEX_APP_TEST_MAIN(TestShellDefaults)
#include "tst_ShellDefaults.moc"
