/*
 * Looks after the login and port side of the window: stored ports and options are shown in their
 * controls, changes go back to the settings store, and failures to listen or to keep the password
 * are told to the user. The connecting, following and filling methods run from init; after that,
 * control arrives through widget signals, server and peer signals, and store events. Notices share
 * one status bar label, and two flags keep password attempts and their notice from repeating.
 */
#include "app/MainWindow.h"

#include "peer/PeerMessenger.h"
#include "platform/Dialogs.h"
#include "platform/UrlOpener.h"
#include "server/LoginPageAddress.h"
#include "server/PortForwarder.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "ui_MainWindow.h"
#include "views/diagnostics/LoginAsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>

namespace {

// Gives the stored form of a check box, the same "yes" that fillPortMappingBoxes compares with.
Value YesNo(bool i_on) {
    return Value(i_on ? "yes" : "no");
}

void OpenPortTest(int i_port) {
    UrlOpener::Obj()->open(PortTestPageAddress(i_port));
}

} // namespace

// ---- Start-up ----

void MainWindow::connectPasswordChanged() {
    connect(mp_server, &Server::PasswordChanged, this, &MainWindow::onPasswordChanged);
}

void MainWindow::followObfuscatedPort() {
    d.addPathEventHandler(FollowGlobal("obfuscated_listening_port"),
                          new EventHandler<MainWindow, Item>(this, &MainWindow::onObfuscatedPortSet));
}

void MainWindow::fillPortMappingBoxes() {
    // Both boxes are set before their signals are connected, so that showing the stored choice
    // neither writes it back nor starts UPnP.
    mp_ui->uPnPCheckBox->setChecked(IsGlobal("use_upnp", "yes"));
    mp_ui->NATPMPCheckBox->setChecked(IsGlobal("use_natpmp", "yes"));
    connect(mp_ui->uPnPCheckBox, &QCheckBox::toggled, this, &MainWindow::onUPnPCheckboxToggled);
    connect(mp_ui->NATPMPCheckBox, &QCheckBox::toggled, this, &MainWindow::onNATPMPCheckboxToggled);
}

void MainWindow::showListeningPortAndFollowNewOne() {
    // The field starts from listening_port and afterwards follows new_listening_port, which is a
    // separate setting.
    mp_ui->listeningPortEdit->setText(GetGlobal("listening_port").asString());
    d.addPathEventHandler(FollowGlobal("new_listening_port"),
                          new EventHandler<MainWindow, Item>(this, &MainWindow::onNewListeningPortChanged));
}

void MainWindow::connectCheckPortsButton() {
    connect(mp_ui->checkPortsButton, &QPushButton::clicked, this, &MainWindow::onCheckPortsClicked);
}

void MainWindow::connectServerPortBox() {
    // The text form of the signal is deprecated; the entry's text is the same thing.
    connect(
        mp_ui->serverPortBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int i_index) { onServerPortBoxSelectionChanged(mp_ui->serverPortBox->itemText(i_index)); });
}

void MainWindow::showStoredServerPort() {
    // The box is connected already; showing what is stored stores nothing. Its entry is selected,
    // or none when it is not one of them, so that choosing any entry afterwards is a change.
    const QString port = GetGlobal("server_port").asString();
    // Without the blocker, a stored port that is not in the list would select index -1, whose text
    // is empty; toInt turns that into 0, and 0 would be stored as the server port.
    const QSignalBlocker quiet(mp_ui->serverPortBox);
    mp_ui->serverPortBox->setCurrentIndex(mp_ui->serverPortBox->findText(port));
    mp_ui->serverPortBox->setEditText(port);
}

void MainWindow::connectListeningFailure() {
    if (peerMessenger)
        connect(peerMessenger, &PeerMessenger::ListeningFailed, this, &MainWindow::onListeningFailed);
}

void MainWindow::followEnteredPassword() {
    d.addPathEventHandler(FollowGlobal("password"),
                          new EventHandler<MainWindow, Item>(this, &MainWindow::onPasswordEntered));
}

// Waits for the dialog but does not look at its result: init reads the password from the store
// again before connecting.
void MainWindow::askForMissingPassword() {
    Log("Configuration Data", 1,
        QString("No password is stored for %1: asking for it instead of logging in without one")
            .arg(GetGlobal("username").asString()),
        Item());
    LoginAsDialog login(false, nullptr);
    Dialogs::Obj()->exec(&login);
}

