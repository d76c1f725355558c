/*
 * Flags each registered handler through its raw pointer, which must still be valid then.
 */
#include "store/DataHandler.h"

#include "store/EventHandler.h"

DataHandler::~DataHandler() {
    removeDataHandlers();
    handlers.clear();
}

void DataHandler::removeDataHandlers() {
    for (EventHandlerRoot* handler : handlers)
        handler->removed = true;
}
