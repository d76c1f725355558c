#pragma once

#include "store/ConnectionInfo.h"
#include "store/DataHandler.h"

#include <QString>
#include <QtGlobal>

class Value;

// The settings that admission and the start pass read on every request, read once and again
// after any setting changes value (the store tells of every change). The manager's own writes
// of the order counter and of the last status change go through here and do not count as
// changes.
class UploadSettings : public DataHandler {
public:
    struct Values {
        bool finishAndQuit = false;
        bool countLimited = false;
        qint64 countLimit = 0;
        bool sizeLimited = false;
        qint64 sizeLimitMb = 0;
        bool checkEmptyShares = false;
        bool immediate = false;
        qint64 immediateKb = 0;
        qint64 uploadSlots = 0;
        qint64 orderCounter = 0;
    };

    UploadSettings();
    const Values& values();
    // The current "transfer_order_counter", which moves on by one.
    qint64 takeOrderNumber();
    // Sets the unsaved setting as SetVGlobal does.
    void setOwnVGlobal(const QString& i_key, const Value& i_value);

private:
    void onValueChanged(ConnectionInfo i_info);
    Values m_values;
    bool m_fresh = false;
    bool m_writing = false;
};
