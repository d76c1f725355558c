#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/search/SearchServices.h"
#include "views/search/SearchType.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QTabWidget;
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
    void init(const SearchServices& i_services);
    // The event toolbar, made after the page's init; handed to every tab.
    void setEventToolBar(EventToolBar* ip_eventBar);

    // Opens the results tab of the ticket (or, for a wish-list term, joins the ticket to its open
    // tab). The text is the tab's title.
    void createSearchForm(unsigned int i_ticket, QString i_text, SearchType i_type);
    SearchResultsForm* getCurrentSearchResultsForm() const;
    ReceivedSearchesForm* receivedSearchesForm() const;

    // The wish list (SearchFormWishList.cpp): builds the row of a term.
    void onWishListItemAdded(Item i_wish);

private slots:
    void onSearchEntered();
    void onAddToWishListClicked();
    void onTabCloseRequested(int i_tabIndex);
    void onWishTabCloseRequested(int i_tabIndex);
    void onActionBarTriggered(QWidget* ip_widget, QString i_action);
    void onUserSearchResults(Item i_searchResults);
    void onWishListItemCheckStateChanged(int i_state);
    void onCorrelationClicked(QTreeWidgetItem* ip_item, int);
    void onCorrelationDoubleClicked(QTreeWidgetItem* ip_item, int);
    void onWishListItemChanged(QTreeWidgetItem* ip_item, int i_column);
    void deleteNode(QTreeWidgetItem* ip_item);
    void onWishListContextMenuRequested(QPoint i_point);
    void onManualSearch();
    void onDiscardRepeatedResultsClicked();
    void onRemoveWishListItemRequested();
    void onDownloadAdded(Item i_download);
    void onDataLoaded();

private:
    void onSearchRecordItemRemoved(Item i_record);
    void onEnteredRoom(Item i_room);
    void onLeftRoom(Item i_room);
    void recordSearch(QString i_text);
    void declareTypes();
    void addActions();
    // Removes a results tab of either control with its requests, batches and results; false when
    // it is no results tab of this page.
    bool closeResultsTab(QTabWidget* ip_control, int i_tabIndex);
    // The first search request of a tab's widget item, in item order.
    static Item requestOf(const Item& i_widget);

    // The wish list (SearchFormWishList.cpp).
    void initWishList();
    void loadWishList();
    void onWishListItemRemoved(Item i_wish);
    void setAllWishesChecked(bool i_checked);
    void addRemoveWishList(const Item& i_request);
    // Rows and boxes named by the store are followed only while they live in this list.
    QTreeWidgetItem* wishRowOf(const Item& i_node) const;
    QCheckBox* wishBoxOf(const Item& i_node) const;
    Item wishNodeOfRow(const QTreeWidgetItem* ip_row) const;
    // Looked up, never created.
    Item wishOfRow(const QTreeWidgetItem* ip_row) const;
    void forgetWishRow(QTreeWidgetItem* ip_row);

    Ui_SearchForm* mp_ui = nullptr;
    SearchServices m_services;
    // Set while a wish-list row is built or rewritten, so its own changes start no edit.
    bool m_wishListFlag = false;
    // The live rows, each with its check box.
    QHash<QTreeWidgetItem*, QCheckBox*> m_wishRows;
    QSet<QCheckBox*> m_wishBoxes;
    // The views that marks changed, repainted once in the next turn of the event loop: downloads
    // are added in bursts, and a repaint request walks the widget's parents each time.
    QVector<QPointer<QWidget>> m_markedViews;
    QTimer m_markRepaint;
};

// The one search page, set by its constructor.
extern SearchForm* searchForm;
