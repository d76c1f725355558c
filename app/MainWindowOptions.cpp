/*
 * Links the options pages to the stored settings in both directions. The start-up methods copy
 * settings into the controls and connect signals; afterwards the slots write each change back,
 * mostly as "yes" or "no" under a key taken from the check box table. The order of filling and
 * connecting matters: a control connected first may run its slot while it is filled, which the
 * number boxes and the timestamp box use to correct stored values, whereas others are connected
 * afterwards so that filling writes nothing. The lists of excluded extensions and the diagnostics
 * tab are also kept in step with the store here.
 */
#include "app/MainWindow.h"

#include "app/AwayManager.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/LogSink.h"
#include "store/Type.h"
#include "ui_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

#include <iterator>

namespace {

// QTimer takes milliseconds, while the save interval is edited and stored in minutes.
constexpr int kMillisecondsPerMinute = 60000;

// When each check box is filled and connected during init().
enum class BoxStep {
    // Filled after the load, then connected.
    FirstGroup,
    // Connected before the load, filled after it.
    ChatAndEmptyShare,
    // Connected in connectLimitControls() and filled at the start of
    // fillLimitsAndRemainingBoxes(), ahead of the number boxes.
    Limits,
    // Filled with the limits, then connected.
    Remaining,
};

// Ties a box to its setting and slot. The box is a pointer to member, resolved against the form
// with ->*, so the table can be constant and exist before any window. The slot also serves as the
// search key of RowOf(), so a slot should appear in one row only: with two, the first row's key
// would be used for both.
struct CheckBoxRow {
    QCheckBox* Ui::MainWindow::*box;
    const char* key;
    void (MainWindow::*slot)(bool);
    BoxStep step;
};

// Every check box that writes its own setting through clicked(bool); the user-list box goes through
// toggled(bool) and the away box through the away manager, so both are handled apart.
const CheckBoxRow kCheckBoxes[] = {
    {&Ui::MainWindow::maxUploadsPerUserCheckBox, "max_queued_uploads_per_user_enabled",
     &MainWindow::onMaxUploadsPerUserClicked, BoxStep::Limits},
    {&Ui::MainWindow::maxMBPerUserCheckBox, "max_queued_mb_per_user_enabled",
     &MainWindow::onMaxMBPerUserClicked, BoxStep::Limits},
    {&Ui::MainWindow::immediatelyUploadSmallFilesCheckBox, "immediately_upload_small_files_enabled",
     &MainWindow::onImmediatelyUploadSmallFilesClicked, BoxStep::Limits},
    {&Ui::MainWindow::emptyShareWarningCheckBox, "check_for_empty_shares",
     &MainWindow::onEmptyShareWarningMessageCheckBoxClicked, BoxStep::ChatAndEmptyShare},
    {&Ui::MainWindow::dontDownloadSingleFilesIntoSubfolders, "dont_create_subfolders_for_single_downloads",
     &MainWindow::onDontCreateSubfoldersForSingleDownloads, BoxStep::FirstGroup},
    {&Ui::MainWindow::dontSplitDownloadsCheckBox, "dont_split_downloads", &MainWindow::onDontSplitDownloads,
     BoxStep::FirstGroup},
    {&Ui::MainWindow::maxResultsPerSearchCheckBox, "max_results_per_search_enabled",
     &MainWindow::onMaxResultsPerSearchClicked, BoxStep::Limits},
    {&Ui::MainWindow::showPrivateResultsCheckBox, "show_private_search_results",
     &MainWindow::onShowPrivateSearchResultsClicked, BoxStep::FirstGroup},
    {&Ui::MainWindow::showPrivatelySharedFilesInSharesCheckBox, "show_privately_shared_files_in_shares",
     &MainWindow::onShowPrivatelySharedFilesInSharesClicked, BoxStep::FirstGroup},
    {&Ui::MainWindow::useDownloadFolderDialogCheckBox, "use_download_folder_dialog",
     &MainWindow::onUseDownloadFolderDialog, BoxStep::FirstGroup},
    {&Ui::MainWindow::minimizeToTrayOnCloseCheckBox, "minimize_on_close",
     &MainWindow::minimizeToTrayOnCloseClicked, BoxStep::FirstGroup},
    {&Ui::MainWindow::useOldStyleTransfersCheckBox, "use_old_style_transfers",
     &MainWindow::onUseOldStyleTransfersCheckboxToggled, BoxStep::FirstGroup},
    {&Ui::MainWindow::useOldStyleSearchResultsCheckBox, "use_old_style_search_results",
     &MainWindow::onUseOldStyleSearchResultsCheckboxToggled, BoxStep::FirstGroup},
    {&Ui::MainWindow::showDownloadsAndUploadsInSameTabCheckBox, "show_downloads_and_uploads_in_same_tab",
     &MainWindow::onShowDownloadsAndUploadsInSameTabToggled, BoxStep::FirstGroup},
    {&Ui::MainWindow::autoExpandSharesCheckBox, "expand_new_shares",
     &MainWindow::onExpandNewSharesCheckboxToggled, BoxStep::FirstGroup},
    {&Ui::MainWindow::showAwayStatusCheckBox, "show_away_status_in_application_icon",
     &MainWindow::onShowAwayStatusClicked, BoxStep::Remaining},
    {&Ui::MainWindow::openGroupsOnUserAddCheckBox, "open_groups_on_user_add",
     &MainWindow::onOpenGroupsOnUserAddClicked, BoxStep::Remaining},
    {&Ui::MainWindow::showDiagnosticsCheckBox, "show_diagnostics",
     &MainWindow::onShowDiagnosticsCheckboxToggled, BoxStep::FirstGroup},
    {&Ui::MainWindow::showEventButtonsCheckBox, "show_event_buttons", &MainWindow::onShowEventButtonsClicked,
     BoxStep::Remaining},
    {&Ui::MainWindow::downloadFoldersOnDoubleClickCheckBox, "download_folders_on_double_click",
     &MainWindow::onDownloadFoldersOnDoubleClickClicked, BoxStep::Remaining},
    {&Ui::MainWindow::logRoomChatCheckBox, "log_room_chat", &MainWindow::onLogRoomChatCheckBoxClicked,
     BoxStep::ChatAndEmptyShare},
    {&Ui::MainWindow::logPrivateChatCheckBox, "log_private_chat",
     &MainWindow::onLogPrivateChatCheckBoxClicked, BoxStep::ChatAndEmptyShare},
    {&Ui::MainWindow::userLevelLoggingCheckBox, "user_level_logging", &MainWindow::onUserLevelLoggingClicked,
     BoxStep::Remaining},
};

// Kept out of the table because its box is connected to toggled(bool); filling and saving share
// this constant so that they use the same key.
const char kAcceptUserListKey[] = "accept_userlist_uploads";

// Index → stored value; an index outside a table stores its last value.
const char* const kChatTimestamps[] = {"activity_based", "per_message_short", "per_message_long",
                                       "no_timestamps"};

// The row's position is the index in the options box, while mainTab is the index in the main tab
// control. The two differ: "search" is entry 2 of the box but opens main tab 3.
struct FirstTabRow {
    const char* value;
    int mainTab;
};
const FirstTabRow kFirstTabs[] = {{"transfers", 0}, {"rooms", 1}, {"search", 3}, {"users", 4}};

// N is deduced from the array, so the bound follows the table. With the four timestamp styles,
// index 1 gives "per_message_short", while -1 (no selection) and 7 both give "no_timestamps".
template <std::size_t N> const char* ChoiceValue(const char* const (&i_values)[N], int i_index) {
    return i_values[i_index >= 0 && i_index < static_cast<int>(N) ? i_index : N - 1];
}

// The counterpart of the IsGlobal(key, "yes") tests: boxes are read back as ticked only for this
// exact "yes".
Value YesNo(bool i_on) {
    return Value(i_on ? "yes" : "no");
}

// Finds a row by comparing slot pointers. The slots below use the result without a null test, so
// every slot that calls this must have its row in kCheckBoxes; one left out would compile and then
// fail on the first click.
const CheckBoxRow* RowOf(void (MainWindow::*i_slot)(bool)) {
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.slot == i_slot)
            return &row;
    return nullptr;
}

