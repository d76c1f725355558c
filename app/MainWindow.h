#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "widgets/ResizableWindow.h"
#include "widgets/ShellWindow.h"

#include <QMainWindow>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

class KeychainSecretStore;
class QCloseEvent;
class QEvent;
class QMoveEvent;
class QResizeEvent;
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

    // ShellWindow
    bool isInitialized() const override { return m_initialized; }
    void popupAlert(const QString& i_text) override;
    void setApplicationIcon(const QString& i_resourcePath) override;
    void resetApplicationIcon() override;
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

public slots:
    void onToolBarActionTriggered(QWidget* ip_widget, QString i_action);
    void onLoggedInElsewhere();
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

private:
    void onUsernameChanged(Item i_setting);
    void setUpTray();
    void addActionSets();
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
    // Keeps the account password in the desktop's keyring; lives as long as the data saver uses it.
    std::unique_ptr<KeychainSecretStore> mp_secretStore;
};

// The one main window, set by its constructor.
extern MainWindow* mainWindow;
