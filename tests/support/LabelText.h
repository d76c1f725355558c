#pragma once

#include <QLabel>
#include <QString>
#include <QTextDocument>

// The characters a label shows, as the label itself decides between plain text and markup.
inline QString ShownText(const QLabel* ip_label) {
    const Qt::TextFormat format = ip_label->textFormat();
    const bool markup =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(ip_label->text()));
    if (!markup)
        return ip_label->text();
    QTextDocument document;
    document.setHtml(ip_label->text());
    return document.toPlainText();
}
