#pragma once

#include "store/Item.h"

#include <QString>

// Where log entries go: the diagnostics form, or a recorder in tests and the headless harness.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Log(QString i_category, int i_level, QString i_text, Item i_item) = 0;
};

// The one sink of the process; null until one exists, and entries are dropped meanwhile.
extern LogSink* diagnosticsForm;
