#pragma once

#include "store/Item.h"

#include <QString>
#include <QStringList>

// The filter language of every filter box: words, "-"words and attribute keywords. A plain value:
// build one, Parse once, then test texts (and their items) with IsMatching.
class FilterParser {
public:
    // What IsMatching answers.
    enum Result { Passes = 0, MissingWord = 1, Rejected = 2 };

    FilterParser() = default;

    // Adds what the text holds to the current fields; never clears them first.
    void Parse(const QString& i_text);
    // 0 passes, 1 an include word is missing from the text, 2 rejected (attribute or exclude
    // word). When given, `op_remaining` receives what the children of the text must still meet;
    // it may be this parser itself. A null item tests no attribute.
    int IsMatching(const QString& i_text, FilterParser* op_remaining, const Item& i_item) const;
    bool HasAttributes() const { return hasAttributes; }
    int MinFilesInFolder() const { return minFilesInFolder; }

    QStringList includeWords;
    QStringList excludeWords;
    int minBitrate = 0;
    bool isVbr = false;
    bool isCbr = false;
    qint64 minFileSize = 0;
    int minFilesInFolder = 0;
    bool hasAttributes = false;
};
