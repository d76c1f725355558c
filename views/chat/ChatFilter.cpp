/*
 * Decides whether a chat line contains a filter word, using a list cached from the "filter_word"
 * items. Adding or removing an item only sets m_stale, and words() refills the list at the next
 * check.
 */
#include "views/chat/ChatFilter.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "views/chat/ChatLogText.h"

ChatFilter* ChatFilter::Obj() {
    static ChatFilter* filter = new ChatFilter;
    return filter;
}

void ChatFilter::OnWordsChanged(Item) {
    m_stale = true;
}

const QStringList& ChatFilter::words() {
    Type* type = d.hasType("filter_word");
    // The type may appear after the first check. Comparing pointers attaches the handlers once
    // when it does, not on every call.
    if (type != mp_wordType) {
        mp_wordType = type;
        m_stale = true;
        if (type) {
            type->itemAdded.addHandler(new EventHandler<ChatFilter, Item>(this, &ChatFilter::OnWordsChanged));
            type->itemRemoved.addHandler(
                new EventHandler<ChatFilter, Item>(this, &ChatFilter::OnWordsChanged));
        }
    }
    if (m_stale) {
        m_words.clear();
        if (type)
            for (Item word : type->items())
                m_words << word.asString();
        m_stale = false;
    }
    return m_words;
}

bool ChatFilter::IsFiltered(QString i_text) {
    return ContainsFilterWord(i_text, words());
}

void ChatFilter::NotifyChatFiltered(QString i_text) {
    emit ChatFiltered(i_text);
}
