#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "views/transfers/TransferRowTotals.h"
#include "views/transfers/TransfersServices.h"

#include <absl/container/flat_hash_set.h>

#include <QBrush>
#include <QColor>
#include <QHash>

#include <QPoint>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

class ActionSetToolBar;
class ItemBody;
class QKeyEvent;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class SizeManager;
class TransferQueueManager;
class Type;
class Ui_TransfersForm;
class EventToolBar;
class QMenu;

// The page of the transfers tab: downloads and uploads as trees grouped by user and folder (or
// flat lists), with the speed limit and slot controls. It talks to the transfer engine only
// through its signals and calls and to the item store; rows are recorded as node items whose
// value is the row's address. User and folder rows keep the totals of the entries under them and
// move them by the difference each event brings (views/README.md).
class TransfersForm : public QWidget, public DataHandler {
    Q_OBJECT

public:
    explicit TransfersForm(QWidget* parent = nullptr);
    ~TransfersForm() override;

    // Once, after the engine exists and before the client data is loaded.
    void init(const TransfersServices& i_services);
    // Services the shell makes after the form's init.
    void setEventToolBar(EventToolBar* ip_eventToolBar) { m_services.eventToolBar = ip_eventToolBar; }
    void setUserActionsFiller(std::function<void(QMenu*, const QString&)> i_filler) {
        m_services.appendUserActions = std::move(i_filler);
    }
    const TransfersServices& services() const { return m_services; }

    TransferQueueManager* manager() const { return mp_manager; }
    QTreeWidget* downloadsTree() const;
    QTreeWidget* uploadsTree() const;
    bool isOldStyle() const { return m_oldStyle; }
    bool isSameTab() const { return m_sameTab; }
    QSplitter* splitter() const { return mp_splitter; }
    bool expandDownloadFolders() const { return m_expandDownloadFolders; }
    bool expandDownloadUsers() const { return m_expandDownloadUsers; }
    bool expandUploadFolders() const { return m_expandUploadFolders; }
    bool expandUploadUsers() const { return m_expandUploadUsers; }

    // Rows and their node items. A node item's value is its row's address; a row is only ever
    // reached through a node item of this form's own making.
    static QString rowKey(const QTreeWidgetItem* ip_row);
    // The row a node item names, or null for a null item or one that names no live row.
    QTreeWidgetItem* rowOfNode(const Item& i_node) const;
    // The file row of an entry, or null.
    QTreeWidgetItem* downloadRowOf(const Item& i_entry) const;
    QTreeWidgetItem* uploadRowOf(const Item& i_entry) const;
    // The entries under a user, folder or file row; empty for a row of neither tree.
    ItemSet getNodeDownloadEntryItems(QTreeWidgetItem* ip_row) const;
    ItemSet getNodeUploadEntryItems(QTreeWidgetItem* ip_row) const;
    QTreeWidgetItem* getDownloadNodeUserNode(QTreeWidgetItem* ip_row) const;
    QTreeWidgetItem* getUploadNodeUserNode(QTreeWidgetItem* ip_row) const;
    bool isDownloadUserRow(const QTreeWidgetItem* ip_row) const;
    bool isDownloadFolderRow(const QTreeWidgetItem* ip_row) const;
    bool isUploadUserRow(const QTreeWidgetItem* ip_row) const;
    bool isUploadFolderRow(const QTreeWidgetItem* ip_row) const;
    // Expanded only when in a tree and expanded there.
    static bool isRowExpanded(const QTreeWidgetItem* ip_row);
    // Empties the row's Progress column.
    static void clearProgressCell(QTreeWidgetItem* ip_row);

    void setExpandDownloadFolders(bool i_expand);
    void setExpandDownloadUsers(bool i_expand);
    void setExpandUploadFolders(bool i_expand);
    void setExpandUploadUsers(bool i_expand);

