/*
 * Handles the options for profile, notification sounds, fonts, styles, language, code page and
 * user list import. The filling methods load stored values into the controls and then connect
 * them, so that loading does not count as a change; the slots store what the user picks and, where
 * it can be done at once, apply it. Sounds run through a table that ties each event key to its
 * field, buttons and slots, with two shared methods doing the work. The language and the size
 * reset are only recorded, to take effect at the next start.
 */
#include "app/MainWindow.h"

#include "platform/Dialogs.h"
#include "store/ConfigurationImporter.h"
#include "store/Data.h"
#include "store/ExtendedAsciiTranslator.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "ui_MainWindow.h"
#include "views/chat/FilterWordsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Type of the items that stand for an event, named by keys such as "room_chat".
const char kSound[] = "event_sound";
// Names both the type of the file items and the link from an event to its file, so reading,
// joining and clearing must all use it.
const char kSoundFile[] = "event_sound_file";
// Passed to QSettings as organisation and application name alike; changing it would make the
// stored language unreachable.
const char kPlatformSettingsName[] = "BrindlexQt";
// The macro only marks the text for translation and leaves it as it is; tr() fetches the
// translation when the title is used, after the translators are in place.
const char kImportTitle[] =
    QT_TRANSLATE_NOOP("MainWindow", "Importing user list from original Brindlex client");

// One row of the sounds page: the key, its widgets and its two slots.
struct SoundRow {
    const char* key;
    QLineEdit* Ui::MainWindow::*edit;
    QPushButton* Ui::MainWindow::*select;
    QPushButton* Ui::MainWindow::*clear;
    void (MainWindow::*onSelect)();
    void (MainWindow::*onClear)();
};

// The keys must equal those the slots below pass on, as RowOf() finds the field by them. The first
// row doubles as its fallback.
const SoundRow kSoundRows[] = {
    {"default", &Ui::MainWindow::defaultSoundEdit, &Ui::MainWindow::defaultSoundSelectFileButton,
     &Ui::MainWindow::defaultSoundClearButton, &MainWindow::onSelectDefaultSoundFile,
     &MainWindow::onClearDefaultSoundFile},
    {"private_chat", &Ui::MainWindow::privateChatSoundEdit, &Ui::MainWindow::privateChatSoundSelectFileButton,
     &Ui::MainWindow::privateChatSoundClearButton, &MainWindow::onSelectPrivateChatSoundFile,
     &MainWindow::onClearPrivateChatSoundFile},
    {"room_chat", &Ui::MainWindow::roomChatSoundEdit, &Ui::MainWindow::roomChatSoundSelectFileButton,
     &Ui::MainWindow::roomChatSoundClearButton, &MainWindow::onSelectRoomChatSoundFile,
     &MainWindow::onClearRoomChatSoundFile},
    {"wishlist", &Ui::MainWindow::wishlistResultsSoundEdit,
     &Ui::MainWindow::wishlistResultsSoundSelectFileButton, &Ui::MainWindow::wishlistResultsSoundClearButton,
     &MainWindow::onSelectWishlistSoundFile, &MainWindow::onClearWishlistSoundFile},
    {"browse", &Ui::MainWindow::shareBrowseSoundEdit, &Ui::MainWindow::shareBrowseSoundSelectFileButton,
     &Ui::MainWindow::shareBrowseSoundClearButton, &MainWindow::onSelectShareBrowseSoundFile,
     &MainWindow::onClearShareBrowseSoundFile},
    {"download", &Ui::MainWindow::downloadAlertSoundEdit, &Ui::MainWindow::downloadAlertSoundSelectFileButton,
     &Ui::MainWindow::downloadAlertSoundClearButton, &MainWindow::onSelectDownloadAlertSoundFile,
     &MainWindow::onClearDownloadAlertSoundFile},
    {"user_online", &Ui::MainWindow::userOnlineAlertSoundEdit,
     &Ui::MainWindow::userOnlineAlertSoundSelectFileButton, &Ui::MainWindow::userOnlineAlertSoundClearButton,
     &MainWindow::onSelectUserOnlineAlertSoundFile, &MainWindow::onClearUserOnlineAlertSoundFile},
    {"user_info", &Ui::MainWindow::userInfoSoundEdit, &Ui::MainWindow::userInfoSoundSelectFileButton,
     &Ui::MainWindow::userInfoSoundClearButton, &MainWindow::onSelectUserInfoSoundFile,
     &MainWindow::onClearUserInfoSoundFile},
};

