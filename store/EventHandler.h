#pragma once

#include "store/DataHandler.h"

// The root of all store event handlers. `removed` is set when the subscriber goes away; the events
// then drop the handler lazily.
class EventHandlerRoot {
public:
    virtual ~EventHandlerRoot() = default;
    bool removed = false;
};

template <class T> class EventHandlerBase : public EventHandlerRoot {
public:
    virtual void handle(T i_value) = 0;
};

// Calls a member function of a DataHandler subscriber. The constructor enters the handler in the
// owner's handler set, so destroying the owner flags it removed.
template <class Owner, class T> class EventHandler : public EventHandlerBase<T> {
public:
    typedef void (Owner::*Method)(T);

    EventHandler(Owner* ip_owner, Method i_method) : mp_owner(ip_owner), m_method(i_method) {
        static_cast<DataHandler*>(ip_owner)->handlers.insert(this);
    }
    void handle(T i_value) override { (mp_owner->*m_method)(i_value); }

private:
    Owner* mp_owner;
    Method m_method;
};
