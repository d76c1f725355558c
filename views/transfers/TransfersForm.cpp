/*
 * Sets up the transfers page and ties its download and upload trees to the item store, the
 * transfer engine and the toolbar. Work comes in stages: the constructor builds the widgets, init
 * takes the services and subscribes the handlers, onDataLoaded shows the saved settings and only
 * then connects their controls, and onTransfersLoaded starts filling in the saved downloads. From
 * then on the limit and slot controls call the engine directly. The engine, action bar and size
 * manager may be null and are tested before use. m_sameTab and mp_splitter change together when
 * the lists move between tabs and a splitter.
 */
#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/PathNode.h"
#include "store/PathSubscription.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "transfers/TransferQueueManager.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferColumns.h"
#include "views/transfers/TransferProgressDelegate.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"
#include "widgets/TreeWidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

TransfersForm* transfersForm = nullptr;

namespace {

// Written as "one A has this many B, one B has this many A".
// The node types of one tree: a user row per user, folder rows under it, one file row per entry.
void DeclareNodeTypes(const char* i_userNode, const char* i_folderNode, const char* i_fileNode,
                      const char* i_folder, const char* i_entry) {
    for (const char* type : {i_userNode, i_folderNode, i_fileNode})
        DeclareType(type, 0, true);
    DeclareRelation(i_userNode, "user", One, One);
    DeclareRelation(i_folderNode, i_userNode, Many, One);
    DeclareRelation(i_folderNode, i_folder, Many, One);
    DeclareRelation(i_folderNode, i_fileNode, One, Many);
    DeclareRelation(i_fileNode, i_entry, One, One);
    DeclareRelation(i_fileNode, "user", Many, One);
}

// Text that is not a number converts to 0, so such a setting is shown as 0 rather than reported.
int GlobalNumber(const char* i_key) {
    return GetGlobal(i_key).asString().toInt();
}

bool GlobalYes(const char* i_key) {
    return IsGlobal(i_key, Value("yes"));
}

struct Column {
    const char* title;
    int width;
};

// The position in this table is the column index, so Progress is 4 and Place is 8. Place has to
// stay last, because the uploads tree leaves it out by taking one column fewer. The titles are
// only marked for translation here; SetUpColumns translates them when it runs.
constexpr Column kColumns[] = {{QT_TRANSLATE_NOOP("TransfersForm", "User"), 100},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Folder"), 125},
                               {QT_TRANSLATE_NOOP("TransfersForm", "File"), 125},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Status"), 100},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Progress"), 140},
                               {QT_TRANSLATE_NOOP("TransfersForm", "ETA"), 80},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Kbs"), 40},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Size"), 90},
                               {QT_TRANSLATE_NOOP("TransfersForm", "Place"), 40}};
// SetUpColumns reads the table up to the count it is given, so a table shorter than kCount would
// be read past its end.
static_assert(sizeof(kColumns) / sizeof(kColumns[0]) == TransferColumn::kCount, "one title per column");

void SetUpColumns(QTreeWidget* ip_tree, int i_count) {
    QStringList titles;
    for (int i = 0; i < i_count; ++i)
        titles << TransfersForm::tr(kColumns[i].title);
    ip_tree->setColumnCount(i_count);
    ip_tree->setHeaderLabels(titles);
    // A width can only be given to a section that exists, so this follows the setting of the
    // column count.
    for (int i = 0; i < i_count; ++i)
        ip_tree->header()->resizeSection(i, kColumns[i].width);
    // Columns stay in place unless makeHeaderSectionsMovable releases them for the old style.
    ip_tree->header()->setSectionsMovable(false);
}

} // namespace

