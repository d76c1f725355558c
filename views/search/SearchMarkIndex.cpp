/*
 * Turns a user, folder and name into one hash and files rows under it; adding and finding must
 * both take their key from keyOf.
 */
#include "views/search/SearchMarkIndex.h"

#include <absl/hash/hash.h>
#include <absl/strings/string_view.h>

#include <tuple>

std::size_t SearchMarkIndex::keyOf(const ItemBody* ip_user, std::string_view i_folder,
                                   std::string_view i_name) {
    // Seeded per process, so a peer cannot choose names that fall together.
    return absl::Hash<std::tuple<const ItemBody*, absl::string_view, absl::string_view>>()(
        std::make_tuple(ip_user, absl::string_view(i_folder.data(), i_folder.size()),
                        absl::string_view(i_name.data(), i_name.size())));
}

void SearchMarkIndex::add(std::size_t i_key, const ItemBody* ip_user, SearchResultListItem* ip_row) {
    // Several rows may share a key, so they are appended, with the user kept beside each for
    // forEach to compare.
    m_rows[i_key].push_back({ip_user, ip_row});
}
