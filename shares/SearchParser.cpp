/*
 * Splits a search text into lower-case tokens in one pass from left to right, then tests names
 * against them by substring. A leading '-' excludes a word, a leading '*' marks a part of one, and
 * quotes hold a phrase together with its blanks. Reading the text does not check its size: the
 * bounds are a separate test, which the caller makes.
 */
#include "shares/SearchParser.h"

#include "peer/DNetManager.h"

#include <QByteArray>

bool SearchParser::SetSearchText(const QString& i_text) {
    return Tokenize(i_text);
}

bool SearchParser::Tokenize(const QString& i_text) {
    // Every delimiter, prefix and quote is ASCII, so byte positions in UTF-8 never cut a character.
    const QByteArray query = i_text.toLower().toUtf8();
    const int size = query.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };

    int cursor = 0;
    for (;;) {
        while (cursor < size && isBlank(query[cursor]))
            ++cursor;
        // Excluded and whole tokens do not make a search by themselves: the text -live ends here
        // with false, though its token is stored.
        if (cursor >= size)
            return !m_includedTokens.empty() || !m_includedPartTokens.empty();

        enum Kind { Plain, Excluded, Part, Whole } kind = Plain;
        int begin = cursor;
        if (query[begin] == '-' || query[begin] == '*') {
            kind = query[begin] == '-' ? Excluded : Part;
            // A prefix as the last byte has no token behind it; without this test the read of
            // query[begin] below would run past the text.
            if (begin == size - 1)
                return false;
            ++begin;
        }

        int end;
        if (query[begin] == '"') {
            kind = Whole;
            ++begin;
            end = query.indexOf('"', begin);
            // An unclosed quote takes in the rest of the text.
            if (end < 0)
                end = size;
            cursor = end < size ? end + 1 : end;
        } else {
            end = begin;
            while (end < size && !isBlank(query[end]))
                ++end;
            cursor = end;
        }

        const QString token = QString::fromUtf8(query.constData() + begin, end - begin);
        // Empty tokens come from "" or from a prefix followed by a blank; a quote inside a word,
        // as in ab"c, is refused too.
        if (token.isEmpty() || token.contains(QLatin1Char('"')))
            return false;

        switch (kind) {
        case Excluded:
            m_excludedTokens.insert(token);
            break;
        case Whole:
            m_wholeTokens.insert(token);
            break;
        case Part:
            m_includedPartTokens.insert(token);
            break;
        case Plain:
            // Words the index does not keep as tokens, such as "mp3" (a digit) or "ab" (too
            // short), become part tokens instead.
            if (IsValidSearchToken(token))
                m_includedTokens.insert(token);
            else
                m_includedPartTokens.insert(token);
            break;
        }
    }
}

// One bound for what is answered and what is passed on down the distributed tree.
static_assert(SearchParser::kMaxQueryBytes == DNetManager::kMaxSearchTextBytes, "one byte bound");
static_assert(SearchParser::kMaxQueryWords == DNetManager::kMaxSearchTextWords, "one word bound");

bool SearchParser::IsWithinBounds(const QString& i_text) {
    return DNetManager::IsSearchTextWithinBounds(i_text);
}

// Included and part tokens are tested alike, so "art" matches "party". With all sets empty every
// text matches.
bool SearchParser::IsMatch(const QString& i_text) const {
    const QString text = i_text.toLower();
    for (const QString& token : m_includedTokens)
        if (!text.contains(token))
            return false;
    for (const QString& token : m_includedPartTokens)
        if (!text.contains(token))
            return false;
    for (const QString& token : m_excludedTokens)
        if (text.contains(token))
            return false;
    return true;
}

bool SearchParser::IsSearchTokenSeparator(QChar i_char) {
    const ushort c = i_char.unicode();
    return (c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

bool SearchParser::IsValidSearchToken(const QString& i_token) {
    if (i_token.size() < 3)
        return false;
    for (QChar c : i_token)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return false;
    return true;
}
