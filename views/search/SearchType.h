#pragma once

// The kind of search a ticket belongs to.
enum class SearchType {
    // A file search over the whole network.
    All = 0,
};
