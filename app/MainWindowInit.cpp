/*
 * Brings the application up inside the main window: init creates the server, the services and the
 * views, connects them, loads the client data, applies it to the pages and then decides whether to
 * connect. Control runs straight down, and later steps rely on global pointers such as
 * transferQueueManager being set by the time they are read. The settings store is the shared
 * state: defaults and some of its followers go in before the load, and most page contents are
 * filled after it. Loading, the first start and the action sets have methods of their own, called
 * from init.
 */
#include "app/MainWindow.h"

#include "app/AwayManager.h"
#include "app/SupportBrindlexPopupManager.h"
#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "platform/Dialogs.h"
#include "platform/KeychainSecretStore.h"
#include "platform/Tray.h"
#include "server/Server.h"
#include "server/UpdateChecker.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/ExtendedAsciiTranslator.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/TimerManager.h"
#include "transfers/TransferQueueManager.h"
#include "ui_MainWindow.h"
#include "views/chat/FilterWordsDialog.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/LoginAsDialog.h"
#include "views/search/SearchForm.h"
#include "views/search/WishListSearcher.h"
#include "views/shares/AddSharedFolderDialog.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/transfers/TransfersForm.h"
#include "views/users/UserNoteDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char kDataCategory[] = "Configuration Data";

} // namespace

