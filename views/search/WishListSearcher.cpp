/*
 * Searches for one enabled wish-list term per turn of a timer, going round the sorted terms. The
 * server's wait period starts or restarts the timer; each timeout then reads the position from the
 * global wish_list_search_index, sends one term and stores the next position. The terms are
 * collected anew each time, so a wish added or removed counts from the next turn.
 */
#include "views/search/WishListSearcher.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QTimer>

#include <algorithm>
#include <limits>

WishListSearcher* wishListSearcher = nullptr;

WishListSearcher::WishListSearcher(Server* ip_server, QObject* parent)
    : QObject(parent), mp_server(ip_server), mp_timer(new QTimer) {
    wishListSearcher = this;
    if (mp_server)
        connect(mp_server, &Server::WishListWait, this, &WishListSearcher::OnWishListWait);
    // Each new searcher begins at the first term, whatever position was stored before.
    SetVGlobal("wish_list_search_index", Value("0"));
    connect(mp_timer, &QTimer::timeout, this, &WishListSearcher::OnSearchTimerTimeout);
}

WishListSearcher::~WishListSearcher() {
    // The timer was made without a parent, so nothing else deletes it.
    delete mp_timer;
    // A searcher made later may have taken the global over, and then it must stay set.
    if (wishListSearcher == this)
        wishListSearcher = nullptr;
}

int WishListSearcher::WaitIntervalMs(unsigned int i_waitPeriod) {
    // 0 would fire at every turn of the event loop; a long period must not wrap.
    const qint64 ms = static_cast<qint64>(i_waitPeriod) * 1000;
    // For example, 720 seconds give 720000 ms, 0 is raised to 1000, and 4294967295 seconds are cut
    // to 2147483647 ms, the largest int.
    return static_cast<int>(std::clamp<qint64>(ms, 1000, std::numeric_limits<int>::max()));
}

void WishListSearcher::OnWishListWait(unsigned int i_waitPeriod) {
    SetVGlobal("wish_list_wait", Value(QString::number(i_waitPeriod)));
    mp_timer->stop();
    const int interval = WaitIntervalMs(i_waitPeriod);
    Log("Wish List", 1, QString("Wish list wait period set to %1 milliseconds").arg(interval), Item());
    mp_timer->setInterval(interval);
    mp_timer->setSingleShot(false);
    mp_timer->start();
}

void WishListSearcher::OnSearchTimerTimeout() {
    bool isNumber = false;
    const int index = GetVGlobal("wish_list_search_index").asString().toInt(&isNumber);
    Type* enabledType = d.hasType("wish_list_item_enabled");
    if (!enabledType)
        return;
    QStringList terms;
    for (const Item& wish : enabledType->globalItem().items("wish_list_item"))
        terms << wish.asString();
    const int n = terms.size();
    if (n == 0)
        return;
    // Code unit order: capitals before small letters.
    std::sort(terms.begin(), terms.end());
    // The stored index can exceed the list when wishes were removed since: with 3 terms, index 4
    // sends the one at 4 % 3 = 1.
    const int at = isNumber && index >= 0 ? index % n : 0;
    const QString term = terms.at(at);
    if (mp_server)
        mp_server->FileSearch(term, term);
    Log("Wish List", 1, QString("Sent wish list search: %1").arg(term), Item());
    // Counted in 64 bits, so that adding one to the largest int does not overflow. With 3 terms,
    // index 1 is followed by 2, and index 2 gives 3, which is out of range and goes back to 0.
    const qint64 after = isNumber ? static_cast<qint64>(index) + 1 : 1;
    const qint64 next = after >= 0 && after < n ? after : 0;
    SetVGlobal("wish_list_search_index", Value(QString::number(next)));
}
