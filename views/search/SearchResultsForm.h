#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/search/SearchMarkIndex.h"
#include "views/search/SearchServices.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

class EventHandlerRoot;
class ItemBody;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class SearchResultListItem;
class Ui_SearchResultsForm;

// One results tab: the results of one search as they arrive, grouped by user and folder or as a
// flat list, re-sorted once per burst. Rows are recorded as node items whose value is the row's
// address and are found through them, never by walking the tree. The filter bar is a widget of its
// own (SearchFilterBar); the tab's rows, their filter, downloads and the wish tab each have a
// SearchResultsForm*.cpp file.
class SearchResultsForm : public QWidget, public DataHandler {
    Q_OBJECT

public:
    SearchResultsForm(unsigned int i_ticket, const SearchServices& i_services, QWidget* parent = nullptr);
    ~SearchResultsForm() override;

    void init();
    void AddUserSearchResults(Item i_batch);
    QTreeWidget* searchResults() const;
    QLineEdit* filterEdit() const;
    QTreeWidget* CorrelationsWidget() const;
    void SetSortingParamters(int i_column, Qt::SortOrder i_order);

    unsigned int ticket() const { return m_ticket; }
    QString searchText() const { return m_searchText; }
    bool isWishListSearch() const { return m_isWishListSearch; }
    bool isOldStyle() const { return m_useOldStyle; }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // What the page handed the tab.
    const SearchServices& services() const { return m_services; }
    // The event toolbar, once it exists.
    void setEventToolBar(EventToolBar* ip_eventBar) { m_services.eventBar = ip_eventBar; }

    // The value of the tab's "search_results_widget" item: its address in decimal.
    static QString widgetKey(const QWidget* ip_tab);
    // The live tab a widget item names; null for a null item, a stale or a foreign address.
    static SearchResultsForm* tabOfWidgetItem(const Item& i_widget);

    // The user row of a row of the grouped view: itself, its parent or its grandparent.
    static QTreeWidgetItem* GetNodeUserNode(QTreeWidgetItem* ip_row);
    // Folder, then file name, code unit by code unit.
    static bool CompareSearchResults(Item a, Item b);
    // The file rows of every open tab for that user's result of the folder and name (the stored
    // bytes), for marking a new download.
    static void rowsOfFile(const ItemBody* ip_user, std::string_view i_folder, std::string_view i_name,
                           std::vector<SearchResultListItem*>& o_rows);

public slots:
    void Sort();
    void OnFilterHelpClicked();
    void OnSearchCorrelations(QString i_searchText);
    // The filter bar's text, over the rows and into the wish term.
    void OnFilterTextChanged(QString i_text);
    // The filter bar's own (SearchFilterBar).
    void OnSaveFilterClicked();
    void OnSavedFiltersBoxIndexChanged(int i_index);
    void OnClearFilterClicked();
    void OnDefaultFilterBoxToggled(bool i_checked);
    void OnContextMenuRequested(QPoint i_point);
    void OnSectionClicked(int i_column);
    void OnResultDoubleClicked(QTreeWidgetItem* ip_result, int);
    void OnDiscardRepeatedResultsToggled(bool i_toggled);

protected:
    void showEvent(QShowEvent* ip_event) override;

private:
    void OnDownloadFoldersOnDoubleClickToggled(Item i_setting);
    // The wish tab (SearchResultsFormWish.cpp). Its switch follows the term's flag, while the
    // term lives.
    void followWish(const Item& i_request);
    void OnDiscardRepeatedResultsEnabled(Item i_wish);
    void OnDiscardRepeatedResultsDisabled(Item i_wish);
    void OnWishItemRemoved(Item i_wish);
    void raiseWishAlert();
    // The filter text into the tab's wish term.
    void showWishFilter(const QString& i_text);
    // The filter of the bar over every row (SearchResultsFormFilter.cpp).
    void applyFilter(const QString& i_text);
    // One batch's rows (SearchResultsFormRows.cpp).
    void addGrouped(const Item& i_batch, const Item& i_widget, const QList<Item>& i_results);
    // A batch's folder and file rows below its user row, filtered as they arrive; gives the folder
    // rows the batch added or changed.
    QList<QTreeWidgetItem*> addRows(SearchResultListItem* ip_userRow, const Item& i_userNode,
                                    const QList<Item>& i_results, bool i_expandFolders, bool i_userKnown);
    void addFlat(const Item& i_batch, const QList<Item>& i_results);
    // Files a new file row under its user, folder and name.
    void indexForMarks(const ItemBody* ip_user, const Item& i_result, SearchResultListItem* ip_row);
    void PopulateCorrelations();
    Item widgetItem() const;
    // The results under a row (SearchResultsFormDownloads.cpp), ordered for download, and whether it is a
    // single download; empty for a user or folder row unless folders download on double-click.
    QList<Item> resultsToDownload(QTreeWidgetItem* ip_row, bool i_foldersToo, bool& o_single) const;

    Ui_SearchResultsForm* ui = nullptr;
    SearchServices m_services;
    unsigned int m_ticket = 0;
    QString m_searchText;
    int m_sortColumn = 1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    bool m_isWishListSearch = false;
    bool m_useOldStyle = false;
    // The text the rows were last filtered by.
    QString m_filteredBy;
    // The term the two subscriptions are rooted at; compared only, never followed.
    Item m_wish;
    EventHandlerRoot* mp_discardOn = nullptr;
    EventHandlerRoot* mp_discardOff = nullptr;
    SearchMarkIndex m_marks;
};