// The order of the steps is part of how this works: whatever a step reads, be it a widget, a
// global pointer or a stored value, has to be put there by something that ran earlier. A new
// service belongs above the first form that receives it, and a control that shows a stored value
// belongs below loadClientData.
void MainWindow::init() {
    // Title and server connection
    const qint64 version = g_currentVersion;
    // One integer holds the three parts of the version: 20304, for example, gives 20304 / 10000 =
    // 2, then 304 / 100 = 3, then 20304 % 100 = 4, shown as 2.3.4. onUsernameChanged later
    // replaces this title with one that names the user.
    setWindowTitle(
        QString("BrindlexQt %1.%2.%3").arg(version / 10000).arg((version % 10000) / 100).arg(version % 100));
    mp_server = new Server;
    mp_server->CreateData();
    // Qt has to know Item as a metatype before a queued signal can carry one as an argument.
    qRegisterMetaType<Item>("Item");
    connect(mp_server, &Server::Connected, this, &MainWindow::onConnected);
    connect(mp_server, &Server::Connecting, this, &MainWindow::onConnecting);
    connect(mp_server, &Server::Disconnected, this, &MainWindow::onDisconnected);

    // Action sets
    actionBar->setShellWindow(this);
    actionBar->init(AwayManager::Obj());
    addActionSets();
    connect(actionBar, &ActionSetToolBar::actionTriggered, this, &MainWindow::onToolBarActionTriggered);

    // Services and their item types
    new PeerMessenger;
    // Has to follow the creation of PeerMessenger: the method reads the peerMessenger pointer and
    // connects nothing while it is null, so a listening failure would go untold.
    connectListeningFailure();
    declareUserNoteType();
    new DelayedInvoker;
    new DNetManager;
    new SharedFoldersManager(this);
    setUpTray();
    declareUserChatWidgetType();
    connect(mp_server, &Server::PrivateChat, this, &MainWindow::onPrivateChat);
    connect(mp_server, &Server::PrivateChatUnreadable, this, &MainWindow::onPrivateChatUnreadable);
    subscribeSharedFolders();
    new SizeManager;
    // The log sink from here on: entries logged before it exist are dropped.
    DiagnosticsForm* diagnostics = new DiagnosticsForm(nullptr);
    diagnostics->init(actionBar, dataSaver);
    diagnostics->RegisterLoggableItemType("user");
    new TransferQueueManager;
    // A changed download list is saved a few seconds later, not only at the next regular save.
    connect(transferQueueManager, &TransferQueueManager::DownloadsSaveDue, this, &MainWindow::saveData);
    {
        // The bundle copies the pointers as they are at this moment, so the size manager and the
        // transfer queue manager both have to be created above.
        TransfersServices services;
        services.manager = transferQueueManager;
        services.actionBar = actionBar;
        services.sizeManager = sizeManager;
        services.dataSaver = dataSaver;
        services.halfMinuteTimer = &TimerManager::Obj()->m_halfMinuteTimer;
        services.server = mp_server;
        SearchForm* search = mp_ui->searchForm;
        // Lets the transfers form open a search tab without knowing the search form. The form
        // pointer is captured by value because the callback outlives this block and its local
        // variable.
        services.openSearchResults = [search](unsigned i_ticket, const QString& i_text) {
            search->createSearchForm(i_ticket, i_text, SearchType::All);
        };
        mp_ui->transfersForm->init(services);
    }
    initSharesForm();
    {
        SearchServices services;
        services.server = mp_server;
        services.shares = sharedFoldersManager;
        services.transfers = transferQueueManager;
        services.messenger = peerMessenger;
        services.invoker = delayedInvoker;
        services.actionBar = actionBar;
        services.sizeManager = sizeManager;
        SharesForm* shares = mp_ui->sharesForm;
        services.browseFolder = [shares](const QString& i_user, const std::string& i_folder) {
            // A null tab ends the request with no folder browsed. The folder name stays a
            // std::string all the way, with no conversion to QString here.
            if (ShareForm* tab = shares->OpenShareBrowse(i_user))
                tab->BrowseToFolderBytes(i_folder);
        };
        mp_ui->searchForm->init(services);
    }
    new WishListSearcher(mp_server, this);
    setContextMenuPolicy(Qt::NoContextMenu);
    // One event tool bar serves the search, transfers and shares forms. It also has to exist
    // before initChatsPage, which passes eventToolBar on to the chats form.
    EventToolBar* events = new EventToolBar;
    events->setShellWindow(this);
    mp_ui->searchForm->setEventToolBar(events);
    mp_ui->transfersForm->setEventToolBar(events);
    mp_ui->sharesForm->setEventToolBar(events);
    // The break starts a new row, so the event tool bar does not share one with the bars already
    // at the top.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, events);
    // Followed before loadClientData runs, so that a username set during the load already reaches
    // the name field and the title through onUsernameChanged.
    d.addPathEventHandler(FollowGlobal("username"),
                          new EventHandler<MainWindow, Item>(this, &MainWindow::onUsernameChanged));
    connect(mp_server, &Server::ConnectionFailed, this, &MainWindow::onConnectionFailed);
    connect(mp_server, &Server::LoggedInElsewhere, this, &MainWindow::onLoggedInElsewhere);
    connectPasswordChanged();

    // Defaults
    writeFirstDefaults();
    // The defaults are written before loadClientData, so that loaded values can replace them.
    // Written after it, they could overwrite what the user had stored.
    writeColorSettings();
    connect(mp_ui->defaultColorsButton, &QPushButton::clicked, this, &MainWindow::resetColorSettings);
    writeFontAndRemainingDefaults();
    connectChatLogAndEmptyShareBoxes();
    followObfuscatedPort();
    connectLimitControls();

    // Lists and the remaining declarers
    new ExtendedAsciiTranslator;
    fillCodePageBox();
    // Connected only once the box is filled: adding the first entry to an empty combo box selects
    // it and emits currentIndexChanged, which would reach onCodePageSelected as if the user had
    // chosen it.
    connect(mp_ui->codePageBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onCodePageSelected);
    initUserList();
    fillServerPortBox();
    declareFilterWordType();
    initChatsPage();
    initUserMenu();
    connect(dataSaver, &DataSaver::noData, this, &MainWindow::onNoData);

    // Loading the client data
    mp_secretStore.reset(new KeychainSecretStore);
    // The saver gets a plain pointer while mp_secretStore keeps the ownership, so the secret store
    // must outlive the saver's use of it. It is handed over here to be in place during the load.
    dataSaver->setSecretStore(mp_secretStore.get());
    loadClientData();
    // Followed only after the load, unlike the username, so that a password set while loading is
    // not taken for a newly entered one and sent to the keyring again.
    followEnteredPassword();

    // Applying the loaded state
    showStoredDiagnosticsTab();
    initRoomsPage();
    selectStoredCodePage();
    applyColorsAndFont();
    writeDataVersion();
    showDownloadFolder();
    fillFirstOptionsGroup();
    connect(mp_ui->selectColorsButton, &QPushButton::clicked, this, &MainWindow::onSelectColors);
    fillPortMappingBoxes();
    showListeningPortAndFollowNewOne();
    selectStoredChoices();
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &MainWindow::everyHalfMinute);
    connect(&TimerManager::Obj()->m_fiveMinuteTimer, &QTimer::timeout, this, &MainWindow::everyFiveMinutes);
    connect(mp_tray, &Tray::activated, this, &MainWindow::onTrayIconActivated);
    UserNoteDialog::init();
    activateWindow();
    sharedFoldersManager->init();
    connect(sharedFoldersManager, &SharedFoldersManager::sharedFilesRescanned, this,
            &MainWindow::onSharedFilesRescanned);
    connect(sharedFoldersManager, &SharedFoldersManager::folderScanningStarted, this,
            &MainWindow::onSharedFolderScanningStarted);
    registerFocusWidgets();
    declareChatLogFormType();
    addChatActionSets();
    fillChatLogEmptyShareAndUserListControls();
    mp_updateChecker->init();
    connect(mp_updateChecker.get(), &UpdateChecker::NewVersion, this, &MainWindow::onNewVersion);
    fillLimitsAndRemainingBoxes();
    fillProfileControls();
    mp_ui->sharedFoldersList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mp_ui->sharedFoldersList, &QWidget::customContextMenuRequested, this,
            &MainWindow::onSharedFoldersListContextMenuRequested);
    connect(mp_server, &Server::AdminMessage, this, &MainWindow::onAdminMessage);
    followExcludedExtensions();
    connect(mp_ui->editExcludedExtensionsButton, &QPushButton::clicked, this,
            &MainWindow::onEditExcludedDownloadExtensionsClicked);
    fillSoundFieldsAndConnectProfile();
    connectRemainingOptions();
    connectCheckPortsButton();
    connectClientDataButtons();
    connectServerPortBox();
    subscribeColorSettings();
    showStoredServerPort();
    new FilterWordsDialog(this);
    connect(mp_ui->chatFilterWordsButton, &QPushButton::clicked, this,
            &MainWindow::onChatFilterWordsButtonClicked);
    fillStylesBox();

    // Login decision
    if (GetGlobal("username").isNull())
        runFirstStart();
    else if (GetGlobal("password").asString().isEmpty())
        askForMissingPassword();
    // The store is read afresh because the dialogs above may have changed it. A null username led
    // to the first start, and a name with an empty password led to the password prompt. If either
    // value is still missing afterwards, Connect is not called here and start-up goes on without
    // it.
    if (!GetGlobal("username").isNull() && !GetGlobal("password").asString().isEmpty())
        mp_server->Connect();
    openMessageList();
    m_initialized = true;

    // Last steps
    fillLanguageBox();
    new SupportBrindlexPopupManager(this);
    startSaveTimer();
    fillSaveEveryBox();
    sizeManager->RegisterResizableWindow("main_window", &m_sizeProxy);
    mp_ui->minimizeToTrayOnCloseCheckBox->hide();
}

