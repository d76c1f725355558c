#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/inlined_vector.h>

#include <cstddef>
#include <string_view>

class ItemBody;
class SearchResultListItem;

// A tab's file rows by user, folder and name, so that a new download finds its rows with one
// lookup however many results are open. The folder and name are taken by their hash; a row found
// may have gone meanwhile, so callers check it before they follow it.
class SearchMarkIndex {
public:
    // The user is compared by address only.
    static std::size_t keyOf(const ItemBody* ip_user, std::string_view i_folder, std::string_view i_name);

    void add(std::size_t i_key, const ItemBody* ip_user, SearchResultListItem* ip_row);

    template <class Visit> void forEach(std::size_t i_key, const ItemBody* ip_user, Visit i_visit) const {
        const auto found = m_rows.find(i_key);
        if (found == m_rows.end())
            return;
        for (const Entry& entry : found->second)
            if (entry.user == ip_user)
                i_visit(entry.row);
    }

private:
    struct Entry {
        const ItemBody* user;
        SearchResultListItem* row;
    };
    absl::flat_hash_map<std::size_t, absl::InlinedVector<Entry, 1>> m_rows;
};
