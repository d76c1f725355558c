#pragma once

#include "store/ConnectionInfo.h"
#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/SweepRunner.h"
#include "views/chat/AdminMessageWindows.h"
#include "widgets/ResizableWindow.h"
#include "widgets/ShellWindow.h"

#include <QList>
#include <QMainWindow>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>

#include <ctime>
#include <memory>

class KeychainSecretStore;
class QCloseEvent;
class QEvent;
class QLabel;
class QMoveEvent;
class QResizeEvent;
class QSpinBox;
class Server;
class Tray;
class UpdateChecker;

namespace Ui {
class MainWindow;
}

// The client's one top-level window and the owner of every long-lived service: init() creates and
// wires them (the composition root), the destructor is the ordered shutdown.
class MainWindow : public QMainWindow, public DataHandler, public ShellWindow {
    Q_OBJECT
public:
    // The main window as the size manager sees it; it has no state of its own.
    class SizeProxy : public ResizableWindow {
    public:
        explicit SizeProxy(MainWindow* ip_window) : mp_window(ip_window) {}
        int GetX() override;
        int GetY() override;
        int GetWidth() override;
        int GetHeight() override;
        void SetPosition(int x, int y) override;
        void SetSize(int width, int height) override;
        // Emitted from the window's queued move and resize handling.
        void reportMoved(int i_x, int i_y) { emit WindowMoved(i_x, i_y); }
        void reportResized(int i_width, int i_height) { emit WindowResized(i_width, i_height); }

    private:
        MainWindow* mp_window;
    };

    // ip_tray is the desktop's notification area, not owned; null: the real one, made here.
    explicit MainWindow(QWidget* parent = nullptr, Tray* ip_tray = nullptr);
    ~MainWindow() override;

    // The composition root; once per process, after the window has been shown.
    void init();

    // ShellWindow (the icon and balloon operations are in the notices block)
    bool isInitialized() const override { return m_initialized; }
    bool isMainWindowActive() const override;

    Ui::MainWindow* form() const { return mp_ui; }
    Tray* tray() const { return mp_tray; }
    QTimer& saveTimer() { return m_saveTimer; }

    // --- settings, saving, export and import (MainWindowSettings.cpp, MainWindowData.cpp) ---
    // The shell's own item types, each declared at its place in init().
    void declareUserNoteType();
    void declareUserChatWidgetType();
    void declareFilterWordType();
    void declareChatLogFormType();
    // --- the private chats page (MainWindowChats.cpp) ---
    void initChatsPage();
    void openMessageList();
    // The user's chat tab with the focus in its input ("message_user").
    void messageUser(const QString& i_user);
    // Defaults, written before the load so that stored values replace them.
    void writeFirstDefaults();
    // Keeps the application palette of this start (the source of the six palette colours and of
    // the palette applied after the load) and writes the colour settings.
    void writeColorSettings();
    void writeFontAndRemainingDefaults();
    // After the load.
    void applyColorsAndFont();
    void writeDataVersion();
    void fillCodePageBox();
    // The user list page before the data is loaded (MainWindowUsers.cpp).
    void initUserList();
    // The per-user menu's services, and the transfers view's use of it (MainWindowUserMenu.cpp).
    void initUserMenu();
    // The hundred ports, and a validator for any port typed in.
    void fillServerPortBox();
    // Starts the repeating save timer at "save_data_every" minutes, brought into 1 to 99.
    void startSaveTimer();
    // Imports the data file marked for import; true when it was imported (the load is then skipped).
    bool importConfigurationData();

public slots:
    // Saves the client data, unless the final save at shutdown is done.
    void saveData();
    void timeToSaveData();
    void onNoData();
    void onExportClientDataClicked();
    void onImportClientDataClicked();

private:
    QPalette m_startPalette;

public:
    // --- end of settings, saving, export and import ---

    // --- shares page (MainWindowShares.cpp) ---
    // Hands the shares page its services; between the transfers form and the search page.
    void initSharesForm();

