#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>

// The text of each paragraph of the view's document, in order.
inline QStringList BlockLines(QTextBrowser* ip_browser) {
    QStringList lines;
    for (QTextBlock block = ip_browser->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Whether any piece of the document is an image, an anchor or a table: what markup would make.
inline bool HasMarkupObjects(QTextDocument* ip_document) {
    for (QTextBlock block = ip_document->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().isImageFormat() || piece.fragment().charFormat().isAnchor())
                return true;
    return !ip_document->rootFrame()->childFrames().isEmpty();
}
