#include "transfers/TransferTimeText.h"

#include "store/Clock.h"

#include <QDateTime>

#include <limits>

namespace {

qint64 WholeSecond(qint64 i_ms) {
    return i_ms >= 0 ? i_ms / 1000 : (i_ms - 999) / 1000;
}

} // namespace

QString TransferTimeText() {
    thread_local qint64 t_second = std::numeric_limits<qint64>::min();
    thread_local QString t_text;
    if (WholeSecond(Clock::NowMs()) != t_second) {
        // The key comes from the same reading as the text, so a second that turns between the two
        // readings never pairs one second with the next one's text.
        const QDateTime now = Clock::Now();
        t_second = WholeSecond(now.toMSecsSinceEpoch());
        t_text = now.toString(Qt::TextDate);
    }
    return t_text;
}
