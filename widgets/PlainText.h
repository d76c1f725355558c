#pragma once

#include <QString>

// A text from the network as a tooltip that shows exactly its characters: the toolkit reads a
// tooltip that looks like markup as markup (and loads the pictures it names), so the text is
// escaped and given as rich text. An empty text stays empty, which shows no tooltip.
QString PlainToolTip(const QString& i_text);
