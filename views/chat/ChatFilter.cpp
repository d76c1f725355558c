#include "views/chat/ChatFilter.h"

#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"

ChatFilter* ChatFilter::Obj() {
    static ChatFilter* filter = new ChatFilter;
    return filter;
}

bool ChatFilter::IsFiltered(QString i_text) const {
    Type* words = d.hasType("filter_word");
    if (!words)
        return false;
    const QString text = i_text.toLower();
    for (Item word : words->items()) {
        const QString value = word.asString();
        // An empty word would match every line.
        if (!value.isEmpty() && text.contains(value))
            return true;
    }
    return false;
}

void ChatFilter::NotifyChatFiltered(QString i_text) {
    emit ChatFiltered(i_text);
}
