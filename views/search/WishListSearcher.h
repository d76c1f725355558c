#pragma once

#include <QObject>

class QTimer;
class Server;

// Sends the enabled wish-list terms, one per wait period the server gives, in alphabetical
// rotation, as low-priority searches.
class WishListSearcher : public QObject {
    Q_OBJECT

public:
    // The timer stays idle until the server's first wait period.
    WishListSearcher(Server* ip_server, QObject* parent);
    ~WishListSearcher() override;

    QTimer* timer() const { return mp_timer; }
    // The period in milliseconds for a period in seconds, kept where a timer can run it.
    static int WaitIntervalMs(unsigned int i_waitPeriod);

public slots:
    void OnWishListWait(unsigned int i_waitPeriod);
    void OnSearchTimerTimeout();

private:
    Server* mp_server = nullptr;
    QTimer* mp_timer = nullptr;
};

// The one searcher, set by its constructor.
extern WishListSearcher* wishListSearcher;