// The set name is what ties an action to a widget: the actions are added under a name such as
// "shared_folders", and registerWidget then links a tab to that same name. Both spellings have to
// agree, and the action names are the keys to keep in step with whatever handles actionTriggered.
void MainWindow::addActionSets() {
    actionBar->addSetAction("shared_folders", "set_download_folder", tr("Set Download Folder"),
                            ":/icons/browse_icon", false);
    actionBar->addSetAction("shared_folders", "share_folder", tr("Share Folder"), ":/icons/browse_icon",
                            false);
    actionBar->addSetAction("shared_folders", "rescan_shares", tr("Rescan Shares"), ":/icons/browse_icon",
                            false);
    actionBar->registerWidget(mp_ui->fileSharingOptionsTab, "shared_folders");
    actionBar->addSetAction("login_options", "connect_disconnect", tr("Connect"), ":icons/online_icon",
                            false);
    actionBar->addSetAction("login_options", "login_as", tr("Login As"), ":icons/online_icon", false);
    actionBar->addSetAction("login_options", "set_listening_port", tr("Change Listening Port"),
                            ":icons/online_icon", false);
    actionBar->addSetAction("login_options", "change_password", tr("Change Password"), ":icons/online_icon",
                            false);
    actionBar->registerWidget(mp_ui->loginOptionsTab, "login_options");
    // Shown only by the views that register the set: until one exists, nothing offers them.
    actionBar->addSetAction("user", "message_user", tr("Message User"), ":/icons/chat_icon", true);
    actionBar->addSetAction("user", "browse_user", tr("Browse User's Files"), ":/icons/browse_icon", true);
    actionBar->addSetAction("user", "add_user", tr("Add User"), ":/icons/add_user_icon", true);
}

