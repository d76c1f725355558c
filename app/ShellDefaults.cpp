/*
 * Declares the shell's item types, writes its default settings into the store and reads the
 * palette, font and save interval back from it. One colour table drives the writing, the reading
 * and the list of keys, so a colour's key, source and text are stated once. Colours and fonts
 * travel as text, through QColor::name and QFont::toString, and the Stored functions parse them
 * again. The declaring functions use dataSaver and the store, so both must be ready before the
 * first call.
 */
#include "app/ShellDefaults.h"

#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"

#include <QColor>
#include <QCoreApplication>
#include <QTextCodec>

#include <algorithm>

namespace {

// Shared by the written default and SaveDataEveryMinutes, so both touch the same setting.
const char kSaveEveryKey[] = "save_data_every";
// Has to agree with the text "60" in WriteFirstShellDefaults.
constexpr int kDefaultSaveEveryMinutes = 60;
constexpr int kFewestSaveEveryMinutes = 1;
constexpr int kMostSaveEveryMinutes = 99;

struct ColorSetting {
    const char* key;
    // Where the default comes from: a palette role, or the fixed colour below.
    bool fromPalette;
    // NoRole when the colour is fixed; in palette rows it is the fixed field that goes unread.
    QPalette::ColorRole role;
    QRgb fixed;
    // Only marked for translation in the table; WriteColorSettings translates it when it runs.
    const char* text;
};

// The order of writing; the first six follow the desktop's palette and are applied to it.
const ColorSetting kColorSettings[] = {
    {"window_background", true, QPalette::Window, 0, QT_TRANSLATE_NOOP("MainWindow", "Window Background")},
    {"window_text", true, QPalette::WindowText, 0, QT_TRANSLATE_NOOP("MainWindow", "Window Text")},
    {"input_background", true, QPalette::Base, 0, QT_TRANSLATE_NOOP("MainWindow", "Input Background")},
    {"input_text", true, QPalette::Text, 0, QT_TRANSLATE_NOOP("MainWindow", "Input Text")},
    {"button_background", true, QPalette::Button, 0, QT_TRANSLATE_NOOP("MainWindow", "Button Background")},
    {"button_text", true, QPalette::ButtonText, 0, QT_TRANSLATE_NOOP("MainWindow", "Button Text")},
    {"transfer_queued", false, QPalette::NoRole, qRgb(51, 102, 255),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - Queued")},
    {"transfer_complete", false, QPalette::NoRole, qRgb(0, 100, 0),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - Complete")},
    {"transfer_in_progress", false, QPalette::NoRole, qRgb(0, 0, 255),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - In Progress")},
    {"transfer_failed", false, QPalette::NoRole, qRgb(255, 10, 71),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - Failed")},
    {"transfer_paused", false, QPalette::NoRole, qRgb(240, 141, 41),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - Paused")},
    {"transfer_other", false, QPalette::NoRole, qRgb(0, 0, 0),
     QT_TRANSLATE_NOOP("MainWindow", "Transfers - Other")},
    {"chat_username", false, QPalette::NoRole, qRgb(0, 51, 255),
     QT_TRANSLATE_NOOP("MainWindow", "Chat - Usernames")},
    {"chat_timestamp", false, QPalette::NoRole, qRgb(0, 102, 255),
     QT_TRANSLATE_NOOP("MainWindow", "Chat - Timestamps")},
    {"chat_status", false, QPalette::NoRole, qRgb(51, 153, 51),
     QT_TRANSLATE_NOOP("MainWindow", "Chat - Statuses")},
    {"chat_own_messages", false, QPalette::NoRole, qRgb(0, 170, 255),
     QT_TRANSLATE_NOOP("MainWindow", "Chat - Own Messages")},
};

// Values are stored as text, numbers and yes/no flags included.
void WriteDefaults(std::initializer_list<std::pair<const char*, const char*>> i_defaults) {
    for (const auto& entry : i_defaults)
        SetGlobal(entry.first, entry.second);
}

} // namespace

void DeclareUserNoteType() {
    // The type comes first, as the relation and the saver refer to it by name. One note item may
    // be joined to many users, but a user to one note.
    DeclareType("user_note", 1, true);
    DeclareRelation("user", "user_note", Many, One);
    dataSaver->addSavedType("user_note");
    dataSaver->addSavedByConnectionType("user", "user_note");
}

void DeclareUserChatWidgetType() {
    DeclareType("user_chat_widget", 0, true);
    // One to one: a widget belongs to a single user.
    DeclareRelation("user", "user_chat_widget", One, One);
}

void DeclareFilterWordType() {
    DeclareType("filter_word", 0, true);
    dataSaver->addSavedType("filter_word");
}

void DeclareChatLogFormType() {
    DeclareType("chat_log_form", 0, true);
    // Rooms and users have separate relations, so a form can be joined to either kind, and each
    // room or user to one form.
    DeclareRelation("chat_log_form", "room", One, One);
    DeclareRelation("chat_log_form", "user", One, One);
}

void WriteFirstShellDefaults() {
    WriteDefaults({
        {"expand_new_shares", "yes"},
        {"chat_timestamps", "per_message_short"},
        {"first_open_tab", "search"},
        {"show_away_status_in_application_icon", "yes"},
        {"use_download_folder_dialog", "yes"},
        {kSaveEveryKey, "60"},
        {"minimize_on_close", "yes"},
    });
}

void WriteColorSettings(const QPalette& i_palette) {
    DeclareType("color_setting", 0, true);
    DeclareType("color_setting_value", 2, true);
    DeclareType("color_setting_default_value", 2, true);
    DeclareType("color_setting_text", 2, true);
    // Many to one, because settings with the same colour share a value item, while a display text
    // belongs to one setting.
    DeclareRelation("color_setting", "color_setting_value", Many, One);
    DeclareRelation("color_setting", "color_setting_default_value", Many, One);
    DeclareRelation("color_setting", "color_setting_text", One, One);
    dataSaver->addSavedType("color_setting");
    dataSaver->addSavedType("color_setting_value");

    Type* settings = d["color_setting"];
    Type* values = d["color_setting_value"];
    Type* texts = d["color_setting_text"];
    Type* defaults = d["color_setting_default_value"];
    for (const ColorSetting& entry : kColorSettings) {
        // The colour is stored under its name() text: qRgb(51, 102, 255) becomes #3366ff.
        const QColor colour = entry.fromPalette ? i_palette.color(entry.role) : QColor(entry.fixed);
        settings->item(entry.key) += values->item(colour.name());
    }
    for (const ColorSetting& entry : kColorSettings)
        settings->item(entry.key) += texts->item(QCoreApplication::translate("MainWindow", entry.text));
    // Before the load and never saved: the defaults are always this start's built-in colours.
    const ItemSet all = settings->items();
    for (Item setting : all) {
        // The default is read back from the value joined in the first loop, so this must run after
        // that loop and before another colour is joined.
        const Item value = setting.hasItem("color_setting_value");
        if (value.isNotNull())
            setting += defaults->item(value.value());
    }
}

void WriteFontAndRemainingDefaults(const QFont& i_font) {
    const QString font = i_font.toString();
    // Both settings start equal; loading the client data can replace this one, while the second
    // keeps the font of this start to go back to.
    SetGlobal("application_font", font);
    SetVGlobal("default_application_font", font);
    WriteDefaults({
        {"log_room_chat", "yes"},
        {"log_private_chat", "yes"},
        {"show_private_search_results", "yes"},
        {"show_privately_shared_files_in_shares", "yes"},
        {"max_results_per_search", "10000"},
        {"max_results_per_search_enabled", "yes"},
    });
}

void WriteDataVersion() {
    SetGlobal("data_version", QString::number(ApplicationData::kDataFormatVersion));
}

QPalette StoredPalette(const QPalette& i_start) {
    QPalette palette = i_start;
    for (const ColorSetting& entry : kColorSettings) {
        // Fixed colours have no palette role to set; their rows carry NoRole.
        if (!entry.fromPalette)
            continue;
        const QColor colour(Item("color_setting", entry.key, "color_setting_value").asString());
        if (entry.role == QPalette::Base)
            palette.setBrush(entry.role, QBrush(colour, Qt::SolidPattern));
        else
            palette.setColor(entry.role, colour);
    }
    return palette;
}

QFont StoredApplicationFont(const QFont& i_fallback) {
    QFont font = i_fallback;
    // On failure the untouched argument goes back, not the copy that fromString worked on.
    if (!font.fromString(GetGlobal("application_font").asString()))
        return i_fallback;
    return font;
}

QStringList ColorSettingKeys() {
    QStringList keys;
    // Walks the same table as the writer, so a new row shows up here without further change;
    // palette rows must stay in front to keep the promised order.
    for (const ColorSetting& entry : kColorSettings)
        keys << entry.key;
    return keys;
}

QStringList CodePageEntries() {
    // Its text depends on the language, so its place, index 0, is what stays the same.
    QStringList entries{QCoreApplication::translate("MainWindow", "[None]")};
    for (const QByteArray& name : QTextCodec::availableCodecs())
        entries << QString::fromLatin1(name);
    return entries;
}

QStringList ServerPortEntries() {
    QStringList ports;
    for (int n = 0; n < 100; ++n)
        ports << QString::number(2242 + 29 * n);
    return ports;
}

// Traced results: 30 stays 30, 0 becomes 1, 250 becomes 99, and abc or an empty text becomes 60.
int SaveDataEveryMinutes() {
    const QString stored = GetGlobal(kSaveEveryKey).asString();
    bool isNumber = false;
    const qlonglong number = stored.toLongLong(&isNumber);
    int minutes = kDefaultSaveEveryMinutes;
    if (isNumber) {
        // Bounded in 64 bits before the cast: 4294967297 gives 99, where cutting it to 32 bits
        // first would give 1.
        minutes = static_cast<int>(qBound<qlonglong>(kFewestSaveEveryMinutes, number, kMostSaveEveryMinutes));
    } else {
        // Digits too many for a number still say which end they are beyond.
        const QString digits = stored.startsWith('-') || stored.startsWith('+') ? stored.mid(1) : stored;
        // The empty case must be ruled out, since all_of is true for an empty range; a lone minus
        // sign thus keeps the default 60.
        const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                                [](QChar c) { return c >= '0' && c <= '9'; });
        // Reached when toLongLong overflows: a row of twenty nines gives 99, and the same with a
        // minus sign in front gives 1.
        if (allDigits)
            minutes = stored.startsWith('-') ? kFewestSaveEveryMinutes : kMostSaveEveryMinutes;
    }
    // Compared as text, so 007 is rewritten as 7 although it is in range; a value already in plain
    // form causes no write to the store.
    if (stored != QString::number(minutes))
        SetGlobal(kSaveEveryKey, QString::number(minutes));
    return minutes;
}
