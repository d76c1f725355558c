/*
 * Shortens log texts and passes entries to the one installed sink, dropping them while there is
 * none.
 */
#include "store/Log.h"

#include "store/LogSink.h"

LogSink* diagnosticsForm = nullptr;

QString CutLogText(const QString& i_text, int i_chars) {
    if (i_text.size() <= i_chars)
        return i_text;
    int keep = i_chars;
    // If the last kept character opens a surrogate pair, it goes too, leaving i_chars - 1
    // characters before the mark.
    if (keep > 0 && i_text.at(keep - 1).isHighSurrogate())
        --keep;
    QString cut = i_text.left(keep);
    cut += QChar(kLogCutMark);
    return cut;
}

QString LogPart(const QString& i_text) {
    return CutLogText(i_text, kMaxLoggedPartChars);
}

void Log(QString i_category, int i_level, QString i_text, Item i_item) {
    if (!diagnosticsForm)
        return;
    if (i_text.size() > kMaxLogTextChars)
        i_text = CutLogText(i_text, kMaxLogTextChars);
    diagnosticsForm->Log(i_category, i_level, i_text, i_item);
}