// Compares the characters, as equal literals need not share an address. An unknown key gives the
// "default" row, so a mistyped key would show its file in the default sound's field while the
// store used the mistyped key.
const SoundRow& RowOf(const char* i_key) {
    for (const SoundRow& row : kSoundRows)
        if (qstrcmp(row.key, i_key) == 0)
            return row;
    return kSoundRows[0];
}

// Shown text and the value the entry point reads at the next start.
struct Language {
    const char* shown;
    const char* stored;
};

// Each language is shown under its own name but stored under its English one, so the stored value
// does not depend on the display text. The box keeps this order, and its first entry, English, is
// what shows when nothing is stored.
const Language kLanguages[] = {
    {"English", "English"}, {"Nederlands", "Dutch"}, {"Français", "French"},
    {"Deutsch", "German"},  {"Italiano", "Italian"}, {"русский", "Russian"},
    {"Español", "Spanish"}, {"Polski", "Polish"},    {"Eesti", "Estonian"},
};

} // namespace

// ---- Filling ----

void MainWindow::selectStoredCodePage() {
    // Entry 0 is left out by the test for an index above 0, which also covers the -1 of a name not
    // found. In both cases, and when nothing is stored, the box keeps its present entry.
    const QString stored = PeekGlobal("extended_ascii_codepage").asString();
    if (stored.isEmpty())
        return;
    const int index = mp_ui->codePageBox->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index > 0)
        mp_ui->codePageBox->setCurrentIndex(index);
}

void MainWindow::fillProfileControls() {
    // Both texts are set before the connection: setPlainText() emits textChanged(), which would
    // store the description again during loading.
    mp_ui->userPictureFilenameEdit->setText(PeekGlobal("user_picture_file").asString());
    mp_ui->userDescriptionEdit->setPlainText(PeekGlobal("user_description").asString());
    connect(mp_ui->userDescriptionEdit, &QPlainTextEdit::textChanged, this,
            &MainWindow::onUserInfoTextChanged);
}

void MainWindow::fillSoundFieldsAndConnectProfile() {
    for (const SoundRow& row : kSoundRows) {
        // Every key has its item from here on, with or without a file.
        (mp_ui->*row.edit)->setText(d[kSound]->item(row.key).hasItem(kSoundFile).asString());
        // The row supplies the slot, so a new sound needs a row and its two slots but no further
        // connect() call.
        connect(mp_ui->*row.select, &QPushButton::clicked, this, row.onSelect);
        connect(mp_ui->*row.clear, &QPushButton::clicked, this, row.onClear);
    }
    connect(mp_ui->selectPictureButton, &QPushButton::clicked, this, &MainWindow::onSelectPictureClicked);
    connect(mp_ui->clearPictureButton, &QPushButton::clicked, this, &MainWindow::onClearPictureClicked);
    connect(mp_ui->selectApplicationFontButton, &QPushButton::clicked, this,
            &MainWindow::onSelectApplicationFontClicked);
    connect(mp_ui->defaultFontButton, &QPushButton::clicked, this, &MainWindow::onDefaultFontClicked);
    connect(mp_ui->clearSizeSettingsButton, &QPushButton::clicked, this,
            &MainWindow::onClearSizeSettingsButtonClicked);
    connect(mp_ui->importUserListButton, &QPushButton::clicked, this, &MainWindow::onImportUserListClicked);
}

void MainWindow::fillStylesBox() {
    // The first style added becomes the box's current entry, so the real one has to be selected
    // afterwards.
    mp_ui->stylesBox->addItems(QStyleFactory::keys());
    QString style = PeekGlobal("qt_style").asString();
    // With no stored style the running one is used. Its object name may differ in case from the
    // factory's key, such as "fusion" and "Fusion", and MatchFixedString ignores case.
    if (style.isEmpty())
        style = QApplication::style()->objectName();
    const int index = mp_ui->stylesBox->findText(style, Qt::MatchFixedString);
    // A stored style that this system lacks gives -1 and leaves the application's style alone.
    // Otherwise the box's own spelling is applied.
    if (index >= 0) {
        mp_ui->stylesBox->setCurrentIndex(index);
        QApplication::setStyle(mp_ui->stylesBox->itemText(index));
    }
    // The style names are unique, so the text changes exactly when the entry does.
    connect(mp_ui->stylesBox, &QComboBox::currentTextChanged, this, &MainWindow::onStylesBoxIndexChanged);
}