    // --- options panel controls (MainWindowOptions.cpp) ---
public:
    // Each is called at its own step of init(); see MainWindowInit.cpp.
    void connectChatLogAndEmptyShareBoxes();
    void connectLimitControls();
    void showStoredDiagnosticsTab();
    void fillFirstOptionsGroup();
    void selectStoredChoices();
    void fillChatLogEmptyShareAndUserListControls();
    void fillLimitsAndRemainingBoxes();
    void followExcludedExtensions();
    void connectRemainingOptions();
    void fillSaveEveryBox();

public slots:
    void onMaxUploadsPerUserClicked(bool i_checked);
    void onMaxMBPerUserClicked(bool i_checked);
    void onImmediatelyUploadSmallFilesClicked(bool i_checked);
    void onAcceptUserlistUploadsCheckboxToggled(bool i_checked);
    void onEmptyShareWarningMessageCheckBoxClicked(bool i_checked);
    void onDontCreateSubfoldersForSingleDownloads(bool i_checked);
    void onDontSplitDownloads(bool i_checked);
    void onMaxResultsPerSearchClicked(bool i_checked);
    void onShowPrivateSearchResultsClicked(bool i_checked);
    void onShowPrivatelySharedFilesInSharesClicked(bool i_checked);
    void onUseDownloadFolderDialog(bool i_checked);
    void minimizeToTrayOnCloseClicked(bool i_checked);
    void onUseOldStyleTransfersCheckboxToggled(bool i_checked);
    void onUseOldStyleSearchResultsCheckboxToggled(bool i_checked);
    void onShowDownloadsAndUploadsInSameTabToggled(bool i_checked);
    void onExpandNewSharesCheckboxToggled(bool i_checked);
    void onShowAwayStatusClicked(bool i_checked);
    void onOpenGroupsOnUserAddClicked(bool i_checked);
    void onShowDiagnosticsCheckboxToggled(bool i_checked);
    void onShowEventButtonsClicked(bool i_checked);
    void onDownloadFoldersOnDoubleClickClicked(bool i_checked);
    void onLogRoomChatCheckBoxClicked(bool i_checked);
    void onLogPrivateChatCheckBoxClicked(bool i_checked);
    void onUserLevelLoggingClicked(bool i_checked);
    void onAutoAwayOnIdleClicked(bool i_checked);
    void onMaxUploadsPerUserSpinBoxValueChanged(int i_value);
    void onMaxMBPerUserSpinBoxValueChanged(int i_value);
    void onMaxResultsPerSearchValueChanged(int i_value);
    void onImmediatelyUploadSmallFilesKBValueChanged(int i_value);
    void onSaveDataEveryValueChanged(int i_minutes);
    void onChatTimestampsBoxIndexChanged(int i_index);
    void onFirstOpenTabBoxIndexChanged(int i_index);
    void onEmptyShareWarningEditEdited(QString i_text);
    void onSaveEmptyShareWarningMessageButtonClicked();
    void onClearSearchHistoryClicked();
    void onOptionsTabSelectionChanged(int i_index);

public:
    void onExcludedDownloadExtensionAddedOrRemoved(Item i_item);

private:
    // A number box below its minimum is set to the minimum, whose own change stores it.
    void keepNumberBox(QSpinBox* ip_box, const char* i_key, int i_minimum, int i_value);
    // --- end of options panel controls ---

    // --- login page (MainWindowLogin.cpp) ---
public:
    void fillPortMappingBoxes();
    // The listening port, and from now on each new one chosen in the listening-port dialog.
    void showListeningPortAndFollowNewOne();
    void followObfuscatedPort();
    void connectPasswordChanged();
    void connectCheckPortsButton();
    void connectServerPortBox();
    void showStoredServerPort();
    // The window's notice when the peer messenger could not listen.
    void connectListeningFailure();
    // From the load on, a password given (the login dialog, a confirmed change) is kept at once,
    // and the window says so once when it could not be kept.
    void followEnteredPassword();
    // A start with a user name but no stored password asks for it rather than log in without it.
    void askForMissingPassword();
    // The status area's notice line, with the text added below any earlier one.
    void showNotice(const QString& i_text);

public slots:
    void onUPnPCheckboxToggled(bool i_toggled);
    void onNATPMPCheckboxToggled(bool i_toggled);
    void onServerPortBoxSelectionChanged(QString i_text);
    void onCheckPortsClicked();
    void onPasswordChanged(QString i_newPassword);
    void onListeningFailed(bool i_plain, bool i_obfuscated);

public:
    void onUsernameChanged(Item i_setting);
    void onPasswordEntered(Item i_setting);
    void onNewListeningPortChanged(Item i_setting);
    void onObfuscatedPortSet(Item i_setting);

private:
    void showObfuscatedPort(int i_port);
    void keepEnteredPassword();
    bool m_passwordKeepQueued = false;
    bool m_toldPasswordNotKept = false;
    QLabel* mp_noticeLabel = nullptr;
    // --- end of login page ---

    // --- profile, sounds, appearance and the shared-folder list (MainWindowProfile.cpp,
    // MainWindowSharedFolders.cpp) ---
public:
    // Each called at its step of init(): the fills write nothing but what they say.
    void selectStoredCodePage();
    void fillProfileControls();
    // Shows the file of each sound key (making the key's item) and connects the profile and
    // appearance buttons.
    void fillSoundFieldsAndConnectProfile();
    void fillStylesBox();
    void fillLanguageBox();
    void subscribeSharedFolders();
    void subscribeColorSettings();

public slots:
    void onSelectPictureClicked();
    void onClearPictureClicked();
    void onUserInfoTextChanged();
    void onSelectDefaultSoundFile();
    void onClearDefaultSoundFile();
    void onSelectPrivateChatSoundFile();
    void onClearPrivateChatSoundFile();
    void onSelectRoomChatSoundFile();
    void onClearRoomChatSoundFile();
    void onSelectWishlistSoundFile();
    void onClearWishlistSoundFile();
    void onSelectShareBrowseSoundFile();
    void onClearShareBrowseSoundFile();
    void onSelectDownloadAlertSoundFile();
    void onClearDownloadAlertSoundFile();
    void onSelectUserOnlineAlertSoundFile();
    void onClearUserOnlineAlertSoundFile();
    void onSelectUserInfoSoundFile();
    void onClearUserInfoSoundFile();
    void onLanguageBoxIndexChanged(int i_index);
    void onSelectApplicationFontClicked();
    void onDefaultFontClicked();
    void onStylesBoxIndexChanged(QString i_style);
    void onClearSizeSettingsButtonClicked();
    void onCodePageSelected(int i_index);
    void onChatFilterWordsButtonClicked();
    void onImportUserListClicked();

