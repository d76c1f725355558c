#pragma once

#include <QString>

// A text from the network as a tooltip that shows exactly its characters: the toolkit reads a
// tooltip that looks like markup as markup (and loads the pictures it names), so the text is
// escaped and given as rich text. An empty text stays empty, which shows no tooltip.
QString PlainToolTip(const QString& i_text);

// A text as a tab, menu entry or frame title that shows exactly its characters: the toolkit reads
// "&" there as the mark of a shortcut key, so each one is doubled.
QString PlainLabel(const QString& i_text);
