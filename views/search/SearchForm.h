#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/search/SearchServices.h"
#include "views/search/SearchType.h"

#include <QString>
#include <QWidget>

class QTreeWidgetItem;
class ReceivedSearchesForm;
class SearchResultsForm;
class Ui_SearchForm;

// The search page: the search box with its history and targets, one results tab per search, and
// the received searches. It sends searches, routes each stored batch of results to the tab of its
// ticket and removes a tab's searches and results when the tab closes.
class SearchForm : public QWidget, public DataHandler {
    Q_OBJECT

public:
    explicit SearchForm(QWidget* parent = nullptr);
    ~SearchForm() override;

    // Once, after the services exist and before the client data is loaded.
    void init(Server* ip_server, SharedFoldersManager* ip_shares, TransferQueueManager* ip_transfers,
              DelayedInvoker* ip_invoker, ActionSetToolBar* ip_actionBar, SizeManager* ip_sizeManager);
    // The event toolbar, made after the page's init; handed to every tab.
    void setEventToolBar(EventToolBar* ip_eventBar);

    // Opens the results tab of the ticket (or, for a wish-list term, joins the ticket to its open
    // tab). The text is the tab's title.
    void createSearchForm(unsigned int i_ticket, QString i_text, SearchType i_type);
    SearchResultsForm* getCurrentSearchResultsForm() const;
    ReceivedSearchesForm* receivedSearchesForm() const;

private slots:
    void onSearchEntered();
    void onTabCloseRequested(int i_tabIndex);
    void onActionBarTriggered(QWidget* ip_widget, QString i_action);
    void onUserSearchResults(Item i_searchResults);
    void onCorrelationClicked(QTreeWidgetItem* ip_item, int);
    void onCorrelationDoubleClicked(QTreeWidgetItem* ip_item, int);
    void onDownloadAdded(Item i_download);
    void onDataLoaded();

private:
    void onSearchRecordItemRemoved(Item i_record);
    void onEnteredRoom(Item i_room);
    void onLeftRoom(Item i_room);
    void recordSearch(QString i_text);
    void declareTypes();
    void addActions();
    // The first search request of a tab's widget item, in item order.
    static Item requestOf(const Item& i_widget);

    Ui_SearchForm* mp_ui = nullptr;
    SearchServices m_services;
    // Only the wish list uses it.
    bool m_wishListFlag = false;
};

// The one search page, set by its constructor.
extern SearchForm* searchForm;
