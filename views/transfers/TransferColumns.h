#pragma once

// The columns of the downloads and uploads lists, in the order TransfersForm lays them out; the
// uploads list has all but the last.
namespace TransferColumn {
constexpr int kUser = 0;
constexpr int kFolder = 1;
constexpr int kFile = 2;
constexpr int kStatus = 3;
constexpr int kProgress = 4;
constexpr int kEta = 5;
constexpr int kKbs = 6;
constexpr int kSize = 7;
constexpr int kPlace = 8;
constexpr int kCount = 9;
} // namespace TransferColumn