    // Status texts and colours.
    static QString statusText(const QString& i_status);
    static QString denialText(const QString& i_reason);
    void setItemColorByStatus(QTreeWidgetItem* ip_row, const QString& i_status) const;
    QString getDownloadEntriesAggregateStatus(const ItemSet& i_entries) const;
    QString getUploadEntriesAggregateStatus(const ItemSet& i_entries) const;
    QString downloadFolderDisplayString(const QString& i_folder) const;
    // Coalesced: one recolouring runs for a burst of calls, once control is back in the event loop.
    void recolorEntries();
    void recolorEntriesNow();
    // The kept totals of a user or folder row, or null for any other row.
    const TransferRowTotals* keptTotalsOf(const QTreeWidgetItem* ip_row) const;
    // Writes the progress cells the reports of this burst left waiting; normally a queued call.
    void writePendingRows();

    // Store handlers.
    void onDownloadEntryStatusChange(Item i_entry);
    void onUploadEntryStatusChange(Item i_entry);
    void onDownloadEntryAdded(Item i_entry);
    void onUploadEntryAdded(Item i_entry);
    void onDownloadEntryRemoved(Item i_entry);
    void onUploadEntryRemoved(Item i_entry);
    void onDownloadPlaceInLine(Item i_entry);
    void onShowDownloadsAndUploadsInSameTabToggled(Item i_setting);

signals:
    void downloadComplete(Item i_download);

public slots:
    // Defined with the rest of the progress display in TransfersFormProgress.cpp.
    void onDownloadProgress(Item i_download);
    void onUploadProgress(Item i_upload);
    void onTransfersLoaded();
    // Puts the saved downloads in, in order, a slice per turn; entries added meanwhile follow.
    void fillDownloadRows(std::vector<Item> i_entries);
    void fillDownloadSlice();
    void finishDownloadFill();
    void onUserOnline(Item ip_user);
    void onUserOffline(Item ip_user);
    void onUploadSpeedLimitCheckStateChanged(int i_state);
    void onUploadSpeedLimitSpinValueChanged(int i_value);
    void onUploadSlotsSpinValueChanged(int i_value);
    void onDownloadSpeedLimitCheckStateChanged(int i_state);
    void onDownloadSpeedLimitSpinValueChanged(int i_value);
    void onItemExpanded(QTreeWidgetItem* ip_item);
    void onItemCollapsed(QTreeWidgetItem* ip_item);
    void updateActiveTransferCounts();
    void onDataLoaded();

    // --- progress display (TransfersFormProgress.cpp) ---
public:
    // Bytes done, left and in all over the entries that count: complete ones, and those aborted,
    // transferring or queued; any other status is left out.
    void getDownloadsProgressStats(const ItemSet& i_entries, qint64& o_done, qint64& o_remaining,
                                   qint64& o_total) const;
    void getUploadsProgressStats(const ItemSet& i_entries, qint64& o_done, qint64& o_remaining,
                                 qint64& o_total) const;
    // What the Progress column of a row shows: whether it shows a bar, its value and text.
    struct ProgressCell {
        bool shown = false;
        int value = 0;
        QString text;
    };
    static ProgressCell progressOf(const QTreeWidgetItem* ip_row);
    // What one entry adds to the sums, read from the store and the engine now.
    TransferContribution contributionOf(const Item& i_entry, bool i_upload) const;

private:
    // The cells a report leaves to write; several reports of a burst leave one write per row.
    struct PendingCells {
        bool progress = false;
        int value = 0;
        QString progressText;
        bool eta = false;
        QString etaText;
        bool kbs = false;
        QString kbsText;
    };
    PendingCells& pendingFor(QTreeWidgetItem* ip_row);
    void queuePendingWrite();
    void pendProgress(QTreeWidgetItem* ip_row, qint64 i_done, double i_percent, qint64 i_eta);
    // One report: the transfer's own row, then (grouped) its folder and user rows.
    void showTransferProgress(QTreeWidgetItem* ip_row, const Item& i_entry, bool i_upload);
    // A user or folder row from its kept totals; false when they hold nothing to count.
    bool showGroupProgress(QTreeWidgetItem* ip_row, int i_reportingSpeed);
    // Moves the totals above an entry's file row by what changed since it was last counted.
    void recount(const Item& i_entry, QTreeWidgetItem* ip_fileRow, bool i_upload);
    // Takes an entry's last counted part (kept in its file row) out of the totals above the row.
    void uncount(QTreeWidgetItem* ip_fileRow);
    // --- end of progress display ---

