/*
 * Builds the bare window, takes the whole client down again and dispatches the toolbar's actions.
 * The constructor sets up only the form, the tray and the icon; the services come later, in
 * init(). The destructor depends on its order: the last save is requested and finished while the
 * store and services are whole, then the connection, the services and the data saver go. Toolbar
 * actions arrive as strings, and one that matches no branch does nothing.
 */
#include "app/MainWindow.h"

#include "app/ServiceShutdown.h"
#include "platform/Dialogs.h"
#include "platform/KeychainSecretStore.h"
#include "platform/SystemTray.h"
#include "server/Server.h"
#include "server/UpdateChecker.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TimerManager.h"
#include "ui_MainWindow.h"
#include "views/diagnostics/ChangeListeningPortDialog.h"
#include "views/diagnostics/ChangePasswordDialog.h"
#include "views/diagnostics/LoginAsDialog.h"
#include "views/shares/AddSharedFolderDialog.h"
#include "widgets/SizeManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QMoveEvent>
#include <QResizeEvent>

MainWindow* mainWindow = nullptr;

namespace {

constexpr int kSharedFolderColumnWidth = 400;

} // namespace

MainWindow::MainWindow(QWidget* parent, Tray* ip_tray)
    : QMainWindow(parent), mp_ui(new Ui::MainWindow), m_sizeProxy(this), mp_tray(ip_tray),
      mp_updateChecker(new UpdateChecker) {
    if (!mp_tray) {
        mp_ownTray.reset(new SystemTray);
        mp_tray = mp_ownTray.get();
    }
    mainWindow = this;
    mp_ui->setupUi(this);
    m_initialized = false;
    // Comes after the tray is chosen and the form is built, since it sets the tray's icon as well
    // as the window's.
    setApplicationIcon(":/icons/offline_icon");
    mp_ui->sharedFoldersList->setColumnWidth(0, kSharedFolderColumnWidth);
    mp_ui->sharedFoldersList->setHeaderLabels({tr("Shared folder"), tr("Accessible to")});
    g_currentVersion = ApplicationData::kBuildVersion;
}

MainWindow::~MainWindow() {
    // A reset asked for in the options panel happens once, and the save below already leaves the
    // geometry and the request out.
    if (IsGlobal("reset_size_settings", "yes")) {
        if (sizeManager)
            sizeManager->ClearSizeSettings();
        GlobalSettingItem("reset_size_settings").remove();
    }
    saveData();
    // The save in flight and the one just asked for are written before anything goes.
    if (dataSaver)
        dataSaver->finishSaves();
    // From here on SaveClientData returns at once, so nothing torn down below can start a save of
    // a half-dismantled client. Set before the save above, the flag would have suppressed that one
    // too.
    g_showIsOver = true;
    if (gp_server)
        gp_server->Disconnect();
    DeleteServices();
    mp_server = nullptr;
    // Goes only after finishSaves() has written the pending data, and before mp_secretStore is
    // reset below, because the data saver uses that store for the account password.
    delete dataSaver;
    delete TimerManager::obj;
    // Frees only the struct of widget pointers; the widgets are children of the window and go with
    // its base class.
    delete mp_ui;
    mp_ui = nullptr;
    delete sizeManager;
    mp_secretStore.reset();
    if (mainWindow == this)
        mainWindow = nullptr;
}

// ---- ShellWindow ----

bool MainWindow::isMainWindowActive() const {
    return isActiveWindow();
}

// ---- Toolbar dispatch ----

void MainWindow::onToolBarActionTriggered(QWidget*, QString i_action) {
    if (i_action == "share_folder") {
        (new AddSharedFolderDialog(Item(), sharedFoldersManager, this))->show();
    } else if (i_action == "set_download_folder") {
        QString folder = Dialogs::Obj()->existingDirectory(this, tr("Set Download Folder"), QString());
        folder = QDir::fromNativeSeparators(folder);
        // An empty name means no folder was chosen, and the stored one stays.
        if (folder.isEmpty())
            return;
        SetGlobal("download_folder", folder);
        mp_ui->downloadFolderEdit->setText(folder);
    } else if (i_action == "rescan_shares") {
        if (sharedFoldersManager)
            sharedFoldersManager->rescanShares();
    } else if (i_action == "login_as") {
        // The user name can change only while disconnected, so a connected client gets the
        // explanation instead of the login dialog.
        if (gp_server && gp_server->isConnected()) {
            Dialogs::Obj()->information(
                this, tr("Cannot change username while online"),
                tr("You must be disconnected from the Brindlex server to change your username."));
            return;
        }
        // Lives on the stack because exec() returns only when the dialog is finished, unlike the
        // shared-folder dialog above, which is shown without waiting and so must be made with new.
        LoginAsDialog dialog(false, this);
        Dialogs::Obj()->exec(&dialog);
    } else if (i_action == "set_listening_port") {
        ChangeListeningPortDialog dialog(this);
        Dialogs::Obj()->exec(&dialog);
    } else if (i_action == "connect_disconnect") {
        if (!mp_server)
            return;
        // The state at the moment of the click decides the direction. While disconnected, a stored
        // user name with an empty password opens the login dialog; only with both present does
        // Connect() run.
        if (mp_server->isConnected()) {
            mp_server->Disconnect();
        } else if (GetGlobal("username").isNull() || GetGlobal("password").asString().isEmpty()) {
            // With no account (or no password kept for it) there is nothing to connect with: ask
            // for one, as the first start does.
            LoginAsDialog dialog(false, this);
            Dialogs::Obj()->exec(&dialog);
        } else {
            mp_server->Connect();
        }
    } else if (i_action == "message_user") {
        messageUser(actionBar->getKey("user"));
    } else if (i_action == "change_password") {
        ChangePasswordDialog dialog(mp_server, nullptr);
        Dialogs::Obj()->exec(&dialog);
    }
}

void MainWindow::onLoggedInElsewhere() {
    // The server connection has already given up reconnecting; the box only tells the user.
    QMessageBox box;
    box.setWindowTitle(tr("Logged In Elsewhere"));
    box.setText(tr("Your Brindlex account was used to log in elsewhere."));
    box.setStandardButtons(QMessageBox::Ok);
    // With no parent and the stay-on-top hint, the box can be seen even when the main window is
    // hidden or behind other windows.
    box.setWindowFlags(Qt::WindowStaysOnTopHint);
    Dialogs::Obj()->exec(&box);
}