// Only adds the actions; no widget is registered for these sets here, so that is left to the views
// that use them.
void MainWindow::addChatActionSets() {
    actionBar->addSetAction("chat_log", "clear_chat_log", tr("Clear Log"), ":/icons/empty_note_icon", false);
    actionBar->addSetAction("chat_log", "open_log_folder", tr("Open Log Folder"), ":/icons/browse_icon",
                            false);
    actionBar->addSetAction("user_chat", "user_chat_log", tr("Chat Log"), ":/icons/note_icon", false);
    actionBar->addSetAction("user_chat_list", "remove_all_chats", tr("Clear Message List"),
                            ":/icons/delete_icon", false);
}

void MainWindow::registerFocusWidgets() {
    RegisterWidgetForTabFocus(mp_ui->usernameEdit, 1);
    RegisterWidgetForTabFocus(mp_ui->sharedFoldersList, 1);
}

// A pending import comes first, and when it succeeds the folder is not read at all. Otherwise the
// data comes from .BrindlexQt in the home folder. A DataLoadFailure is caught and told to the
// user, then the method returns normally, so init goes on with what the store holds. Other
// exception types pass through to the caller.
void MainWindow::loadClientData() {
    if (importConfigurationData())
        return;
    const QString folder = QDir::homePath() + "/.BrindlexQt";
    Log(kDataCategory, 1, QString("Loading configuration data from %1").arg(folder), Item());
    try {
        dataSaver->load(folder);
        Log(kDataCategory, 1, "Data loaded successfully.", Item());
    } catch (const DataLoadFailure& failure) {
        Log(kDataCategory, 1, "Failure to load configuration data.", Item());
        // The unreadable files are kept aside, never overwritten; the user learns where.
        QString text = tr("Your client configuration data could not be loaded. Starting from scratch...");
        if (!failure.keptIn().isEmpty())
            text +=
                "\n\n" +
                tr("The unreadable files were kept in %1").arg(QDir::toNativeSeparators(failure.keptIn()));
        // With an empty keptIn the text is the first paragraph alone; otherwise a second one names
        // the folder, written with the platform's own separators.
        Dialogs::Obj()->information(this, tr("Error loading configuration data"), text);
    }
}

// Runs from init when no username is stored. The login dialog is finished before the sharing
// question appears, and its result is not checked: init looks in the store afterwards to see
// whether a name and a password are there.
void MainWindow::runFirstStart() {
    {
        // The inner braces destroy this dialog before the next one is shown.
        LoginAsDialog login(true, nullptr);
        Dialogs::Obj()->exec(&login);
    }
    // Yes is the preselected button, and only that answer opens the folder dialog.
    const QMessageBox::StandardButton share = Dialogs::Obj()->question(
        nullptr, tr("Share a folder?"),
        tr("Many Brindlex users require that you share something before downloading from "
           "them. Would you like to share a folder now?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Not waited for: the notice below shows while it is open.
    if (share == QMessageBox::Yes)
        (new AddSharedFolderDialog(Item(), sharedFoldersManager, this))->show();
    // Shown after either answer, since it also tells those who declined where to share later.
    Dialogs::Obj()->information(
        nullptr, tr("In the future"),
        tr("You can always share additional folders by clicking the Share Folder button "
           "when viewing the Options->File Sharing tab."));
}