void MainWindow::showNotice(const QString& i_text) {
    // Made on the first notice, so that a window with nothing to say keeps its whole height.
    if (!mp_noticeLabel) {
        mp_noticeLabel = new QLabel(this);
        mp_noticeLabel->setObjectName("noticeLabel");
        mp_noticeLabel->setTextFormat(Qt::PlainText);
        mp_noticeLabel->setWordWrap(true);
        statusBar()->addWidget(mp_noticeLabel, 1);
    }
    // Notices add up, one per line: a second one goes below the first instead of replacing it.
    const QString shown = mp_noticeLabel->text();
    mp_noticeLabel->setText(shown.isEmpty() ? i_text : shown + '\n' + i_text);
    statusBar()->show();
}

void MainWindow::onListeningFailed(bool i_plain, bool) {
    showNotice(i_plain ? tr("No listening port could be opened: other users cannot connect to you, and "
                            "downloads from them may stay queued. Choose another listening port and restart.")
                       : tr("The obfuscated listening port could not be opened: other users cannot reach you "
                            "through it."));
}

void MainWindow::onPasswordEntered(Item) {
    // Outside the store's event: the keyring is asked in a loop of its own.
    if (m_passwordKeepQueued)
        return;
    // Several password events before the event loop comes round leave a single queued call. It
    // reads the password from the store when it runs, so it picks up the latest one.
    m_passwordKeepQueued = true;
    QMetaObject::invokeMethod(this, &MainWindow::keepEnteredPassword, Qt::QueuedConnection);
}

void MainWindow::keepEnteredPassword() {
    // Cleared before the keyring is asked, so that a password entered during the keyring's own
    // loop queues a new call instead of being dropped.
    m_passwordKeepQueued = false;
    // An empty password is not offered to the keyring, and after one failure no further attempt is
    // made, which keeps the notice to one.
    if (m_toldPasswordNotKept || !dataSaver || GetGlobal("password").asString().isEmpty())
        return;
    if (dataSaver->keepPassword())
        return;
    m_toldPasswordNotKept = true;
    showNotice(tr("Your password could not be kept: no keyring answered. You will be asked for it at the "
                  "next start."));
}

// ---- Settings that the page follows ----

void MainWindow::onUsernameChanged(Item) {
    const QString name = GetGlobal("username").asString();
    mp_ui->usernameEdit->setText(name);
    const qint64 version = g_currentVersion;
    // The arguments fill the markers by number, not by position: the first goes to %1, in the
    // middle. Version 20304 therefore reads "build 2.3.4", with the name in brackets.
    setWindowTitle(QString("BrindlexQt build %3.%1.%2 [%4]")
                       .arg((version % 10000) / 100)
                       .arg(version % 100)
                       .arg(version / 10000)
                       .arg(name));
}

void MainWindow::onNewListeningPortChanged(Item) {
    const Item port = GetGlobal("new_listening_port");
    mp_ui->listeningPortEdit->setText(port.asString());
    // The obfuscated port follows the listening port until it is known.
    showObfuscatedPort(port.asInt() + 1);
}

void MainWindow::onObfuscatedPortSet(Item) {
    showObfuscatedPort(GetGlobal("obfuscated_listening_port").asInt());
}

void MainWindow::showObfuscatedPort(int i_port) {
    mp_ui->obfuscatedPortLabel->setText(
        tr("Obfuscated port is %1, if you're manually forwarding\nyour ports be sure to open it as well.")
            .arg(i_port));
}

// ---- Controls ----

void MainWindow::onUPnPCheckboxToggled(bool i_toggled) {
    // Switching on also starts UPnP at once if the forwarder exists; switching off only stores the
    // choice.
    SetGlobal("use_upnp", YesNo(i_toggled));
    if (i_toggled && portForwarder)
        portForwarder->initUPnP();
}

void MainWindow::onNATPMPCheckboxToggled(bool i_toggled) {
    // Read at the next login, when the ports are mapped.
    SetGlobal("use_natpmp", YesNo(i_toggled));
}

void MainWindow::onServerPortBoxSelectionChanged(QString i_text) {
    SetGlobal("server_port", Value(i_text.toInt()));
}

void MainWindow::onCheckPortsClicked() {
    // One page is opened for each port, and both numbers come from the store, not from the
    // controls.
    OpenPortTest(GetGlobal("listening_port").asInt());
    OpenPortTest(GetGlobal("obfuscated_listening_port").asInt());
}

void MainWindow::onPasswordChanged(QString) {
    Dialogs::Obj()->information(this, tr("Password Changed"), tr("Your password was successfully changed."));
}
