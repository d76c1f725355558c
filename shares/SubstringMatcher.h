#pragma once

#include <QString>

#include <set>
#include <utility>
#include <vector>

// Every one of a set of words looked for in a text in one pass over the text, however many words
// there are (an Aho-Corasick automaton over UTF-16 units). The test is case sensitive: callers
// lower both sides.
class SubstringMatcher {
public:
    explicit SubstringMatcher(const std::set<QString>& i_words);

    bool isEmpty() const { return m_wordCount == 0; }
    // Whether at least one of the words occurs in the text.
    bool containsAny(const QString& i_text) const;
    // Whether every word occurs in the text (true when there are none).
    bool containsAll(const QString& i_text) const;

private:
    struct Node {
        // Sorted by unit, for a binary search.
        std::vector<std::pair<ushort, int>> edges;
        int fail = 0;
        // The word ending here, or -1.
        int word = -1;
        // The nearest node along the fail links (this one excluded) where a word ends, or -1.
        int nextWord = -1;
    };
    int child(int i_node, ushort i_unit) const;
    int step(int i_node, ushort i_unit) const;

    std::vector<Node> m_nodes;
    int m_wordCount = 0;
    bool m_hasEmptyWord = false;
    // Per word, the pass in which it was last seen; a new pass needs no clearing.
    mutable std::vector<unsigned> m_seenInPass;
    mutable unsigned m_pass = 0;
};
