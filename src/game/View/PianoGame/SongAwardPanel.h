#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace engine {
class Image;
class RawImage;
class RectTransform;
}  // namespace engine
class SettlementNewSongsItem;

// The settlement's gift panel: counts settlements 1, 2, 3 in the plain key "awardCount" and on every
// third unlocks the first still-locked song and presents it.
class SongAwardPanel : public engine::Component {
 public:
  static constexpr const char* kCounterKey = "awardCount";
  static constexpr int kNoSong = 101;  // `nextsong` when no locked song is left

  std::vector<engine::Ref<SettlementNewSongsItem>> items;
  int nextsong = kNoSong;
  int awardCount = 1;
  engine::Ref<engine::RawImage> coverimg;          // "lilCover/Cover"
  engine::Ref<engine::RectTransform> lilcoverimg;  // "lilCover"
  engine::Ref<engine::Image> fillLine;             // "newSongsBg/fill"

  void Init();
  // Reads the gift song and the counter and shows the steps done so far.
  void SetAward();
  // The step of this settlement, and the gift on the third; `buttonsUsable` once the step is shown.
  engine::Coroutine Awarding(std::function<void()> buttonsUsable);
  // The gift cover's tap: presents the gift song when this settlement gives it.
  void ClickShow();

  // The counter stored for the next settlement after one that read `count`.
  static int NextCount(int count) { return count >= 3 ? 1 : count + 1; }

 private:
  void OpenGiftView();
};