// The diagnostics form as a widget, once it is one.
QWidget* DiagnosticsWidget() {
    // The cast gives null both when there is no form yet and when the form is not a QWidget, so
    // callers need just one test.
    return dynamic_cast<QWidget*>(diagnosticsForm);
}

} // namespace

// ---- Start-up ----

namespace {

// setChecked() emits toggled() but never clicked(), so filling a box whose clicked() is already
// connected does not write its setting back. Any stored value other than "yes" leaves the box
// unticked.
void FillBoxes(Ui::MainWindow* ip_ui, BoxStep i_step) {
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.step == i_step)
            (ip_ui->*row.box)->setChecked(IsGlobal(row.key, "yes"));
}

} // namespace

void MainWindow::connectChatLogAndEmptyShareBoxes() {
    // These boxes can be connected before they are filled because their slots listen to clicked(),
    // which only a user's click or an explicit click() call raises.
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.step == BoxStep::ChatAndEmptyShare)
            connect(mp_ui->*row.box, &QCheckBox::clicked, this, row.slot);
}

void MainWindow::connectLimitControls() {
    // A number is taken once its editing ends: per keystroke, the first digit of "25" would be
    // raised to the minimum before the second is typed.
    for (QSpinBox* box : {mp_ui->maxUploadsPerUserSpinBox, mp_ui->maxMBPerUserSpinBox,
                          mp_ui->maxResultsPerSearchSpinBox, mp_ui->immediatelyUploadSmallFilesSpinBox})
        box->setKeyboardTracking(false);
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.step == BoxStep::Limits)
            connect(mp_ui->*row.box, &QCheckBox::clicked, this, row.slot);
    // Unlike clicked(), valueChanged() is also raised by setValue(). The boxes are connected
    // before they are filled so that a stored number below its minimum passes through the slot and
    // is corrected.
    connect(mp_ui->maxUploadsPerUserSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::onMaxUploadsPerUserSpinBoxValueChanged);
    connect(mp_ui->maxMBPerUserSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::onMaxMBPerUserSpinBoxValueChanged);
    connect(mp_ui->maxResultsPerSearchSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::onMaxResultsPerSearchValueChanged);
    connect(mp_ui->immediatelyUploadSmallFilesSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::onImmediatelyUploadSmallFilesKBValueChanged);
}