TransfersForm::TransfersForm(QWidget* parent) : QWidget(parent), mp_ui(new Ui_TransfersForm) {
    transfersForm = this;
    mp_ui->setupUi(this);

    SetUpColumns(mp_ui->downloadsList, TransferColumn::kCount);
    // One column fewer gives indices 0 to 7, which drops Place.
    SetUpColumns(mp_ui->uploadsList, TransferColumn::kCount - 1);
    // Bars are painted, not parented; with rows of one height the view never measures a row.
    for (QTreeWidget* tree : {mp_ui->downloadsList, mp_ui->uploadsList}) {
        // Index 4 is Progress in kColumns and exists in both trees; moving that column means
        // changing this number too.
        tree->setItemDelegateForColumn(4, new TransferProgressDelegate(tree));
        tree->setUniformRowHeights(true);
    }

    connect(mp_ui->downloadsList, &QTreeWidget::itemDoubleClicked, this,
            &TransfersForm::onDownloadListItemDoubleClicked);
    connect(mp_ui->downloadsList, &TreeWidget::KeyPressed, this, &TransfersForm::onKeyPressedInDownloadList);
    connect(mp_ui->uploadsList, &TreeWidget::KeyPressed, this, &TransfersForm::onKeyPressedInUploadList);
    connect(mp_ui->downloadsList, &QWidget::customContextMenuRequested, this,
            &TransfersForm::onDownloadsContextMenuRequested);
    connect(mp_ui->uploadsList, &QWidget::customContextMenuRequested, this,
            &TransfersForm::onUploadsContextMenuRequested);

    layout()->setContentsMargins(0, 0, 0, 0);
    m_sameTab = false;
    mp_splitter = nullptr;
}

TransfersForm::~TransfersForm() {
    // The rows go with the trees: from here on no node item is taken for a row.
    m_liveRows.clear();
    // Handlers go before the widgets do, so that no store event reaches a form whose trees are
    // already gone.
    removeDataHandlers();
    // This frees only the struct of widget pointers. The widgets are children of the form and are
    // deleted later by the base class, so mp_ui must not be used after this line.
    delete mp_ui;
    // If another form has taken over the global meanwhile, its pointer is left alone.
    if (transfersForm == this)
        transfersForm = nullptr;
}

QTreeWidget* TransfersForm::downloadsTree() const {
    return mp_ui->downloadsList;
}

QTreeWidget* TransfersForm::uploadsTree() const {
    return mp_ui->uploadsList;
}