    void onSharedFoldersListContextMenuRequested(QPoint i_point);
    void onSetFolderPermissions();
    void onUnshareFolder();
    void onSelectColors();
    void resetColorSettings();

public:
    void onSharedFolderAdded(Item i_folder);
    void onSharedFolderRemoved(Item i_folder);
    void onSharedFolderChange(ConnectionInfo i_info);
    void onColorSettingChanged(Item i_setting);

private:
    void selectSoundFile(const char* i_key);
    void clearSoundFile(const char* i_key);
    // The folder of the shared-folder row that the open menu was asked for; its entries act on it.
    QString m_menuFolder;

public:
    // --- end of profile, sounds, appearance and the shared-folder list ---

    // --- tray and window handling (MainWindowTray.cpp) ---
public:
    // Step 11 of init(): the tray's icon and menu, then the tray is shown.
    void setUpTray();

public slots:
    void processMoveEvent(int x, int y);
    void processResizeEvent(int width, int height);
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason i_reason);
    void onTrayMenuTitleClicked();
    void onQuit();
    void bringWindowToFront();

protected:
    void moveEvent(QMoveEvent* ip_event) override;
    void resizeEvent(QResizeEvent* ip_event) override;
    void closeEvent(QCloseEvent* ip_event) override;
    void changeEvent(QEvent* ip_event) override;

public:
    // --- end of tray and window handling ---

    // --- excluded extensions dialog (MainWindowExcludedExtensions.cpp) ---
public slots:
    // The options panel's "Edit": the one excluded-extensions dialog, made on the first click,
    // shown and focused on every click.
    void onEditExcludedDownloadExtensionsClicked();

public:
    // --- end of excluded extensions dialog ---

    // --- connection state and notices (MainWindowNotices.cpp) ---
public:
    // A balloon at the tray icon where the desktop offers a tray; else nothing.
    void popupAlert(const QString& i_text) override;
    // The application's, the window's and (where there is a tray) the tray's icon.
    void setApplicationIcon(const QString& i_resourcePath) override;
    // The icon of the connection and away state.
    void resetApplicationIcon() override;

public slots:
    void onConnecting();
    void onConnected();
    void onDisconnected();
    void onConnectionFailed(QString i_reason);
    void onPrivateChat(QString i_user, QString i_chat, time_t i_time, bool i_spontaneous);
    // A private message that could not be read: a notice in the sender's chat in its place.
    void onPrivateChatUnreadable(QString i_user, quint32 i_size, time_t i_time);
    void onAdminMessage(QString i_message);
    void onNewVersion(qint64 i_version, QString i_downloadLink, QStringList i_description);
    void onSharedFilesRescanned(int i_filesAdded, int i_filesRemoved);
    void onSharedFolderScanningStarted();
    void everyHalfMinute();
    void everyFiveMinutes();

private:
    // The text of "connect_disconnect" on the login page.
    void setConnectActionText(const QString& i_text);

    AdminMessageWindows m_adminWindows{this};

public:
    // --- end of connection state and notices ---

    // --- rooms page (MainWindowRooms.cpp) ---
public:
    // Step 41 of init(): the rooms page gets its services.
    void initRoomsPage();
    // --- end of rooms page ---

public slots:
    void onToolBarActionTriggered(QWidget* ip_widget, QString i_action);
    void onLoggedInElsewhere();

private:
    void addActionSets();
    // The chat-log and message-list sets; their views register them.
    void addChatActionSets();
    // The widgets that take the focus when their options page is shown.
    void registerFocusWidgets();
    // The download folder as stored.
    void showDownloadFolder();
    void connectClientDataButtons();
    // Imports a pending data file or loads the stored one; unreadable data is reported and the
    // defaults stay.
    void loadClientData();
    void runFirstStart();

    Ui::MainWindow* mp_ui = nullptr;
    Server* mp_server = nullptr;
    SizeProxy m_sizeProxy;
    // The desktop's tray icon, through its seam; mp_ownTray when the window made the real one.
    std::unique_ptr<Tray> mp_ownTray;
    Tray* mp_tray = nullptr;
    std::unique_ptr<UpdateChecker> mp_updateChecker;
    bool m_initialized = false;
    QTimer m_saveTimer;
    // The five-minute sweep, a slice per turn.
    std::unique_ptr<SweepRunner> mp_sweeper;
    // Keeps the account password in the desktop's keyring; lives as long as the data saver uses it.
    std::unique_ptr<KeychainSecretStore> mp_secretStore;
};

// The one main window, set by its constructor.
extern MainWindow* mainWindow;

// setApplicationIcon on the one main window, when there is one.
void SetApplicationIcon(QString i_path);
