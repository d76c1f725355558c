#include "peer/ShareListDecoder.h"

#include "store/MemStream.h"

#include <QMetaObject>

#include <memory>
#include <utility>

ShareListDecoder::ShareListDecoder(QObject* parent, qint64 i_budget) : QObject(parent), m_budget(i_budget) {
    m_pool.setMaxThreadCount(1);
}

ShareListDecoder::~ShareListDecoder() {
    m_waiting.clear();
    m_pool.waitForDone();
}

bool ShareListDecoder::decode(const QString& i_user, const QByteArray& i_body, Done i_done) {
    for (Job& job : m_waiting) {
        if (job.user == i_user) {
            job.body = i_body;
            job.done = std::move(i_done);
            return true;
        }
    }
    if (static_cast<int>(m_waiting.size()) >= kMaxWaiting)
        return false;
    m_waiting.push_back(Job{i_user, i_body, std::move(i_done)});
    startNext();
    return true;
}

void ShareListDecoder::startNext() {
    if (m_running || m_waiting.empty())
        return;
    Job job = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    m_runningDone = std::move(job.done);
    const QByteArray body = std::move(job.body);
    const qint64 budget = m_budget;
    m_pool.start([this, body, budget]() {
        MemStream message;
        message.WriteBuf(body.constData(), body.size());
        auto list = std::make_shared<SharedFileList>();
        const DecodeResult result = DecodeSharedFileList(message, *list, budget);
        // Queued to this object: it is dropped if the decoder goes first.
        QMetaObject::invokeMethod(
            this, [this, result, list = std::move(list)]() mutable { finish(result, std::move(list)); },
            Qt::QueuedConnection);
    });
}

void ShareListDecoder::finish(DecodeResult i_result, std::shared_ptr<SharedFileList> i_list) {
    Done done = std::move(m_runningDone);
    m_runningDone = nullptr;
    m_running = false;
    if (done && i_list)
        done(i_result, *i_list);
    // What the receiver left of the list goes where it was made: freed here, its blocks would go
    // back to the worker's heap under that heap's lock, and this thread's cache would keep some.
    if (i_list)
        m_pool.start([list = std::move(i_list)]() mutable { list.reset(); });
    startNext();
}