void MainWindow::fillLanguageBox() {
    QComboBox* box = mp_ui->languageBox;
    for (const Language& language : kLanguages)
        box->addItem(QString::fromUtf8(language.shown), QString::fromLatin1(language.stored));
    // An unknown stored language makes findData() return -1, which clears the selection. As the
    // slot is connected last, neither this nor a valid selection writes the setting or brings up
    // the restart message.
    const QString stored =
        QSettings(kPlatformSettingsName, kPlatformSettingsName).value("Language").toString();
    if (!stored.isEmpty())
        box->setCurrentIndex(box->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onLanguageBoxIndexChanged);
}

// ---- User Info ----

void MainWindow::onSelectPictureClicked() {
    // The path is kept with forward slashes on every platform. An empty path means the dialog was
    // cancelled, and the present picture stays.
    const QString path = QDir::fromNativeSeparators(
        Dialogs::Obj()->openFileName(this, tr("Select Picture"), QString(), QString()));
    if (path.isEmpty())
        return;
    SetGlobal("user_picture_file", path);
    mp_ui->userPictureFilenameEdit->setText(path);
}

void MainWindow::onClearPictureClicked() {
    ClearGlobal("user_picture_file");
    mp_ui->userPictureFilenameEdit->clear();
}

void MainWindow::onUserInfoTextChanged() {
    // Runs on every edit, so the stored description follows the field without a save button.
    SetGlobal("user_description", mp_ui->userDescriptionEdit->toPlainText());
}

// ---- Notification sounds ----

void MainWindow::selectSoundFile(const char* i_key) {
    // The pattern is appended outside tr(), so a translation can change the words but not the file
    // filter.
    const QString path = QDir::fromNativeSeparators(
        Dialogs::Obj()->openFileName(this, tr("Select Wave File"), QString(), tr("Wave Files") + " (*.wav)"));
    if (path.isEmpty())
        return;
    // A key has one file: the join replaces the one it had.
    d[kSound]->item(i_key) += d[kSoundFile]->item(path);
    (mp_ui->*RowOf(i_key).edit)->setText(path);
}

void MainWindow::clearSoundFile(const char* i_key) {
    // The file item stays for other keys; the sweep takes it when none uses it.
    d[kSound]->item(i_key).disconnect(kSoundFile);
    (mp_ui->*RowOf(i_key).edit)->clear();
}

// clicked() cannot say which event a button belongs to, so each button has a slot that only adds
// the key. That key must be the one in the row that lists the slot.
void MainWindow::onSelectDefaultSoundFile() {
    selectSoundFile("default");
}
void MainWindow::onClearDefaultSoundFile() {
    clearSoundFile("default");
}
void MainWindow::onSelectPrivateChatSoundFile() {
    selectSoundFile("private_chat");
}
void MainWindow::onClearPrivateChatSoundFile() {
    clearSoundFile("private_chat");
}
void MainWindow::onSelectRoomChatSoundFile() {
    selectSoundFile("room_chat");
}
void MainWindow::onClearRoomChatSoundFile() {
    clearSoundFile("room_chat");
}
// Fills wishlistResultsSoundEdit: the row is found by the short key "wishlist", not by the
// widget's name.
void MainWindow::onSelectWishlistSoundFile() {
    selectSoundFile("wishlist");
}
void MainWindow::onClearWishlistSoundFile() {
    clearSoundFile("wishlist");
}
// Likewise the short key "browse" leads to the share browse field.
void MainWindow::onSelectShareBrowseSoundFile() {
    selectSoundFile("browse");
}
void MainWindow::onClearShareBrowseSoundFile() {
    clearSoundFile("browse");
}
void MainWindow::onSelectDownloadAlertSoundFile() {
    selectSoundFile("download");
}
void MainWindow::onClearDownloadAlertSoundFile() {
    clearSoundFile("download");
}
void MainWindow::onSelectUserOnlineAlertSoundFile() {
    selectSoundFile("user_online");
}
void MainWindow::onClearUserOnlineAlertSoundFile() {
    clearSoundFile("user_online");
}
void MainWindow::onSelectUserInfoSoundFile() {
    selectSoundFile("user_info");
}
void MainWindow::onClearUserInfoSoundFile() {
    clearSoundFile("user_info");
}

