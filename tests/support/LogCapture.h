#pragma once

#include "store/LogSink.h"

#include <QList>
#include <QString>
#include <QStringList>

// Takes the place of the diagnostics form while it lives and keeps every entry unfiltered.
class LogCapture : public LogSink {
public:
    struct Entry {
        QString category;
        int level = 0;
        QString text;
        bool hasItem = false;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Log(QString i_category, int i_level, QString i_text, Item i_item) override;

    QList<Entry> entries() const { return m_entries; }
    // The texts logged under one category, in order.
    QStringList texts(const QString& i_category) const;

private:
    LogSink* mp_previous = nullptr;
    QList<Entry> m_entries;
};
