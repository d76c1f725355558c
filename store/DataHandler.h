#pragma once

#include <set>

class EventHandlerRoot;

// The base of every store subscriber. Destroying it flags all its handlers removed; the events
// and path subscriptions that hold them purge them lazily.
class DataHandler {
public:
    DataHandler() = default;
    DataHandler(const DataHandler&) = delete;
    DataHandler& operator=(const DataHandler&) = delete;
    virtual ~DataHandler();

    void removeDataHandlers();

    std::set<EventHandlerRoot*> handlers; // not owned
};
