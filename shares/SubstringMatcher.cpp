/*
 * Builds a trie of the words, then reads a text through it unit by unit without ever going back in
 * the text. When a node has no edge for the next unit, step() follows fail links to the longest
 * shorter match that can still grow. containsAny stops at the first word end it meets, while
 * containsAll counts down the words still missing. containsAll writes its marks into mutable
 * members, so two threads must not run it on one matcher at once.
 */
#include "shares/SubstringMatcher.h"

#include <algorithm>
#include <deque>

SubstringMatcher::SubstringMatcher(const std::set<QString>& i_words) : m_nodes(1) {
    for (const QString& word : i_words) {
        if (word.isEmpty()) {
            // The empty word occurs in every text and has no node, but it still takes a number, so
            // isEmpty() is false.
            m_hasEmptyWord = true;
            ++m_wordCount;
            continue;
        }
        int node = 0;
        for (QChar c : word) {
            const ushort unit = c.unicode();
            int next = child(node, unit);
            if (next < 0) {
                next = static_cast<int>(m_nodes.size());
                // This reference has to be done with before emplace_back, which may move all
                // nodes.
                auto& edges = m_nodes[static_cast<std::size_t>(node)].edges;
                edges.insert(std::lower_bound(edges.begin(), edges.end(), std::make_pair(unit, 0)),
                             std::make_pair(unit, next));
                m_nodes.emplace_back();
            }
            node = next;
        }
        // The set holds each word once, so no node ends two words.
        m_nodes[static_cast<std::size_t>(node)].word = m_wordCount++;
    }
    m_seenInPass.assign(static_cast<std::size_t>(m_wordCount), 0);

    // Fail links breadth first: a node's link is known before its children's.
    std::deque<int> queue;
    for (const auto& edge : m_nodes[0].edges)
        queue.push_back(edge.second);
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto& edge : m_nodes[static_cast<std::size_t>(node)].edges) {
            const int next = edge.second;
            // From the root, step() would return the child itself, and a link to itself would
            // never end.
            const int fail = node == 0 ? 0 : step(m_nodes[static_cast<std::size_t>(node)].fail, edge.first);
            Node& built = m_nodes[static_cast<std::size_t>(next)];
            built.fail = fail;
            const Node& linked = m_nodes[static_cast<std::size_t>(built.fail)];
            // With "he" and "she", the node for "she" links to the one for "he", so reaching it
            // reports both words.
            built.nextWord = linked.word >= 0 ? built.fail : linked.nextWord;
            queue.push_back(next);
        }
    }
}

int SubstringMatcher::child(int i_node, ushort i_unit) const {
    const auto& edges = m_nodes[static_cast<std::size_t>(i_node)].edges;
    const auto found = std::lower_bound(edges.begin(), edges.end(), std::make_pair(i_unit, 0),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    return found != edges.end() && found->first == i_unit ? found->second : -1;
}

int SubstringMatcher::step(int i_node, ushort i_unit) const {
    for (;;) {
        const int next = child(i_node, i_unit);
        if (next >= 0)
            return next;
        // Each fail link leads to a shallower node, so the climb ends at the root at the latest.
        if (i_node == 0)
            return 0;
        i_node = m_nodes[static_cast<std::size_t>(i_node)].fail;
    }
}

bool SubstringMatcher::containsAny(const QString& i_text) const {
    if (m_hasEmptyWord)
        return true;
    if (m_wordCount == 0)
        return false;
    int node = 0;
    for (QChar c : i_text) {
        node = step(node, c.unicode());
        const Node& reached = m_nodes[static_cast<std::size_t>(node)];
        // nextWord catches a word inside a longer partial match: with "he" and "shed", the text
        // "she" matches through it.
        if (reached.word >= 0 || reached.nextWord >= 0)
            return true;
    }
    return false;
}

bool SubstringMatcher::containsAll(const QString& i_text) const {
    int missing = m_wordCount - (m_hasEmptyWord ? 1 : 0);
    if (missing == 0)
        return true;
    // When the counter wraps to 0, old marks could equal a new pass number, so they are cleared; 0
    // means never seen.
    if (++m_pass == 0) {
        std::fill(m_seenInPass.begin(), m_seenInPass.end(), 0u);
        m_pass = 1;
    }
    int node = 0;
    for (QChar c : i_text) {
        node = step(node, c.unicode());
        for (int at = m_nodes[static_cast<std::size_t>(node)].word >= 0
                          ? node
                          : m_nodes[static_cast<std::size_t>(node)].nextWord;
             at >= 0; at = m_nodes[static_cast<std::size_t>(at)].nextWord) {
            unsigned& seen =
                m_seenInPass[static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(at)].word)];
            // A repeated word counts once, but the walk goes on to the shorter words that end
            // here.
            if (seen == m_pass)
                continue;
            seen = m_pass;
            if (--missing == 0)
                return true;
        }
    }
    return false;
}