void TransfersForm::init(const TransfersServices& i_services) {
    // The whole set is kept, since setEventToolBar and setUserActionsFiller complete it later. The
    // three pointers below are shortcuts into it that later code tests for null; the form does not
    // delete what they point to.
    m_services = i_services;
    mp_manager = i_services.manager;
    mp_actionBar = i_services.actionBar;
    mp_sizeManager = i_services.sizeManager;

    declareDownloadNodeTypes();
    SubscribeToEdge("download_entry", "download_entry_status", ConnectEvent, this,
                    &TransfersForm::onDownloadEntryStatusChange);
    SubscribeToEdge("upload_entry", "upload_entry_status", ConnectEvent, this,
                    &TransfersForm::onUploadEntryStatusChange);
    if (mp_manager) {
        connect(mp_manager, &TransferQueueManager::DownloadProgressed, this,
                &TransfersForm::onDownloadProgress);
        connect(mp_manager, &TransferQueueManager::UploadProgressed, this, &TransfersForm::onUploadProgress);
    }
    {
        // New uploads are followed from here on, while the matching path for download entries is
        // subscribed only at the end of onDataLoaded.
        PathNode* added = new PathNode(&d, "upload_entry");
        new PathNode(added, "user", Joined);
        new PathNode(added, "shared_file", Joined);
        SubscribeToPath(added, this, &TransfersForm::onUploadEntryAdded);
    }
    declareUploadNodeTypes();
    m_transfersLoaded = false;
    if (mp_manager)
        connect(mp_manager, &TransferQueueManager::TransfersLoaded, this, &TransfersForm::onTransfersLoaded);
    d["download_entry"]->itemRemoved.addHandler(
        new EventHandler<TransfersForm, Item>(this, &TransfersForm::onDownloadEntryRemoved));
    d["upload_entry"]->itemRemoved.addHandler(
        new EventHandler<TransfersForm, Item>(this, &TransfersForm::onUploadEntryRemoved));
    registerToolBarActions();
    if (mp_actionBar)
        connect(mp_actionBar, &ActionSetToolBar::actionTriggered, this, &TransfersForm::onActionBarTriggered);
    SubscribeToEdge("user", "is_online", ConnectEvent, this, &TransfersForm::onUserOnline);
    SubscribeToEdge("user", "is_online", DisconnectEvent, this, &TransfersForm::onUserOffline);
    SubscribeToEdge("download_entry", "place_in_line", Joined, this, &TransfersForm::onDownloadPlaceInLine);
    if (m_services.dataSaver)
        connect(m_services.dataSaver, &DataSaver::dataLoaded, this, &TransfersForm::onDataLoaded);
    for (QTreeWidget* tree : {mp_ui->downloadsList, mp_ui->uploadsList}) {
        connect(tree, &QTreeWidget::itemExpanded, this, &TransfersForm::onItemExpanded);
        connect(tree, &QTreeWidget::itemCollapsed, this, &TransfersForm::onItemCollapsed);
    }
    mp_ui->downloadsList->setFocus(Qt::OtherFocusReason);
    if (m_services.halfMinuteTimer)
        connect(m_services.halfMinuteTimer, &QTimer::timeout, this, &TransfersForm::everyHalfMinute);
    // Noted at once, so that a removal before the queued notice runs withdraws it.
    connect(this, &TransfersForm::downloadComplete, this, &TransfersForm::noteDownloadComplete);
    // This is a second handler on the same removal event as onDownloadEntryRemoved: that one deals
    // with the entry's removal from the view, this one with a completion still waiting for its
    // notice.
    d["download_entry"]->itemRemoved.addHandler(
        new EventHandler<TransfersForm, Item>(this, &TransfersForm::onCompletedEntryRemoved));
    // Queued, so the notice runs from the event loop after the emitting code has returned, while
    // noteDownloadComplete has by then already run inside the emit. The queue holds a copy of the
    // Item, so its type must be known to Qt's meta-type system.
    connect(this, &TransfersForm::downloadComplete, this, &TransfersForm::onDownloadComplete,
            Qt::QueuedConnection);
    RegisterWidgetForTabFocus(mp_ui->downloadsList, 1);
    RegisterWidgetForTabFocus(mp_ui->uploadsList, 1);
    declareAlertType();
    updateActiveTransferCounts();
    // These starting values agree with the m_expand flags, which begin as true. onDataLoaded reads
    // the same four keys again and applies whatever they hold by then.
    for (const char* key :
         {"expand_download_users", "expand_download_folders", "expand_upload_users", "expand_upload_folders"})
        SetGlobal(key, Value("yes"));
}

void TransfersForm::declareDownloadNodeTypes() {
    DeclareNodeTypes("download_list_user_node", "download_list_folder_node", "download_list_node",
                     "remote_folder", "download_entry");
}

// Same shape as the download side, except that folder rows stand for shared_file_folder items
// instead of remote_folder ones.
void TransfersForm::declareUploadNodeTypes() {
    DeclareNodeTypes("upload_list_user_node", "upload_list_folder_node", "upload_list_node",
                     "shared_file_folder", "upload_entry");
}

void TransfersForm::declareAlertType() {
    DeclareType("complete_download_alert", 0, true);
    // An alert belongs to one entry, while a user or a folder can have several alerts at a time.
    DeclareRelation("complete_download_alert", "download_entry", One, One);
    DeclareRelation("complete_download_alert", "user", Many, One);
    DeclareRelation("complete_download_alert", "remote_folder", Many, One);
}

