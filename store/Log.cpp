#include "store/Log.h"

#include "store/LogSink.h"

LogSink* diagnosticsForm = nullptr;

void Log(QString i_category, int i_level, QString i_text, Item i_item) {
    if (diagnosticsForm)
        diagnosticsForm->Log(i_category, i_level, i_text, i_item);
}
