#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "views/shares/ShareRowRegistry.h"
#include "views/shares/SharesServices.h"
#include "widgets/ColumnSortingModel.h"

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class FilterParser;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// What a browse tab and an upload tab share: a share's folders as a tree beside the files of the
// current folder, the filter, the expand actions and the menu frame. Rows reach their store items
// through the tab's registry of live rows.
class ShareTreeForm : public QWidget, public DataHandler {
    Q_OBJECT

public:
    // The widgets of the designer form, set by the tab after setupUi.
    struct Widgets {
        QTreeWidget* folderTree = nullptr;
        QTreeWidget* fileList = nullptr;
        QLineEdit* filterEdit = nullptr;
        QPushButton* filterHelpButton = nullptr;
        QSplitter* splitter = nullptr;

        // The same five from either tab's generated form.
        template <class Form> static Widgets Of(const Form& i_ui) {
            return Widgets{i_ui.folderTree, i_ui.fileList, i_ui.filterEdit, i_ui.filterHelpButton,
                           i_ui.splitter};
        }
    };

    ShareTreeForm(const QString& i_user, const SharesServices& i_services, QWidget* parent);
    ~ShareTreeForm() override;

    QString userName() const { return m_user; }
    Item share() const { return m_share; }
    int maxDepth() const { return m_maxDepth; }
    int expandLevel() const { return m_expandLevel; }
    QTreeWidget* folderTree() const { return m_widgets.folderTree; }
    QTreeWidget* fileList() const { return m_widgets.fileList; }
    QLineEdit* filterEdit() const { return m_widgets.filterEdit; }
    void setEventToolBar(EventToolBar* ip_bar) { m_services.eventToolBar = ip_bar; }

    // A big share's folder rows are made a slice per turn, so the window repaints meanwhile. A
    // slice ends after this many rows or kBuildSliceMs, whichever comes first.
    static constexpr int kBuildSliceMs = 20;
    static void setBuildSliceRows(int i_rows);
    // The folder rows are still being made; the tree shows them once all are.
    bool isBuildingRows() const { return m_build != nullptr; }

    void CollapseAll();
    void ExpandAll();
    void ExpandLevel();
    // Hides the row when neither its name path nor enough of its files nor a subfolder meets the
    // filter; true when it stays visible. Walks the subtree without recursion.
    bool FilterFolderNode(QTreeWidgetItem* ip_row, FilterParser& io_filter);

    // Rows and store items.
    Item folderOfRow(const QTreeWidgetItem* ip_row) const { return m_rows.folderOfRow(ip_row); }
    Item fileOfRow(const QTreeWidgetItem* ip_row) const { return m_rows.fileOfRow(ip_row); }
    QTreeWidgetItem* rowOfFolder(const Item& i_folder) const { return m_rows.rowOfFolder(i_folder); }
    QTreeWidgetItem* rowOfFile(const Item& i_file) const { return m_rows.rowOfFile(i_file); }
    // The subfolders of a folder, through its child links, in store order.
    static ItemSet subfoldersOf(const Item& i_folder);
    // The full path of a folder ("user_share_folder_name").
    static std::string folderPath(const Item& i_folder);
    // Visits the folder and every folder below it, depth first, each folder before its subfolders
    // and those in store order, without recursion; i_below is false for the folder itself.
    static void visitFolderTree(const Item& i_folder,
                                const std::function<void(const Item& i_visited, bool i_below)>& i_visit);

public slots:
    void OnCurrentItemChanged(QTreeWidgetItem* ip_current, QTreeWidgetItem* ip_previous);
    void OnFilterTextChanged(QString i_text);
    void OnFilterHelpClicked();
    void OnFolderContextMenuRequested(QPoint i_point);
    void OnFileContextMenuRequested(QPoint i_point);
    virtual void OnActionBarTriggered(QWidget* ip_widget, QString i_action);

protected:
    // Construction steps shared by both tabs; i_set is the toolbar set of the tab.
    void setUpCommon(const Widgets& i_widgets, const char* i_tabType, const QString& i_set,
                     const QString& i_splitterName, const QString& i_fileListName);
    // Builds the folder rows of the share; i_byteOrder picks the upload tab's building order.
    void buildFolderRows(const Item& i_share, bool i_byteOrder);
    // Builds the folder rows of the share in name order across turns, siblings placed as the rows
    // sort; a share of one slice or less at once. folderRowsBuilt() follows when the last is made.
    void startFolderRows(const Item& i_share);
    virtual void folderRowsBuilt() {}
    // Stops a build and deletes the rows made so far.
    void cancelFolderRows();
    // Shows the tree view and connects the toolbar; after buildFolderRows.
    void showTreeView();
    virtual QTreeWidgetItem* newFolderRow() = 0;
    virtual void addFolderEntries(QMenu* ip_menu) = 0;
    virtual void addFileEntries(QMenu* ip_menu) = 0;
    // Takes every file row out of the list and its node item out of the store.
    void clearFileList();
    // Takes every folder row's node item out of the store and empties the tree.
    void clearFolderRows();
    // The tab's own item ("user_share_tab" or "upload_share_tab"), or null once removed.
    Item tabItem() const;
    void removeTabItem();
    QString actionSet() const { return m_actionSet; }

    QString m_user;
    Item m_share;
    SharesServices m_services;
    bool m_doubleClicksConnected = false;
    // The browse tab marks private folders with a lock.
    bool m_lockPrivateFolders = false;

private:
    struct FolderRowBuild;
    // Reads up to i_rows folder names for the name order, fewer when i_timed and the slice's time
    // is up; true when all are read.
    bool makeSortKeys(int i_rows, bool i_timed);
    void sortBuildFolders(bool i_byteOrder);
    // Makes up to i_rows rows, or fewer when i_timed and the slice's time is up; true when all
    // are made.
    bool makeFolderRows(int i_rows, bool i_timed);
    void finishFolderRows();
    void OnBuildSlice();
    void fillFileList(QTreeWidgetItem* ip_current);
    // Whether the row or one of its ancestors is hidden.
    static bool isHiddenOnPath(const QTreeWidgetItem* ip_row);

    Widgets m_widgets;
    const char* m_tabType = "";
    QString m_actionSet;
    bool m_toolbarConnected = false;
    int m_maxDepth = 0;
    int m_expandLevel = 0;
    ColumnSortingModel m_sortingModel;
    ShareRowRegistry m_rows;
    std::unique_ptr<FolderRowBuild> m_build;
    QTimer m_buildTimer;
};
