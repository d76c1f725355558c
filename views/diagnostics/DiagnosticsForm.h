#pragma once

#include "store/DataHandler.h"
#include "store/DiagnosticsLog.h"
#include "store/Item.h"
#include "store/LogSink.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class ActionSetToolBar;
class DataSaver;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class Ui_DiagnosticsForm;

// The window of what the client does: one text tab per log area (the lines of the diagnostics
// log), the users the server connection tracks with their online state, and the actions that dump
// the store and open the store browser and the type navigator. It is the process's log sink.
class DiagnosticsForm : public QWidget, public DataHandler, public LogSink, private DiagnosticsLog::Display {
    Q_OBJECT
public:
    // A tab keeps its newest lines only, within kMaxPlainViewChars: peers can make entries
    // without end.
    static constexpr int kMaxLinesPerArea = 100000;

    explicit DiagnosticsForm(QWidget* parent = nullptr);
    ~DiagnosticsForm() override;

    // Once, from the composition root: the toolbar its actions go on and the saver that dumps.
    void init(ActionSetToolBar* ip_actionBar, DataSaver* ip_saver);
    void RegisterLoggableItemType(std::string i_type);

    void Log(QString i_area, int i_level, QString i_text, Item i_item) override;

    DiagnosticsLog& diagnosticsLog() { return *mp_log; }
    QTabWidget* pages() const;
    QTabWidget* logTabs() const;
    QTreeWidget* trackedUsersTree() const;
    // The area's tab, found through its "log" item; null before its first line.
    QTextBrowser* areaBrowser(const QString& i_area) const;
    // The user's row, found through its "track_user_node" item; null while untracked.
    QTreeWidgetItem* trackedRowOf(const Item& i_user) const;

    void OnUserTracked(Item i_user);
    void OnUserUntracked(Item i_user);
    void OnUserOnline(Item i_user);
    void OnUserOffline(Item i_user);

public slots:
    void onActionTriggered(QWidget* ip_widget, QString i_action);

private:
    void showLine(const QString& i_area, bool i_newArea, int i_level, const QString& i_text,
                  const QString& i_line) override;
    void dumpData();
    // The setting was changed: the lines kept while the page was off are shown once control is
    // back, outside the store's event.
    void onShowDiagnosticsChanged(Item i_setting);
    void setOnlineText(const Item& i_user, bool i_online);

    std::unique_ptr<Ui_DiagnosticsForm> mp_ui;
    std::unique_ptr<DiagnosticsLog> mp_log;
    DataSaver* mp_saver = nullptr;
    // Rows and tabs this form made and still holds: an address read from the store is followed
    // only when it is one of these.
    QSet<const QTreeWidgetItem*> m_rows;
    QSet<const QTextBrowser*> m_browsers;
};