void MainWindow::showStoredDiagnosticsTab() {
    // Start-up counterpart of onShowDiagnosticsCheckboxToggled(): it adds the tab for a setting
    // stored earlier, since filling the check box does not run that slot.
    QWidget* form = DiagnosticsWidget();
    if (form && IsGlobal("show_diagnostics", "yes"))
        mp_ui->tabControl->addTab(form, tr("Diagnostics"));
}

void MainWindow::showDownloadFolder() {
    mp_ui->downloadFolderEdit->setText(GetGlobal("download_folder").asString());
}

// Fills the boxes, then connects them. The idle box is read from the away manager instead of a
// setting, which matches onAutoAwayOnIdleClicked(), where the manager receives the change. The
// timestamp box must be connected here before selectStoredChoices() picks its entry.
void MainWindow::fillFirstOptionsGroup() {
    FillBoxes(mp_ui, BoxStep::FirstGroup);
    mp_ui->autoAwayOnIdleCheckBox->setChecked(AwayManager::Obj()->IsAutoAwayOnIdle());
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.step == BoxStep::FirstGroup)
            connect(mp_ui->*row.box, &QCheckBox::clicked, this, row.slot);
    connect(mp_ui->autoAwayOnIdleCheckBox, &QCheckBox::clicked, this, &MainWindow::onAutoAwayOnIdleClicked);
    // Connected before its selection, so a stored style it does not know is replaced.
    connect(mp_ui->chatTimestampsBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onChatTimestampsBoxIndexChanged);
}

void MainWindow::selectStoredChoices() {
    // Entry 3, "no_timestamps", is the fallback, so the loop needs to test just the first three. A
    // stored "per_message_long" selects 2; an unknown style selects 3, and if that moves the box,
    // its slot stores "no_timestamps".
    int timestamps = 3;
    for (int i = 0; i < 3; ++i)
        if (IsGlobal("chat_timestamps", kChatTimestamps[i]))
            timestamps = i;
    mp_ui->chatTimestampsBox->setCurrentIndex(timestamps);

    // Selects both the entry in the options box and the page the main window opens on. A stored
    // "users" gives box entry 3 and main tab 4. If no row matches, both controls stay where they
    // are.
    for (int i = 0; i < static_cast<int>(std::size(kFirstTabs)); ++i) {
        if (IsGlobal("first_open_tab", kFirstTabs[i].value)) {
            mp_ui->firstOpenTabBox->setCurrentIndex(i);
            mp_ui->tabControl->setCurrentIndex(kFirstTabs[i].mainTab);
        }
    }
    // Connected after the selection, unlike the timestamp box, so restoring the choice does not
    // write it again.
    connect(mp_ui->firstOpenTabBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onFirstOpenTabBoxIndexChanged);
}

