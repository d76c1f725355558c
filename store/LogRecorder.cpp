#include "store/LogRecorder.h"
#include "store/GlobalSettings.h"

#include "store/Data.h"

#include <QDateTime>

namespace {

// Without the settings types (a store built without the application's schema) nothing is "yes".
bool ShowDiagnostics() {
    return PeekGlobal("show_diagnostics").asStdString() == "yes";
}

} // namespace

LogRecorder::LogRecorder(QObject* ip_parent) : QObject(ip_parent) {}

LogRecorder::~LogRecorder() {
    // Whoever installed this recorder must not be left with a dangling sink.
    if (diagnosticsForm == this)
        diagnosticsForm = nullptr;
}

void LogRecorder::Log(QString i_category, int i_level, QString i_text, Item) {
    if (!ShowDiagnostics())
        return;
    QString line = i_text;
    if (i_level > 1)
        line.prepend(QString(3 * (i_level - 1), QLatin1Char(' ')));
    line.prepend("[" + QDateTime::currentDateTime().toString(Qt::TextDate) + "] ");
    m_lines[i_category].append(line);
    emit entryLogged(i_category, i_level, i_text, line);
}
