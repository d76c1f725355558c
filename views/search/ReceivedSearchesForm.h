#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QWidget>

class ActionSetToolBar;
class QTreeWidget;
class SharedFoldersManager;
class Ui_ReceivedSearchesForm;

// The searches other users sent to this client, newest first, with a mark on those that matched
// the share. A burst goes into the list in one insertion per turn of the event loop.
class ReceivedSearchesForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxRows = 500;

    explicit ReceivedSearchesForm(QWidget* parent = nullptr);
    ~ReceivedSearchesForm() override;

    // Once, from the search page's init.
    void init(SharedFoldersManager* ip_shares, ActionSetToolBar* ip_actionBar);

    QTreeWidget* searchList() const;
    bool isPaused() const { return m_paused; }

public slots:
    void OnSearchProcessed(QString i_search, bool i_match);
    void onActionTriggered(QWidget* ip_widget, QString i_action);

private slots:
    void insertPending();

private:
    Ui_ReceivedSearchesForm* ui = nullptr;
    ActionSetToolBar* mp_actionBar = nullptr;
    bool m_paused = false;
    // Arrived since the last insertion, oldest first; never more than the list can show.
    QList<QPair<QString, bool>> m_pending;
    // Runs the insertion in the next turn of the event loop. A timer due at once, not a posted
    // call: posting wakes the event loop with a system call each time, and searches come one per
    // turn as often as in bursts.
    QTimer m_insertTimer;
};

extern ReceivedSearchesForm* receivedSearchesForm;