void MainWindow::fillChatLogEmptyShareAndUserListControls() {
    FillBoxes(mp_ui, BoxStep::ChatAndEmptyShare);
    // setText() does not emit textEdited(), so loading the message cannot enable the save button.
    // The cursor goes to the start so that a long message shows its beginning.
    mp_ui->emptyShareWarningEdit->setText(GetGlobal("empty_share_message").asString());
    mp_ui->emptyShareWarningEdit->setCursorPosition(0);
    mp_ui->saveEmptyShareWarningMessageButton->setEnabled(false);
    connect(mp_ui->emptyShareWarningEdit, &QLineEdit::textEdited, this,
            &MainWindow::onEmptyShareWarningEditEdited);
    connect(mp_ui->saveEmptyShareWarningMessageButton, &QPushButton::clicked, this,
            &MainWindow::onSaveEmptyShareWarningMessageButtonClicked);
    // Filled before it is connected: setChecked() emits toggled() when the state changes, which
    // would otherwise store the value just read.
    mp_ui->acceptUserListUploadsCheckBox->setChecked(IsGlobal(kAcceptUserListKey, "yes"));
    connect(mp_ui->acceptUserListUploadsCheckBox, &QCheckBox::toggled, this,
            &MainWindow::onAcceptUserlistUploadsCheckboxToggled);
}

void MainWindow::fillLimitsAndRemainingBoxes() {
    FillBoxes(mp_ui, BoxStep::Limits);
    // The boxes are connected already: a stored value other than 0 runs its handler once.
    mp_ui->maxUploadsPerUserSpinBox->setValue(GetGlobal("max_queued_uploads_per_user").asInt());
    // A stored 20 first raises valueChanged(20); the slot then sets the box to its minimum of 50,
    // which raises the signal again and stores 50.
    mp_ui->maxMBPerUserSpinBox->setValue(GetGlobal("max_queued_mb_per_user").asInt());
    mp_ui->immediatelyUploadSmallFilesSpinBox->setValue(
        GetGlobal("immediately_upload_small_files_kb").asInt());
    mp_ui->maxResultsPerSearchSpinBox->setValue(GetGlobal("max_results_per_search").asInt());
    // A stored value equal to the box's initial 0 (or none at all) raises no change: the minima
    // are applied to what the boxes show all the same.
    onMaxUploadsPerUserSpinBoxValueChanged(mp_ui->maxUploadsPerUserSpinBox->value());
    onMaxMBPerUserSpinBoxValueChanged(mp_ui->maxMBPerUserSpinBox->value());
    // The box for small files is not among these calls because its slot has no minimum to apply.
    onMaxResultsPerSearchValueChanged(mp_ui->maxResultsPerSearchSpinBox->value());
    // Ticked before the loop below connects them; as these slots use clicked(), filling would not
    // run them in either order.
    FillBoxes(mp_ui, BoxStep::Remaining);
    for (const CheckBoxRow& row : kCheckBoxes)
        if (row.step == BoxStep::Remaining)
            connect(mp_ui->*row.box, &QCheckBox::clicked, this, row.slot);
}

// Additions and removals share one handler, which rebuilds the whole field from the store. The
// call at the end fills the field with the extensions present now; the handler ignores its
// argument, so an empty Item will do.
void MainWindow::followExcludedExtensions() {
    Type* extensions = d["excluded_download_extension"];
    extensions->itemAdded.addHandler(
        new EventHandler<MainWindow, Item>(this, &MainWindow::onExcludedDownloadExtensionAddedOrRemoved));
    extensions->itemRemoved.addHandler(
        new EventHandler<MainWindow, Item>(this, &MainWindow::onExcludedDownloadExtensionAddedOrRemoved));
    onExcludedDownloadExtensionAddedOrRemoved(Item());
}

void MainWindow::connectRemainingOptions() {
    connect(mp_ui->optionsTabControl, &QTabWidget::currentChanged, this,
            &MainWindow::onOptionsTabSelectionChanged);
    connect(mp_ui->clearSearchHistoryButton, &QPushButton::clicked, this,
            &MainWindow::onClearSearchHistoryClicked);
}

void MainWindow::fillSaveEveryBox() {
    // The minimum comes before the value, so a stored 0 is shown as 1. The slot is connected last:
    // filling the box therefore neither restarts the save timer nor stores the raised value.
    mp_ui->saveEverySpinBox->setMinimum(1);
    mp_ui->saveEverySpinBox->setValue(GetGlobal("save_data_every").asInt());
    connect(mp_ui->saveEverySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::onSaveDataEveryValueChanged);
}

