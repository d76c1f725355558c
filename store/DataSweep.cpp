#include "store/Data.h"

#include "store/ItemBody.h"

#include <QElapsedTimer>

namespace {

// Primacy 2 items are kept when reached but keep nothing else alive.
bool PassesOn(Primacy i_primacy) {
    return i_primacy == 0 || i_primacy == 1;
}

} // namespace

quint32 Data::nextSweepMark() {
    quint32 mark = ++m_sweepNumber;
    if (mark == 0) {
        // The sweep number wrapped: no old mark may look current.
        for (const auto& entry : m_types) {
            for (ItemBody* body : entry.second->m_index)
                body->sweepMark = 0;
        }
        mark = m_sweepNumber = 1;
    }
    return mark;
}

int Data::removeDisconnectedItems() {
    // The whole sweep in one go; a sliced one running meanwhile ends with it, its work done.
    if (m_sweeping)
        endSweep();
    beginSweep();
    std::size_t unreachable = 0;
    sweepSlice(0, unreachable);
    return static_cast<int>(unreachable);
}

void Data::beginSweep() {
    if (m_sweeping)
        return;
    m_sweeping = true;
    ++m_sweepGeneration;
    m_sweepPhase = SweepPhase::Marking;
    m_sweepMark = nextSweepMark();
    for (const auto& entry : m_types) {
        if (entry.second->m_primacy == 0)
            m_sweepRoots.insert(m_sweepRoots.end(), entry.second->m_index.begin(),
                                entry.second->m_index.end());
    }
}

void Data::keepInSweep(ItemBody* ip_body) {
    // Whatever the item reaches from now on is read before anything is removed.
    if (ip_body->sweepMark == m_sweepMark)
        return;
    ip_body->sweepMark = m_sweepMark;
    if (PassesOn(ip_body->type->m_primacy))
        m_sweepQueue.push_back(ip_body);
}

template <class Spent> bool Data::markQueued(Spent& io_spent) {
    const quint32 mark = m_sweepMark;
    for (;;) {
        ItemBody* body = nullptr;
        if (!m_sweepQueue.empty()) {
            body = m_sweepQueue.back();
            m_sweepQueue.pop_back();
        } else if (m_sweepNextRoot < m_sweepRoots.size()) {
            body = m_sweepRoots[m_sweepNextRoot++];
            if (body->removed || body->sweepMark == mark)
                continue;
            body->sweepMark = mark;
        } else {
            return true;
        }
        if (body->removed)
            continue;
        for (const auto& partners : body->connections) {
            const bool passesOn = PassesOn(partners.first->m_primacy);
            for (const Item& partner : partners.second) {
                ItemBody* other = partner.body();
                if (other->sweepMark == mark)
                    continue;
                other->sweepMark = mark;
                if (passesOn)
                    m_sweepQueue.push_back(other);
            }
        }
        if (io_spent())
            return false;
    }
}

bool Data::continueSweep(qint64 i_budgetNs) {
    std::size_t unreachable = 0;
    return sweepSlice(i_budgetNs, unreachable);
}

bool Data::sweepSlice(qint64 i_budgetNs, std::size_t& o_unreachable) {
    if (!m_sweeping)
        return true;
    Busy busy(*this);
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    auto spent = [&] { return i_budgetNs > 0 && (++steps & 127) == 0 && clock.nsecsElapsed() >= i_budgetNs; };
    const quint32 mark = m_sweepMark;

    if (m_sweepPhase == SweepPhase::Marking) {
        if (!markQueued(spent))
            return false;
        m_sweepRoots = {};
        m_sweepNextRoot = 0;
        m_sweepPhase = SweepPhase::Collecting;
        for (const auto& entry : m_types) {
            if (entry.second->m_primacy != 0)
                m_sweepCandidates.insert(m_sweepCandidates.end(), entry.second->m_index.begin(),
                                         entry.second->m_index.end());
        }
    }
    if (m_sweepPhase == SweepPhase::Collecting) {
        while (m_sweepNext < m_sweepCandidates.size()) {
            ItemBody* body = m_sweepCandidates[m_sweepNext++];
            if (!body->removed && body->sweepMark != mark)
                m_sweepUnreachable.push_back(body);
            if (spent())
                return false;
        }
        m_sweepCandidates = {};
        m_sweepNext = 0;
        m_sweepPhase = SweepPhase::Removing;
        o_unreachable = m_sweepUnreachable.size();
    }
    // An item joined since it was found unreachable is marked by then, and so is what it reaches
    // once the queue is read, which comes before each removal.
    const quint64 generation = m_sweepGeneration;
    for (;;) {
        if (!markQueued(spent))
            return false;
        if (m_sweepNext >= m_sweepUnreachable.size())
            break;
        ItemBody* body = m_sweepUnreachable[m_sweepNext++];
        if (body->removed || body->sweepMark == mark)
            continue;
        body->remove();
        if (!m_sweeping || m_sweepGeneration != generation)
            return true; // a handler ran a full sweep meanwhile
        if (spent())
            return false;
    }
    endSweep();
    return true;
}

void Data::abandonSweep() {
    if (m_sweeping)
        endSweep();
}

void Data::endSweep() {
    m_sweeping = false;
    m_sweepRoots = {};
    m_sweepQueue = {};
    m_sweepCandidates = {};
    m_sweepUnreachable = {};
    m_sweepNext = 0;
    m_sweepNextRoot = 0;
    // Held bodies go when the outermost store operation ends, or now if none runs.
    if (m_busy == 0) {
        for (ItemBody* body : m_sweepHeld)
            delete body;
        m_sweepHeld = {};
    }
}