void TransfersForm::registerToolBarActions() {
    if (!mp_actionBar)
        return;
    // The action names are used again in onTransfersLoaded, which hides the four expand actions by
    // name, so a renamed action has to change in both places.
    ActionSetToolBar* bar = mp_actionBar;
    bar->addSetAction("downloads", "expand_download_folders", tr("Expand Folders"), ":/icons/folder_icon",
                      false);
    bar->addSetAction("downloads", "expand_download_users", tr("Expand Users"), ":/icons/users_icon", false);
    bar->addSetAction("downloads", "clear_complete_downloads", tr("Clear Complete"), ":/icons/wipe_icon",
                      false);
    bar->addSetAction("downloads", "open_download_folder", tr("Open Download Folder"), ":/icons/folder_icon",
                      false);
    bar->registerWidget(mp_ui->downloadsList, "downloads");
    // The "[on]" texts match the expand flags as they start out. They are set per widget, after
    // the tree has been registered with its action set.
    bar->setWidgetActionText(mp_ui->downloadsList, "expand_download_folders", tr("Expand Folders [on]"));
    bar->setWidgetActionText(mp_ui->downloadsList, "expand_download_users", tr("Expand Users [on]"));
    bar->addSetAction("uploads", "expand_upload_folders", tr("Expand Folders"), ":/icons/folder_icon", false);
    bar->addSetAction("uploads", "expand_upload_users", tr("Expand Users"), ":/icons/users_icon", false);
    bar->addSetAction("uploads", "clear_complete_and_aborted_uploads", tr("Clear Complete and Aborted"),
                      ":/icons/wipe_icon", false);
    bar->addSetAction("uploads", "finish_uploads_and_quit", tr("Finish Uploads and Quit [off]"),
                      ":/icons/shutdown_icon", false);
    bar->registerWidget(mp_ui->uploadsList, "uploads");
    bar->setWidgetActionText(mp_ui->uploadsList, "expand_upload_folders", tr("Expand Folders [on]"));
    bar->setWidgetActionText(mp_ui->uploadsList, "expand_upload_users", tr("Expand Users [on]"));
}

void TransfersForm::onDataLoaded() {
    // With its slot already connected, this call would go through updateLimit and tick the limit
    // box for a value other than 0. A saved limit of 50 that is switched off would then come back
    // switched on.
    mp_ui->uploadLimitSpinBox->setValue(GlobalNumber("upload_speed_limit"));
    mp_ui->uploadSlotsSpinBox->setValue(GlobalNumber("upload_slots"));
    // A box is only ticked here, never cleared: a setting other than "yes" leaves it as setupUi
    // made it.
    if (GlobalYes("upload_speed_limit_enabled"))
        mp_ui->uploadLimitCheckBox->setChecked(true);
    mp_ui->downloadLimitSpinBox->setValue(GlobalNumber("download_speed_limit"));
    if (GlobalYes("download_speed_limit_enabled"))
        mp_ui->downloadLimitCheckBox->setChecked(true);
    if (GlobalYes("clear_complete_downloads"))
        mp_ui->clearDownloadsCheckBox->setChecked(true);
    if (GlobalYes("clear_complete_aborted_uploads"))
        mp_ui->clearUploadsCheckBox->setChecked(true);

    // Connected only now, so that showing the stored values calls no setter of the engine.
    connect(mp_ui->uploadLimitSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransfersForm::onUploadSpeedLimitSpinValueChanged);
    connect(mp_ui->uploadLimitCheckBox, &QCheckBox::stateChanged, this,
            &TransfersForm::onUploadSpeedLimitCheckStateChanged);
    connect(mp_ui->downloadLimitSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransfersForm::onDownloadSpeedLimitSpinValueChanged);
    connect(mp_ui->downloadLimitCheckBox, &QCheckBox::stateChanged, this,
            &TransfersForm::onDownloadSpeedLimitCheckStateChanged);
    connect(mp_ui->clearDownloadsCheckBox, &QCheckBox::stateChanged, this,
            &TransfersForm::onClearDownloadsCheckStateChanged);
    connect(mp_ui->clearUploadsCheckBox, &QCheckBox::stateChanged, this,
            &TransfersForm::onClearUploadsCheckStateChanged);
    connect(mp_ui->uploadSlotsSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransfersForm::onUploadSlotsSpinValueChanged);

    const QString sameTab = "show_downloads_and_uploads_in_same_tab";
    GetGlobal(sameTab);
    // The saved choice is applied directly, and the subscription below follows later changes.
    // Hearing the same value twice is harmless, because the slot acts only when the setting
    // differs from m_sameTab.
    onShowDownloadsAndUploadsInSameTabToggled(GlobalSettingItem(sameTab));
    SubscribeToPath(FollowGlobal(sameTab), this, &TransfersForm::onShowDownloadsAndUploadsInSameTabToggled);

    setExpandDownloadUsers(GlobalYes("expand_download_users"));
    setExpandDownloadFolders(GlobalYes("expand_download_folders"));
    setExpandUploadUsers(GlobalYes("expand_upload_users"));
    setExpandUploadFolders(GlobalYes("expand_upload_folders"));

    // Subscribed last, so that the layout and the expand flags already follow the loaded settings
    // when onDownloadEntryAdded first runs. The path also names the user, file name, file size and
    // folder of the entry.
    PathNode* added = new PathNode(&d, "download_entry");
    for (const char* child : {"user", "file_name", "file_size", "remote_folder"})
        new PathNode(added, child, Joined);
    SubscribeToPath(added, this, &TransfersForm::onDownloadEntryAdded);
}