// ---- Check boxes ----

#define BRINDLEX_CHECK_BOX_SLOT(slotName)                                                                    \
    void MainWindow::slotName(bool i_checked) {                                                              \
        SetGlobal(RowOf(&MainWindow::slotName)->key, YesNo(i_checked));                                      \
    }

// Each line defines a slot that looks up its own row and stores the new state under that row's
// key. A slot that must do more than store, such as the away status one, is written out below
// instead.
BRINDLEX_CHECK_BOX_SLOT(onMaxUploadsPerUserClicked)
BRINDLEX_CHECK_BOX_SLOT(onMaxMBPerUserClicked)
BRINDLEX_CHECK_BOX_SLOT(onImmediatelyUploadSmallFilesClicked)
BRINDLEX_CHECK_BOX_SLOT(onEmptyShareWarningMessageCheckBoxClicked)
BRINDLEX_CHECK_BOX_SLOT(onDontCreateSubfoldersForSingleDownloads)
BRINDLEX_CHECK_BOX_SLOT(onDontSplitDownloads)
BRINDLEX_CHECK_BOX_SLOT(onMaxResultsPerSearchClicked)
BRINDLEX_CHECK_BOX_SLOT(onShowPrivateSearchResultsClicked)
BRINDLEX_CHECK_BOX_SLOT(onShowPrivatelySharedFilesInSharesClicked)
BRINDLEX_CHECK_BOX_SLOT(onUseDownloadFolderDialog)
BRINDLEX_CHECK_BOX_SLOT(minimizeToTrayOnCloseClicked)
BRINDLEX_CHECK_BOX_SLOT(onUseOldStyleTransfersCheckboxToggled)
BRINDLEX_CHECK_BOX_SLOT(onUseOldStyleSearchResultsCheckboxToggled)
BRINDLEX_CHECK_BOX_SLOT(onShowDownloadsAndUploadsInSameTabToggled)
BRINDLEX_CHECK_BOX_SLOT(onExpandNewSharesCheckboxToggled)
BRINDLEX_CHECK_BOX_SLOT(onOpenGroupsOnUserAddClicked)
BRINDLEX_CHECK_BOX_SLOT(onShowEventButtonsClicked)
BRINDLEX_CHECK_BOX_SLOT(onDownloadFoldersOnDoubleClickClicked)
BRINDLEX_CHECK_BOX_SLOT(onLogRoomChatCheckBoxClicked)
BRINDLEX_CHECK_BOX_SLOT(onLogPrivateChatCheckBoxClicked)
BRINDLEX_CHECK_BOX_SLOT(onUserLevelLoggingClicked)

#undef BRINDLEX_CHECK_BOX_SLOT

void MainWindow::onAcceptUserlistUploadsCheckboxToggled(bool i_checked) {
    SetGlobal(kAcceptUserListKey, YesNo(i_checked));
}

void MainWindow::onShowAwayStatusClicked(bool i_checked) {
    // The setting is stored first because resetApplicationIcon() reads it again to choose between
    // the away and online icons.
    SetGlobal(RowOf(&MainWindow::onShowAwayStatusClicked)->key, YesNo(i_checked));
    resetApplicationIcon();
}

void MainWindow::onShowDiagnosticsCheckboxToggled(bool i_checked) {
    // Stored before the form is looked for, so the choice is kept even while there is no form to
    // show.
    SetGlobal(RowOf(&MainWindow::onShowDiagnosticsCheckboxToggled)->key, YesNo(i_checked));
    QWidget* form = DiagnosticsWidget();
    if (!form)
        return;
    if (i_checked) {
        mp_ui->tabControl->addTab(form, tr("Diagnostics"));
    } else {
        // indexOf() gives -1 when the form is not in the tab control, for instance because it came
        // into being after start-up. removeTab() takes the page out without deleting the widget,
        // so a later tick can add the same form again.
        const int index = mp_ui->tabControl->indexOf(form);
        if (index >= 0)
            mp_ui->tabControl->removeTab(index);
    }
}

void MainWindow::onAutoAwayOnIdleClicked(bool i_checked) {
    AwayManager::Obj()->SetAutoAwayOnIdle(i_checked);
}

// ---- Number boxes ----

void MainWindow::keepNumberBox(QSpinBox* ip_box, const char* i_key, int i_minimum, int i_value) {
    // Raising the value relies on the box being connected to the slot that called this. With a
    // minimum of 10 and a value of 7, setValue(10) raises valueChanged(10), the slot comes back
    // here with 10 and stores it; the outer call then returns, so 7 is never stored. A value equal
    // to the minimum is stored as it is.
    if (i_value < i_minimum) {
        ip_box->setValue(i_minimum);
        return;
    }
    SetGlobal(i_key, Value(i_value));
}

