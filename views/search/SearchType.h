#pragma once

// The kind of search a ticket belongs to: where its tab goes and which icon it shows.
enum class SearchType {
    // A file search over the whole network.
    All = 0,
    // A repeated search of a wish-list term; its tab opens with the first results.
    WishList = 1,
    // A search of the users of the user list.
    UserList = 2,
    // A search of the users of one room.
    Room = 3,
};