void TransfersForm::onShowDownloadsAndUploadsInSameTabToggled(Item i_setting) {
    // Any value other than "yes" means separate tabs. Testing m_sameTab as well keeps a repeated
    // "yes" from building a second splitter, and a repeated "no" from taking down one that does
    // not exist.
    const bool yes = i_setting.hasItem("global_value").asString() == "yes";
    if (yes && !m_sameTab)
        moveListsIntoSplitter();
    else if (!yes && m_sameTab)
        moveListsIntoTabs();
}

void TransfersForm::moveListsIntoSplitter() {
    // Created without a parent; adding it to the form's layout below makes it a child of the form.
    mp_splitter = new QSplitter(Qt::Vertical);
    // Adding a list to the splitter takes it out of its tab page, since a widget has one parent at
    // a time.
    mp_splitter->addWidget(mp_ui->downloadsWidget);
    mp_splitter->addWidget(mp_ui->uploadsWidget);
    // Only the ratio matters: the splitter shares its real height in these proportions, so 10 and
    // 10 give each list half.
    mp_splitter->setSizes({10, 10});
    if (mp_sizeManager)
        mp_sizeManager->RegisterSplitter("transfers_splitter", mp_splitter, {10, 10});
    // Leaving the layout neither hides nor deletes the tab control, so it is hidden as well. It
    // stays a child of the form, with its empty pages ready for moveListsIntoTabs.
    layout()->removeWidget(mp_ui->transfersTabControl);
    mp_ui->transfersTabControl->hide();
    layout()->addWidget(mp_splitter);
    m_sameTab = true;
}

void TransfersForm::moveListsIntoTabs() {
    layout()->removeWidget(mp_splitter);
    layout()->addWidget(mp_ui->transfersTabControl);
    // The lists must return to their tab pages before the splitter is deleted. As its children
    // they would otherwise be destroyed with it, and mp_ui would point at dead widgets.
    mp_ui->downloadsTabLayout->addWidget(mp_ui->downloadsWidget);
    mp_ui->uploadsTabLayout->addWidget(mp_ui->uploadsWidget);
    mp_ui->transfersTabControl->show();
    // Out of sight at once; the object itself goes when control is back in the event loop.
    mp_splitter->hide();
    mp_splitter->deleteLater();
    mp_splitter = nullptr;
    m_sameTab = false;
}