void MainWindow::onMaxUploadsPerUserSpinBoxValueChanged(int i_value) {
    keepNumberBox(mp_ui->maxUploadsPerUserSpinBox, "max_queued_uploads_per_user", 10, i_value);
}

void MainWindow::onMaxMBPerUserSpinBoxValueChanged(int i_value) {
    // The minimum is 50 here, 10 for uploads per user and 1000 for search results. Each slot must
    // pass the same box it is connected to, or the correction would go to another setting.
    keepNumberBox(mp_ui->maxMBPerUserSpinBox, "max_queued_mb_per_user", 50, i_value);
}

void MainWindow::onMaxResultsPerSearchValueChanged(int i_value) {
    keepNumberBox(mp_ui->maxResultsPerSearchSpinBox, "max_results_per_search", 1000, i_value);
}

void MainWindow::onImmediatelyUploadSmallFilesKBValueChanged(int i_value) {
    // Stores whatever the box allows, as this number has no minimum of its own.
    SetGlobal("immediately_upload_small_files_kb", Value(i_value));
}

void MainWindow::onSaveDataEveryValueChanged(int i_minutes) {
    // The next save comes a whole interval after the change.
    m_saveTimer.stop();
    // For example, 15 minutes become 900000 ms. The product fits an int up to 35791 minutes, so
    // the box's maximum must stay below that.
    m_saveTimer.setInterval(i_minutes * kMillisecondsPerMinute);
    SetGlobal("save_data_every", Value(i_minutes));
    m_saveTimer.start();
}

// ---- Choices ----

void MainWindow::onChatTimestampsBoxIndexChanged(int i_index) {
    // An index of -1, which a combo box reports when nothing is selected, is stored as
    // "no_timestamps".
    SetGlobal("chat_timestamps", ChoiceValue(kChatTimestamps, i_index));
}

void MainWindow::onFirstOpenTabBoxIndexChanged(int i_index) {
    // Applies the rule of ChoiceValue() by hand, since the table holds rows and not plain strings:
    // an index outside 0 to 3 stores "users".
    const int last = static_cast<int>(std::size(kFirstTabs)) - 1;
    SetGlobal("first_open_tab", kFirstTabs[i_index >= 0 && i_index <= last ? i_index : last].value);
}

// ---- Empty-share warning ----

void MainWindow::onEmptyShareWarningEditEdited(QString i_text) {
    // A message of blanks alone counts as empty and cannot be saved; the check box, not an empty
    // text, turns the warning off.
    mp_ui->saveEmptyShareWarningMessageButton->setEnabled(!i_text.trimmed().isEmpty());
}

void MainWindow::onSaveEmptyShareWarningMessageButtonClicked() {
    // The text is stored as typed, with any blanks around it; trimming serves only to decide
    // whether the button is enabled. The button then stays disabled until the next edit.
    SetGlobal("empty_share_message", mp_ui->emptyShareWarningEdit->text());
    mp_ui->emptyShareWarningEdit->setCursorPosition(0);
    mp_ui->saveEmptyShareWarningMessageButton->setEnabled(false);
}

// ---- Excluded extensions, search history, pages ----

void MainWindow::onExcludedDownloadExtensionAddedOrRemoved(Item) {
    // Reads the complete list again instead of applying the one change, so the field cannot drift
    // from the store. Two items "nfo" and "url" are shown as "nfo url".
    QStringList values;
    for (const Item& extension : d["excluded_download_extension"]->items())
        values << extension.asString();
    mp_ui->excludedExtensionsEdit->setText(values.join(' '));
}

void MainWindow::onClearSearchHistoryClicked() {
    // The search view declares the history; before that there is none.
    if (Type* history = d.hasType("search_record"))
        history->removeAllItems();
}

void MainWindow::onOptionsTabSelectionChanged(int i_index) {
    // A tab widget reports -1 when it has no current page.
    if (i_index < 0)
        return;
    // The page is recognised by its translated title and not its position, so pages may be
    // reordered, but the title in the form and this tr() must give the same text.
    if (mp_ui->optionsTabControl->tabText(i_index) == tr("File Sharing"))
        mp_ui->sharedFoldersList->setFocus(Qt::OtherFocusReason);
}
