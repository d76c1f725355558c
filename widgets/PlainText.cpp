#include "widgets/PlainText.h"

#include <QTextDocument>

QString PlainToolTip(const QString& i_text) {
    if (i_text.isEmpty())
        return QString();
    // Escapes "<", ">" and "&", and keeps line breaks, inside a paragraph that wraps.
    return Qt::convertFromPlainText(i_text, Qt::WhiteSpaceNormal);
}

QString PlainLabel(const QString& i_text) {
    QString text = i_text;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