    // --- actions and menus (TransfersFormActions.cpp, TransfersFormMenus.cpp) ---
public slots:
    void onActionBarTriggered(QWidget* ip_widget, QString i_action);
    void onDownloadsContextMenuRequested(QPoint i_point);
    void onUploadsContextMenuRequested(QPoint i_point);
    void onClearDownloadsCheckStateChanged(int i_state);
    void onClearUploadsCheckStateChanged(int i_state);
    void everyHalfMinute();
    void onDownloadComplete(Item i_download);
    void onDownloadListItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void onKeyPressedInDownloadList(QKeyEvent* ip_event);
    void onKeyPressedInUploadList(QKeyEvent* ip_event);

public:
    void deleteSelectedDownloads();
    void deleteSelectedUploads();
    // A burst of removals: the engine removes the set in one pass, the view takes emptied folder
    // and user rows out whole and the rest with updates suspended, and refreshes each touched row
    // once.
    void removeDownloadsInOneBatch(const ItemSet& i_entries);
    void removeDownloadsInOneBatch(std::vector<Item> i_entries);
    void removeUploadsInOneBatch(const ItemSet& i_entries);

private:
    // Marks a completion as waiting for its queued notice; a removal of the entry withdraws it.
    void noteDownloadComplete(Item i_download);
    void onCompletedEntryRemoved(Item i_entry);
    void raiseCompletionAlerts(const Item& i_download);
    void appendUserActions(QMenu* ip_menu, const QString& i_user);
    void clearCompleteDownloads();
    void clearCompleteAndAbortedUploads();
    void switchFinishUploadsAndQuit();
    void openDownloadFolder();

    // Completions whose queued notice has not run yet, and whose entry still exists.
    ItemSet m_pendingCompletions;
    // --- end of actions and menus ---

private:
    void declareDownloadNodeTypes();
    void declareUploadNodeTypes();
    void declareAlertType();
    void registerToolBarActions();

    void addDownloadEntry(Item i_entry);
    void addUploadEntry(Item i_entry);
    void addDownloadEntryOldStyle(Item i_entry);
    void addUploadEntryOldStyle(Item i_entry);
    QTreeWidgetItem* newNodeRow(QTreeWidget* ip_tree, QTreeWidgetItem* ip_parent, const char* i_nodeType,
                                Item& o_node);
    void forgetRow(QTreeWidgetItem* ip_row, Item i_node);
    // Forgets a row and every row under it without deleting any; the caller deletes the top one.
    void forgetRowTree(QTreeWidgetItem* ip_row, bool i_upload);
    void removeEntryRow(Item i_entry, bool i_upload);
    void beginRemovalBatch(QTreeWidget* ip_tree, std::size_t i_entries);
    // Takes the file rows the batch noted off their parents' totals and counts them per parent.
    void fileDoomedRows(QTreeWidget* ip_tree);
    void endRemovalBatch(bool i_upload);
    void refreshGroupStatus(QTreeWidgetItem* ip_row, bool i_upload);
    void queueCountsRefresh();
    void updateUserOnlineStatus(Item i_user, bool i_online);
    void updateUserOnlineStatusOldStyle(Item i_user, bool i_online);
    void setUserIcon(QTreeWidgetItem* ip_row, const Item& i_user) const;
    void setExpandGroup(QTreeWidget* ip_tree, bool i_users, bool i_expand);
    void setExpandSetting(bool& io_flag, bool i_expand, const char* i_key, QTreeWidget* ip_tree,
                          const QString& i_onText, const QString& i_offText, bool i_users);
    // The Status text and colour of a user or folder row from its own entries.
    void showDownloadAggregate(QTreeWidgetItem* ip_row);
    void showUploadAggregate(QTreeWidgetItem* ip_row);
    void showRowStatus(Item i_entry, QTreeWidgetItem* ip_row, const QString& i_status);
    // A text many rows show (a status; the progress, ETA and speed of a row at rest), one copy
    // shared by every row that shows it.
    QString sharedRowText(const QString& i_text);
    void updateLimit(bool i_upload, int i_value);
    void moveListsIntoSplitter();
    void moveListsIntoTabs();
    void makeHeaderSectionsMovable(QTreeWidget* ip_tree);

