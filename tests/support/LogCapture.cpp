/*
 * Swaps itself in as diagnosticsForm and gives the earlier sink back on destruction, unless
 * another has replaced it since.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture() : mp_previous(diagnosticsForm) {
    diagnosticsForm = this;
}

LogCapture::~LogCapture() {
    if (diagnosticsForm == this)
        diagnosticsForm = mp_previous;
}

void LogCapture::Log(QString i_category, int i_level, QString i_text, Item i_item) {
    // Keeps only whether an item came along, not the item.
    m_entries.append({i_category, i_level, i_text, i_item.isNotNull()});
}

QStringList LogCapture::texts(const QString& i_category) const {
    QStringList result;
    for (const Entry& entry : m_entries)
        if (entry.category == i_category)
            result << entry.text;
    return result;
}
