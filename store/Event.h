#pragma once

#include "store/EventHandler.h"

#include <set>
#include <vector>

// A store event: a set of handlers ordered by identity, owned by the event. Handlers of destroyed
// subscribers are purged when the event is next raised; their deletion waits until no raising of
// this event is under way, so an enclosing raising never touches a deleted handler.
template <class T> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (EventHandlerBase<T>* handler : m_handlers)
            delete handler;
        for (EventHandlerBase<T>* handler : m_purged)
            delete handler;
    }

    void addHandler(EventHandlerBase<T>* ip_handler) { m_handlers.insert(ip_handler); }
    bool hasHandlers() const { return !m_handlers.empty(); }
    std::size_t handlerCount() const { return m_handlers.size(); }

    void notify(T& i_value) {
        if (m_handlers.empty())
            return;
        const std::vector<EventHandlerBase<T>*> snapshot(m_handlers.begin(), m_handlers.end());
        RaisingGuard guard(*this);
        for (EventHandlerBase<T>* handler : snapshot) {
            if (handler->removed) {
                if (m_handlers.erase(handler))
                    m_purged.push_back(handler);
            } else {
                handler->handle(i_value);
            }
        }
    }

private:
    struct RaisingGuard {
        explicit RaisingGuard(Event& i_event) : event(i_event) { ++event.m_raising; }
        ~RaisingGuard() {
            if (--event.m_raising == 0 && !event.m_purged.empty()) {
                std::vector<EventHandlerBase<T>*> purged;
                purged.swap(event.m_purged);
                for (EventHandlerBase<T>* handler : purged)
                    delete handler;
            }
        }
        Event& event;
    };

    std::set<EventHandlerBase<T>*> m_handlers;
    std::vector<EventHandlerBase<T>*> m_purged; // taken out, deleted once no raising runs
    int m_raising = 0;
};