    Ui_TransfersForm* mp_ui = nullptr;
    bool m_transfersLoaded = false;
    bool m_expandDownloadFolders = true;
    bool m_expandDownloadUsers = true;
    bool m_expandUploadFolders = true;
    bool m_expandUploadUsers = true;
    bool m_sameTab = false;
    QSplitter* mp_splitter = nullptr;
    bool m_oldStyle = false;
    // Set while the saved downloads are being put in: the aggregates of user and folder rows
    // wait for the end of the fill.
    bool m_filling = false;
    // The saved downloads go into the tree a slice per turn, so that the window repaints and
    // answers meanwhile. The entries in order, the next one to put in, and those still waiting
    // (one removed meanwhile leaves this set and is passed over).
    std::vector<Item> m_fillQueue;
    std::size_t m_fillNext = 0;
    absl::flat_hash_set<const ItemBody*> m_fillWaiting;
    // One title refresh per burst of removals, however many entries go.
    bool m_countsRefreshQueued = false;
    bool m_recolorQueued = false;
    bool m_pendingWriteQueued = false;
    // Set during a batch removal: file rows leave the registry at once and the tree at its end;
    // m_doomedRows counts them per parent row.
    QTreeWidget* mp_batchTree = nullptr;
    // A parent's rows that the batch takes: how many, and the first few, which go one by one.
    struct DoomedRows {
        static constexpr int kFew = 16;
        int count = 0;
        QTreeWidgetItem* few[kFew];
    };
    QHash<QTreeWidgetItem*, DoomedRows> m_doomedRows;
    // The file rows the batch takes, in the order their entries went; read at its end.
    std::vector<QTreeWidgetItem*> m_doomedFileRows;
    // The node items of the rows the batch takes, removed at its end.
    std::vector<Item> m_doomedNodes;
    // The file node types of both trees, looked up once for the batch.
    Type* mp_batchNodeTypes[2] = {nullptr, nullptr};
    // Set by a batch large enough to hold the registries at their size until its end.
    bool m_batchHoldsRegistries = false;
    TransfersServices m_services;
    TransferQueueManager* mp_manager = nullptr;
    ActionSetToolBar* mp_actionBar = nullptr;
    SizeManager* mp_sizeManager = nullptr;
    // Every row a node item names; an address outside it is never taken for a row.
    // Open addressing: a row's entry takes no block of its own, and leaving frees nothing.
    absl::flat_hash_set<const QTreeWidgetItem*> m_liveRows;
    // The totals of user and folder rows; each file row keeps its entry's part as last counted.
    QHash<const QTreeWidgetItem*, TransferRowTotals> m_rowTotals;
    QHash<QTreeWidgetItem*, PendingCells> m_pendingCells;
    // The brushes rows are coloured with, one per colour, shared by every row of that colour.
    mutable QHash<QRgb, QBrush> m_rowBrushes;
    QSet<QString> m_statusTexts;
};

// The one form, for the main window (set by the constructor); the view's own helpers are handed
// the form instead.
extern TransfersForm* transfersForm;
