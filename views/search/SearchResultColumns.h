#pragma once

// The columns of a search results tab, grouped or flat, in the order the tab lays them out.
namespace SearchResultColumn {
constexpr int kUser = 0;
constexpr int kFree = 1;
constexpr int kSpeed = 2;
constexpr int kFolder = 3;
constexpr int kFile = 4;
constexpr int kSize = 5;
constexpr int kAttributes = 6;
} // namespace SearchResultColumn
