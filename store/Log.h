#pragma once

#include "store/Item.h"

#include <QString>

// Hands the entry to the diagnostics form, which decides what is shown and kept.
// Level 1 is an event, 2 its details, 3 deeper details; the item is null when none is concerned.
// A text longer than kMaxLogTextChars is cut there, the cut marked: peers choose what goes in.
void Log(QString i_category, int i_level, QString i_text, Item i_item);

// What of a name or text from the network goes into a log line: the first kMaxLoggedPartChars
// characters, followed by kLogCutMark when there was more.
QString LogPart(const QString& i_text);

constexpr int kMaxLoggedPartChars = 256;
constexpr int kMaxLogTextChars = 2048;
// An ellipsis.
constexpr char16_t kLogCutMark = 0x2026;

// The text cut to i_chars characters, with the mark after it when it was longer. A cut never
// parts a surrogate pair.
QString CutLogText(const QString& i_text, int i_chars);
