/*
 * Keeps a wish-list tab and its wish item in the store in step: the box for discarding repeated
 * results, the filter text and the alert for new results. The box and the stored flag drive each
 * other, a toggle writing the flag and a flag event setting the box. The circle ends because an
 * unchanged box emits no signal. followWish sets these links up, and OnWishItemRemoved releases
 * the flag handlers when the wish goes.
 */
#include "views/search/SearchResultsForm.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "ui_SearchResultsForm.h"
#include "widgets/EventToolBar.h"

#include <QCheckBox>

void SearchResultsForm::followWish(const Item& i_request) {
    m_wish = i_request.hasItem("wish_list_item");
    // The box takes the stored state before its slot is connected, so following a wish writes
    // nothing back to the store.
    ui->discardRepeatedResultsBox->setChecked(m_wish.isConnected("discard_repeated_results"));
    connect(ui->discardRepeatedResultsBox, &QCheckBox::toggled, this,
            &SearchResultsForm::OnDiscardRepeatedResultsToggled);
    // One path fires when the flag is connected to the wish and a second one when it is
    // disconnected. Both handlers are kept in members so that OnWishItemRemoved can release them.
    PathNode* on = new PathNode(m_wish);
    new PathNode(on, "discard_repeated_results", ConnectEvent);
    auto* onHandler =
        new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnDiscardRepeatedResultsEnabled);
    d.addPathEventHandler(on, onHandler);
    mp_discardOn = onHandler;
    PathNode* off = new PathNode(m_wish);
    new PathNode(off, "discard_repeated_results", DisconnectEvent);
    auto* offHandler =
        new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnDiscardRepeatedResultsDisabled);
    d.addPathEventHandler(off, offHandler);
    mp_discardOff = offHandler;
    d["wish_list_item"]->itemRemoved.addHandler(
        new EventHandler<SearchResultsForm, Item>(this, &SearchResultsForm::OnWishItemRemoved));
}

void SearchResultsForm::showWishFilter(const QString& i_text) {
    Item wish = widgetItem().hasItem("wish_list_item");
    if (wish.isNotNull()) {
        // The earlier text is disconnected first, so that the wish does not gather one filter text
        // per change.
        wish.disconnect("wish_list_item_filter_text");
        wish += d["wish_list_item_filter_text"]->item(Value(i_text));
    }
}

// Raises one alert for the tab and then marks the widget, which stops further ones while the mark
// is connected.
void SearchResultsForm::raiseWishAlert() {
    Item widget = widgetItem();
    const Item wish = widget.hasItem("wish_list_item");
    if (wish.isNull() || widget.isConnected("search_results_widget_alerted") || !m_services.eventBar)
        return;
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    bool anyShown = false;
    for (int n = 0; n < tree->topLevelItemCount() && !anyShown; ++n)
        anyShown = !tree->topLevelItem(n)->isHidden();
    // Leaves without setting the mark when the filter hides all top-level rows, so a later batch
    // with a visible row can still raise the alert.
    if (!anyShown)
        return;
    m_services.eventBar->AddEvent(wish.asString(), ":/icons/wishlist_icon", this, "", "wishlist", false);
    widget += d["search_results_widget_alerted"]->globalItem();
}

// Switching on starts a fresh list of users whose results were received; switching off removes the
// list together with the flag.
void SearchResultsForm::OnDiscardRepeatedResultsToggled(bool i_toggled) {
    const Item request = d["search_request"]->hasItem(Value(m_ticket));
    Item wish = request.hasItem("wish_list_item");
    if (wish.isNull())
        return;
    Item flag = d["discard_repeated_results"]->globalItem();
    if (!i_toggled) {
        wish.disconnect(flag);
        wish.hasItem("received_results_from_users").remove();
        return;
    }
    // The flag is already there when the box merely follows the store, and going on would throw
    // away the list gathered so far.
    if (wish.isConnected(flag))
        return;
    wish += flag;
    wish.hasItem("received_results_from_users").remove();
    Item received = d["received_results_from_users"]->newItem();
    wish += received;
    // Everybody who answered one of the tab's searches: a wish tab gathers every repetition.
    ItemSet requests = widgetItem().items("search_request");
    // The request of m_ticket is put in as well, so its answers count even if the widget is not
    // linked to it.
    requests.insert(request);
    for (const Item& asked : requests)
        for (const Item& batch : asked.items("search_results")) {
            const Item user = batch.hasItem("user");
            if (user.isNotNull())
                received += user;
        }
}

void SearchResultsForm::OnDiscardRepeatedResultsEnabled(Item) {
    ui->discardRepeatedResultsBox->setChecked(true);
}

void SearchResultsForm::OnDiscardRepeatedResultsDisabled(Item) {
    ui->discardRepeatedResultsBox->setChecked(false);
}

void SearchResultsForm::OnWishItemRemoved(Item i_wish) {
    // The event comes for any wish item that is removed, so those of other tabs are passed over.
    if (m_wish.isNull() || i_wish != m_wish)
        return;
    // A later term of the same text is not this tab's.
    // The store deletes a released handler, so this tab forgets it first.
    for (EventHandlerRoot* handler : {mp_discardOn, mp_discardOff}) {
        if (!handler)
            continue;
        handlers.erase(handler);
        handler->removed = true;
    }
    mp_discardOn = mp_discardOff = nullptr;
    m_wish = Item();
}
