#pragma once
// How a board's row holds its result: the property name and the member (song rows and album rows).
#include "View/Ranking/QuillmereBillboard.h"

namespace QuillmereBillboard {

template <class Row>
struct RowResult;
template <>
struct RowResult<LevelBillboardData> {
  using Record = LevelInfo;
  static constexpr const char* kName = "SongInfo";
  static auto& Of(LevelBillboardData& r) { return r.SongInfo; }
  static const auto& Of(const LevelBillboardData& r) { return r.SongInfo; }
};
template <>
struct RowResult<AlbumBillboardData> {
  using Record = AlbumInfo;
  static constexpr const char* kName = "AlbumInfo";
  static auto& Of(AlbumBillboardData& r) { return r.albumInfo; }
  static const auto& Of(const AlbumBillboardData& r) { return r.albumInfo; }
};

}  // namespace QuillmereBillboard