// ---- UI ----

void MainWindow::onLanguageBoxIndexChanged(int i_index) {
    // A box whose selection is cleared reports -1, which has no language to store.
    if (i_index < 0)
        return;
    {
        // The inner block ends the life of the settings object before the message opens; its
        // destructor writes pending changes, so the language is on disk while the dialog waits.
        QSettings settings(kPlatformSettingsName, kPlatformSettingsName);
        settings.setValue("Language", mp_ui->languageBox->itemData(i_index).toString());
    }
    // The running client keeps its language; the entry point installs the new one.
    Dialogs::Obj()->information(this, tr("Language Setting"),
                                tr("Your language setting will take effect next time you run BrindlexQt."));
}

void MainWindow::onSelectApplicationFontClicked() {
    // The dialog starts from the stored font. If that text cannot be read as a font, the variable
    // is set anew so that it starts from the application's default instead.
    QFont start;
    if (!start.fromString(GetGlobal("application_font").asString()))
        start = QFont();
    // A cancelled dialog hands back the starting font, which is then stored as it was.
    bool accepted = false;
    const QFont font = Dialogs::Obj()->font(&accepted, start, nullptr);
    // toString() produces the format that fromString() reads above, so the font survives the round
    // trip through the store.
    SetGlobal("application_font", font.toString());
    QApplication::setFont(font);
}

void MainWindow::onDefaultFontClicked() {
    QFont font;
    // An unreadable default leaves both the stored font and the running one as they are.
    if (!font.fromString(GetVGlobal("default_application_font").asString()))
        return;
    SetGlobal("application_font", font.toString());
    QApplication::setFont(font);
}

void MainWindow::onStylesBoxIndexChanged(QString i_style) {
    // The new style shows at once and is stored under the key that fillStylesBox() reads at the
    // next start.
    QApplication::setStyle(i_style);
    SetGlobal("qt_style", i_style);
}

void MainWindow::onClearSizeSettingsButtonClicked() {
    // Only leaves a mark for the next start; nothing is resized in the running client.
    SetGlobal("reset_size_settings", "yes");
    Dialogs::Obj()->information(this, tr("Reset Size Settings"),
                                tr("Size settings will be reset the next time you run the client."));
}

// ---- General ----

void MainWindow::onCodePageSelected(int i_index) {
    // Without a translator the choice is dropped, as it is for the -1 of an empty selection.
    if (!extendedAsciiTranslator || i_index < 0)
        return;
    // The first entry's text is a label and not a code page name, so an empty name is passed in
    // its place; all other entries pass their text as UTF-8.
    if (i_index == 0)
        extendedAsciiTranslator->SetCodePage(std::string());
    else
        extendedAsciiTranslator->SetCodePage(mp_ui->codePageBox->itemText(i_index).toUtf8().toStdString());
}

void MainWindow::onChatFilterWordsButtonClicked() {
    // Obj() may give null, in which case the click does nothing.
    if (FilterWordsDialog* dialog = FilterWordsDialog::Obj())
        dialog->show();
}

// ---- Extras ----

void MainWindow::onImportUserListClicked() {
    // The instructions come before the file dialog because the file has to exist before it can be
    // picked. The title is translated once and reused for the result message.
    const QString title = tr(kImportTitle);
    Dialogs::Obj()->information(
        this, title,
        tr("To import your user list, your original Brindlex client must be set not to save configuration "
           "data "
           "to the registry (under Options->General), and the peerset.cfg file must then be located on your "
           "computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg "
           "file."));
    const QString path = QDir::fromNativeSeparators(Dialogs::Obj()->openFileName(
        this, tr("Find User List Configuration File"), QString(), "peerset.cfg"));
    // Cancelling ends the import without a message; success or failure is reported only once an
    // import was tried.
    if (path.isEmpty())
        return;
    if (ConfigurationImporter::ImportUserList(path))
        Dialogs::Obj()->information(this, title, "Import successful.");
    else
        Dialogs::Obj()->information(this, title, tr("Import could not be completed successfully."));
}
