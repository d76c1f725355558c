#include "app/MainWindow.h"

#include "app/AwayManager.h"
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
#include "transfers/TransferQueueManager.h"
#include "ui_MainWindow.h"
#include "views/diagnostics/LoginAsDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"

#include <QAction>
#include <QDir>
#include <QFont>
#include <QMenu>
#include <QMessageBox>

namespace {

const char kDataCategory[] = "Configuration Data";
// Font weight of the tray menu's title entry.
constexpr int kTitleWeight = 75;

} // namespace

void MainWindow::init() {
    // Title and server connection
    const qint64 version = g_currentVersion;
    setWindowTitle(
        QString("BrindlexQt %1.%2.%3").arg(version / 10000).arg((version % 10000) / 100).arg(version % 100));
    mp_server = new Server;
    mp_server->CreateData();
    qRegisterMetaType<Item>("Item");

    // Action sets
    actionBar->setShellWindow(this);
    actionBar->init(AwayManager::Obj());
    addActionSets();
    connect(actionBar, &ActionSetToolBar::actionTriggered, this, &MainWindow::onToolBarActionTriggered);

    // Services and their item types
    new PeerMessenger;
    declareUserNoteType();
    new DelayedInvoker;
    new DNetManager;
    new SharedFoldersManager(this);
    setUpTray();
    declareUserChatWidgetType();
    new SizeManager;
    new TransferQueueManager;
    setContextMenuPolicy(Qt::NoContextMenu);
    EventToolBar* events = new EventToolBar;
    events->setShellWindow(this);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, events);
    d.addPathEventHandler(FollowGlobal("username"),
                          new EventHandler<MainWindow, Item>(this, &MainWindow::onUsernameChanged));
    connect(mp_server, &Server::LoggedInElsewhere, this, &MainWindow::onLoggedInElsewhere);

    // Defaults
    writeFirstDefaults();
    writeColorSettings();
    writeFontAndRemainingDefaults();

    // Lists and the remaining declarers
    new ExtendedAsciiTranslator;
    fillCodePageBox();
    fillServerPortBox();
    declareFilterWordType();
    connect(dataSaver, &DataSaver::noData, this, &MainWindow::onNoData);

    // Loading the client data
    mp_secretStore.reset(new KeychainSecretStore);
    dataSaver->setSecretStore(mp_secretStore.get());
    loadClientData();

    // Applying the loaded state
    applyColorsAndFont();
    writeDataVersion();
    connect(mp_tray, &Tray::activated, this, &MainWindow::onTrayIconActivated);
    activateWindow();
    sharedFoldersManager->init();
    declareChatLogFormType();
    mp_updateChecker->init();

    // Login decision
    if (GetGlobal("username").isNull())
        runFirstStart();
    if (!GetGlobal("username").isNull())
        mp_server->Connect();
    m_initialized = true;

    // Last steps
    startSaveTimer();
    mp_ui->saveEverySpinBox->setMinimum(1);
    mp_ui->saveEverySpinBox->setValue(GetGlobal("save_data_every").asInt());
    sizeManager->RegisterResizableWindow("main_window", &m_sizeProxy);
    mp_ui->minimizeToTrayOnCloseCheckBox->hide();
}

void MainWindow::addActionSets() {
    // The other keys of these sets come with the dialogs they open.
    actionBar->addSetAction("shared_folders", "set_download_folder", tr("Set Download Folder"),
                            ":/icons/browse_icon", false);
    actionBar->addSetAction("shared_folders", "rescan_shares", tr("Rescan Shares"), ":/icons/browse_icon",
                            false);
    actionBar->registerWidget(mp_ui->fileSharingOptionsTab, "shared_folders");
    actionBar->addSetAction("login_options", "connect_disconnect", tr("Connect"), ":/icons/online_icon",
                            false);
    actionBar->addSetAction("login_options", "login_as", tr("Login As"), ":/icons/online_icon", false);
    actionBar->registerWidget(mp_ui->loginOptionsTab, "login_options");
}

void MainWindow::setUpTray() {
    mp_tray->setIcon(QIcon(":/icons/offline_icon"));
    QMenu* menu = new QMenu(this);
    // The entry keeps the title of this moment.
    QAction* title = menu->addAction(windowTitle());
    QFont font = title->font();
    font.setWeight(kTitleWeight);
    title->setFont(font);
    connect(title, &QAction::triggered, this, &MainWindow::onTrayMenuTitleClicked);
    menu->addSeparator();
    QAction* quit = menu->addAction("Quit");
    connect(quit, &QAction::triggered, this, &MainWindow::onQuit);
    mp_tray->setContextMenu(menu);
    mp_tray->show();
}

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
        Dialogs::Obj()->information(this, tr("Error loading configuration data"), text);
    }
}

void MainWindow::runFirstStart() {
    {
        LoginAsDialog login(true, nullptr);
        Dialogs::Obj()->exec(&login);
    }
    Dialogs::Obj()->question(
        nullptr, tr("Share a folder?"),
        tr("Many Brindlex users require that you share something before downloading from "
           "them. Would you like to share a folder now?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // The shared-folder dialog that a Yes opens comes with the shared-folder panel.
    Dialogs::Obj()->information(
        nullptr, tr("In the future"),
        tr("You can always share additional folders by clicking the Share Folder button "
           "when viewing the Options->File Sharing tab."));
}
