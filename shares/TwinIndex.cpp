#include "shares/TwinIndex.h"

#include "shares/SharedFoldersManager.h"
#include "store/ItemBody.h"
#include "store/TextHelpers.h"
#include "store/Value.h"

#include <algorithm>
#include <functional>
#include <string_view>

std::string TwinIndex::twinOf(const std::string& i_value) {
    const bool ascii = std::all_of(i_value.begin(), i_value.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (!ascii)
        return Value(SharedFoldersManager::getAbsoluteFileName(ToQString(i_value))).bytes();
    // What the Unicode lower-casing and the separator rule make of ASCII, byte by byte: most names
    // are ASCII, and a million of them pass here during a merge.
    std::string twin;
    twin.reserve(i_value.size());
    for (char c : i_value) {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == '/' && !twin.empty() && twin.back() == '/')
            continue;
        twin += c;
    }
    return twin;
}

std::uint64_t TwinIndex::hashOf(const std::string& i_twin) {
    return std::hash<std::string_view>()(i_twin);
}

void TwinIndex::add(Item i_item) {
    if (i_item.isNull())
        return;
    m_added.emplace_back(hashOf(twinOf(i_item.body()->value.bytes())), i_item.body());
}

void TwinIndex::fileAdded() const {
    if (m_added.empty())
        return;
    std::stable_sort(m_added.begin(), m_added.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Into an empty tree each one goes at its end; else the sorted run visits the nodes in order.
    m_items.insert(m_added.begin(), m_added.end());
    m_added.clear();
    m_added.shrink_to_fit();
}

void TwinIndex::remove(Item i_item) {
    if (i_item.isNull())
        return;
    fileAdded();
    const auto range = m_items.equal_range(hashOf(twinOf(i_item.body()->value.bytes())));
    for (auto entry = range.first; entry != range.second; ++entry)
        if (entry->second == i_item.body()) {
            m_items.erase(entry);
            return;
        }
}

ItemSet TwinIndex::items(const QString& i_normalised) const {
    fileAdded();
    ItemSet found;
    const std::string twin = Value(i_normalised).bytes();
    const auto range = m_items.equal_range(hashOf(twin));
    for (auto entry = range.first; entry != range.second; ++entry)
        if (!entry->second->removed && twinOf(entry->second->value.bytes()) == twin)
            found.insert(Item(entry->second));
    return found;
}
