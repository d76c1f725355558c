#pragma once

#include <QChar>
#include <QString>

#include <set>

// The text of a file search as four sets of lower-case tokens, and the test of a name against them.
// Filled by one SetSearchText; a later call adds to the sets. A parser whose text was not usable
// keeps the tokens read before the fault, so callers that care discard it.
class SearchParser {
public:
    // True when at least one included or included-part token was read and nothing was malformed.
    bool SetSearchText(const QString& i_text);
    bool Tokenize(const QString& i_text);

    std::set<QString> GetIncludedTokenSet() const { return m_includedTokens; }
    std::set<QString> GetIncludedPartTokenSet() const { return m_includedPartTokens; }
    std::set<QString> GetExcludedTokenSet() const { return m_excludedTokens; }
    std::set<QString> GetWholeTokenSet() const { return m_wholeTokens; }

    // Whole tokens are not consulted: only included, included-part and excluded tokens decide.
    bool IsMatch(const QString& i_text) const;

    // A query longer than this, or of more words, is answered as matching nothing: the work of
    // one search must not grow with what a peer chooses to send.
    static constexpr int kMaxQueryBytes = 4096;
    static constexpr int kMaxQueryWords = 256;
    static bool IsWithinBounds(const QString& i_text);

    // What delimits the words of a query: space and tab, nothing else.
    static const char* Whitespace() { return " \t"; }
    // Space and the 32 ASCII punctuation characters; the index cuts paths at these.
    static bool IsSearchTokenSeparator(QChar i_char);
    // At least three UTF-16 units and no ASCII digit: what the index keeps as a token.
    static bool IsValidSearchToken(const QString& i_token);

private:
    std::set<QString> m_includedTokens;
    std::set<QString> m_includedPartTokens;
    std::set<QString> m_excludedTokens;
    std::set<QString> m_wholeTokens;
};