void TransfersForm::onTransfersLoaded() {
    m_transfersLoaded = true;
    // Read before the fill starts, because it decides whether the page shows flat lists or trees
    // grouped by user and folder.
    m_oldStyle = GlobalYes("use_old_style_transfers");

    const QList<Item> sorted = g("download_entry").sortNumericBy("download_order", true);
    // The fill gets its own vector of the sorted entries, since it works through them over several
    // turns of the event loop, during which the store can change.
    fillDownloadRows(std::vector<Item>(sorted.begin(), sorted.end()));

    // Flat lists have no user or folder rows to expand, so the expand actions are hidden on both
    // trees.
    if (m_oldStyle) {
        if (mp_actionBar) {
            mp_actionBar->setWidgetActionHidden(mp_ui->downloadsList, "expand_download_folders", true);
            mp_actionBar->setWidgetActionHidden(mp_ui->downloadsList, "expand_download_users", true);
            mp_actionBar->setWidgetActionHidden(mp_ui->uploadsList, "expand_upload_folders", true);
            mp_actionBar->setWidgetActionHidden(mp_ui->uploadsList, "expand_upload_users", true);
        }
        makeHeaderSectionsMovable(mp_ui->downloadsList);
        makeHeaderSectionsMovable(mp_ui->uploadsList);
    }
    if (mp_sizeManager) {
        mp_sizeManager->RegisterTreeWidget("download_list", mp_ui->downloadsList);
        mp_sizeManager->RegisterTreeWidget("upload_list", mp_ui->uploadsList);
    }
}

void TransfersForm::makeHeaderSectionsMovable(QTreeWidget* ip_tree) {
    // The header itself allows its first section to move; it never has to change hands for that.
    ip_tree->header()->setFirstSectionMovable(true);
    ip_tree->header()->setSectionsMovable(true);
    // Without nested rows there is nothing to open, so the space for branch marks at the top level
    // is given up.
    ip_tree->setRootIsDecorated(false);
}

// The partly checked state means neither on nor off, so it is not passed to the engine; the other
// two map to true and false. The download slot below works the same way.
void TransfersForm::onUploadSpeedLimitCheckStateChanged(int i_state) {
    if (i_state == Qt::PartiallyChecked || !mp_manager)
        return;
    mp_manager->enableUploadSpeedLimit(i_state == Qt::Checked);
}

void TransfersForm::onDownloadSpeedLimitCheckStateChanged(int i_state) {
    if (i_state == Qt::PartiallyChecked || !mp_manager)
        return;
    mp_manager->enableDownloadSpeedLimit(i_state == Qt::Checked);
}

void TransfersForm::onUploadSpeedLimitSpinValueChanged(int i_value) {
    updateLimit(true, i_value);
}

void TransfersForm::onDownloadSpeedLimitSpinValueChanged(int i_value) {
    updateLimit(false, i_value);
}

// Keeps the limit box in step with the number: 0 clears it, anything else ticks it. Going from 0
// to 50 ticks the box, whose slot enables the limit, and then sends 50. Going from 50 to 60 finds
// it ticked, so no slot runs and only 60 is sent. The link is one-way: clicking the box leaves the
// number as it is.
void TransfersForm::updateLimit(bool i_upload, int i_value) {
    // A change of the box runs its own slot first, so enabling comes before the new limit.
    (i_upload ? mp_ui->uploadLimitCheckBox : mp_ui->downloadLimitCheckBox)->setChecked(i_value != 0);
    // The box has been updated by now even when there is no engine; only the call is left out.
    if (!mp_manager)
        return;
    if (i_upload)
        mp_manager->setUploadSpeedLimit(i_value);
    else
        mp_manager->setDownloadSpeedLimit(i_value);
}

void TransfersForm::onUploadSlotsSpinValueChanged(int i_value) {
    if (mp_manager)
        mp_manager->setUploadSlots(i_value);
}

// Writes the numbers of active transfers into the title of the tab that holds this form. It needs
// both a surrounding tab widget and the engine, and does nothing if either is missing.
void TransfersForm::updateActiveTransferCounts() {
    int index = -1;
    QTabWidget* tabs = GetWidgetTabWidget(this, index);
    // Outside any tab there is no title to keep.
    if (!tabs || !mp_manager)
        return;
    const int uploads = mp_manager->activeUploadCount();
    const int downloads = mp_manager->activeDownloadCount();
    // Downloads come first: 3 active downloads and 2 active uploads give "Transfers [3/2]". The
    // title is built anew rather than added to the old one, so counts never pile up in it.
    const QString title = tr("Transfers") + QString(" [%1/%2]").arg(downloads).arg(uploads);
    // Most status changes leave the counts as they are; setting a title lays the tab bar out again.
    if (tabs->tabText(index) != title)
        tabs->setTabText(index, title);
}
