/*
 * Shows the user what the connection, private messages, version notices and shared-folder scans
 * report, by way of icons, the connect action's text, dialogs, chat forms and event entries.
 * Connection handlers set the action text; the icon is set directly or through
 * resetApplicationIcon(), which works it out from the server, the away state and one setting.
 * Private-message handlers ask the chat filter first, then write to the user's chat form and last
 * add an event that points at that form. The server, action bar and event bar pointers may be
 * null, so their uses are guarded.
 */
#include "app/MainWindow.h"

#include "app/AwayManager.h"
#include "platform/Dialogs.h"
#include "platform/Tray.h"
#include "server/Server.h"
#include "server/ServerHosts.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "ui_MainWindow.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "views/diagnostics/NewVersionDialog.h"
#include "views/shares/SharedFilesRescannedDialog.h"
#include "views/shares/SharedFolderScanningInProgressDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QUrl>

namespace {

const char kOfflineIcon[] = ":/icons/offline_icon";
const char kOnlineIcon[] = ":/icons/online_icon";
const char kAwayIcon[] = ":/icons/away_icon";
const char kConnectDisconnect[] = "connect_disconnect";
// Characters of a private message that its alert shows.
constexpr int kAlertLength = 100;
constexpr int kBalloonMs = 10000;

} // namespace

void SetApplicationIcon(QString i_path) {
    // Before the window exists the request is dropped, so code outside the class can call this at
    // any time.
    if (mainWindow)
        mainWindow->setApplicationIcon(i_path);
}

// ---- Application icon and balloons ----

void MainWindow::popupAlert(const QString& i_text) {
    // The balloon has an empty title and asks for ten seconds on screen; without a tray the alert
    // is dropped.
    if (mp_tray->isAvailable())
        mp_tray->showBalloon(QString(), i_text, QSystemTrayIcon::Information, kBalloonMs);
}

void MainWindow::setApplicationIcon(const QString& i_resourcePath) {
    // One QIcon serves the application, this window and the tray, so the three cannot show
    // different pictures.
    const QIcon icon(i_resourcePath);
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
    if (mp_tray->isAvailable())
        mp_tray->setIcon(icon);
}

void MainWindow::resetApplicationIcon() {
    // The connection is tested first, so a user who is away and offline gets the offline icon.
    // Away also needs its setting at "yes"; without it a connected user keeps the online icon.
    if (!gp_server || !gp_server->isConnected())
        setApplicationIcon(kOfflineIcon);
    else if (AwayManager::Obj()->IsAway() && IsGlobal("show_away_status_in_application_icon", "yes"))
        setApplicationIcon(kAwayIcon);
    else
        setApplicationIcon(kOnlineIcon);
}

// ---- Connection state ----

void MainWindow::setConnectActionText(const QString& i_text) {
    if (actionBar)
        actionBar->setWidgetActionText(mp_ui->loginOptionsTab, kConnectDisconnect, i_text);
}

void MainWindow::onConnecting() {
    setConnectActionText(tr("Connecting..."));
}

void MainWindow::onConnected() {
    setConnectActionText(tr("Disconnect"));
    resetApplicationIcon();
    if (gp_server)
        gp_server->GetOwnPrivilegesStatus();
}

void MainWindow::onDisconnected() {
    setConnectActionText(tr("Connect"));
    // Set outright instead of through resetApplicationIcon(), so the result does not hang on what
    // isConnected() reports at this moment.
    setApplicationIcon(kOfflineIcon);
}

void MainWindow::onConnectionFailed(QString i_reason) {
    // These two reasons get their dialog even during automatic reconnection; the quiet rule
    // further down covers just the other reasons.
    if (i_reason == QLatin1String("INVALIDPASS")) {
        Dialogs::Obj()->information(this, tr("Login Failure: Wrong Password"),
                                    tr("Login failed. The password you supplied does not match your "
                                       "username. Please change your login settings in the Options tab "
                                       "and try reconnecting."));
    } else if (i_reason == QLatin1String("INVALIDUSERNAME")) {
        Dialogs::Obj()->information(this, tr("Login Failure: Username is Invalid"),
                                    tr("Login failed. The username you supplied is invalid. Please change "
                                       "your login settings in the Options tab and try reconnecting."));
    } else if (!gp_server || !gp_server->IsAbruptlyDisconnected()) {
        // While the connection reconnects by itself, each failed attempt stays quiet.
        Dialogs::Obj()->information(this, tr("Login Failure"),
                                    tr("Login failed. Reported failure reason: %1. Please change your login "
                                       "settings in the Options tab and try reconnecting.")
                                        .arg(i_reason));
    }
    // Runs for every reason, with or without a dialog, so the action does not stay at
    // "Connecting...".
    setConnectActionText(tr("Connect"));
}

