#pragma once

#include "store/LogSink.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// A log sink that builds each line as the diagnostics form does and keeps it per category.
// Per-item records and log files are left to the diagnostics form.
class LogRecorder : public QObject, public LogSink {
    Q_OBJECT
public:
    explicit LogRecorder(QObject* ip_parent = nullptr);
    ~LogRecorder() override;

    // Nothing at all unless the setting "show_diagnostics" holds "yes".
    void Log(QString i_category, int i_level, QString i_text, Item i_item) override;

    QStringList lines(const QString& i_category) const { return m_lines.value(i_category); }
    QStringList categories() const { return m_lines.keys(); }

signals:
    void entryLogged(QString i_category, int i_level, QString i_text, QString i_line);

private:
    QMap<QString, QStringList> m_lines;
};