// ---- Messages ----

void MainWindow::onPrivateChat(QString i_user, QString i_chat, time_t i_time, bool) {
    ChatFilter* filter = ChatFilter::Obj();
    // Sender and text are both tested before GetChatForm(), so a filtered message reaches neither
    // a form nor the event bar.
    if (filter->IsFiltered(i_user) || filter->IsFiltered(i_chat)) {
        // The two-argument arg() fills both places in one pass: a "%1" typed in the message stays
        // plain text.
        filter->NotifyChatFiltered(QString("private: [%1] %2").arg(i_user, i_chat));
        return;
    }
    ChatForm* chat = mp_ui->chatsForm->GetChatForm(i_user);
    chat->AddChat(i_user, i_chat, QDateTime::fromSecsSinceEpoch(static_cast<qint64>(i_time)));
    // A message of 100 characters is shown whole; one of 101 becomes its first 100 plus " ...".
    // The chat form above has already received the full text.
    QString alert = i_chat.left(kAlertLength);
    if (i_chat.size() > kAlertLength)
        alert += " ...";
    if (eventToolBar)
        eventToolBar->AddEvent(i_user, ":/icons/chat_icon", chat->GetChatEdit(),
                               QString("[%1] %2").arg(i_user, alert), "private_chat", false);
}

void MainWindow::onPrivateChatUnreadable(QString i_user, quint32, time_t) {
    // No message text arrives here, so the sender is all the filter can judge.
    if (ChatFilter::Obj()->IsFiltered(i_user))
        return;
    ChatForm* chat = mp_ui->chatsForm->GetChatForm(i_user);
    const QString notice = tr("Message too long to show");
    chat->AddStatusMessage(notice);
    if (eventToolBar)
        eventToolBar->AddEvent(i_user, ":/icons/chat_icon", chat->GetChatEdit(),
                               QString("[%1] %2").arg(i_user, notice), "private_chat", false);
}

void MainWindow::onAdminMessage(QString i_message) {
    m_adminWindows.show(i_message);
}

void MainWindow::onNewVersion(qint64 i_version, QString i_downloadLink, QStringList i_description) {
    // The window's one button opens the link: only a web page of the client's own site qualifies.
    if (!IsLinkOnWebHost(i_downloadLink)) {
        // WebHost() gets a scheme in front because QUrl finds a host only after one; host() then
        // leaves out a port, so "example.org:8080" is logged as "example.org".
        Log("server", 1,
            QString("New version %1 ignored: its download link is not on %2")
                .arg(i_version)
                .arg(QUrl("http://" + WebHost()).host()),
            Item());
        return;
    }
    NewVersionDialog* dialog = new NewVersionDialog(i_version, i_downloadLink, i_description, this);
    // The flag is added to the existing ones, and before show(): changing window flags hides a
    // widget that is already visible.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->show();
}

// ---- Scans of the shared folders ----

void MainWindow::onSharedFilesRescanned(int i_filesAdded, int i_filesRemoved) {
    SharedFilesRescannedDialog* dialog = new SharedFilesRescannedDialog(this);
    dialog->Append(tr("%1 files added.").arg(i_filesAdded));
    dialog->Append(tr("%1 files removed.").arg(i_filesRemoved));
    dialog->setWindowTitle(tr("Shared Files Rescanned"));
    dialog->show();
}

void MainWindow::onSharedFolderScanningStarted() {
    SharedFolderScanningInProgressDialog* dialog =
        new SharedFolderScanningInProgressDialog(sharedFoldersManager, this);
    dialog->show();
}

// ---- Periodic maintenance ----

void MainWindow::everyHalfMinute() {}

void MainWindow::everyFiveMinutes() {
    // The runner is built on the first call and reused, so later rounds call start() on the same
    // object.
    if (!mp_sweeper)
        mp_sweeper.reset(new SweepRunner(d));
    mp_sweeper->start();
}
