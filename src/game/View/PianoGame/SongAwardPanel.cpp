/*
 * Shows and advances a three-step award whose third step gives a locked song. Init finds the child
 * parts, SetAward loads the song and the step, and Awarding plays that step, so they have to run
 * in this order. Awarding stores the next counter but leaves awardCount as it was, which lets
 * ClickShow still recognise a gift settlement afterwards.
 */
#include "View/PianoGame/SongAwardPanel.h"

#include <algorithm>
#include <memory>

#include "Main/Award.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/SettlementNewSongsItem.h"
#include "engine/core/game_object.h"
#include "engine/loop/routine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

void SongAwardPanel::Init() {
  // The order of the children is the order of the steps: items[0] belongs to count 1.
  items.clear();
  for (SettlementNewSongsItem* item : gameObject()->GetComponentsInChildren<SettlementNewSongsItem>(true))
    items.emplace_back(item);
  if (engine::Transform* t = transform()->Find("lilCover/Cover")) {
    coverimg = t->gameObject()->GetComponent<engine::RawImage>();
    UIButton* button = t->gameObject()->GetOrAddComponent<UIButton>();
    engine::Ref<SongAwardPanel> self(this);
    button->AddClick([self] {
      if (self) self->ClickShow();
    });
  }
  if (engine::Transform* t = transform()->Find("lilCover")) lilcoverimg = t->gameObject()->rectTransform();
  if (engine::Transform* t = transform()->Find("newSongsBg/fill"))
    fillLine = t->gameObject()->GetComponent<engine::Image>();
}

void SongAwardPanel::SetAward() {
  MusicManager& catalogue = MusicManager::Instance();
  nextsong = catalogue.GetNewestSong(0, true);
  if (lilcoverimg) lilcoverimg->gameObject()->SetActive(nextsong != kNoSong);
  if (nextsong == kNoSong) return;
  MusicInfo song = catalogue.LevelIdToMusicInfo(nextsong);
  if (std::shared_ptr<CoverInfo> info = catalogue.GetCoverInfo(song.musicId)) {
    // The texture arrives later, so the callback holds a Ref to the frame and does nothing if the
    // panel's cover has gone by then.
    engine::Ref<engine::RectTransform> frame = lilcoverimg;
    catalogue.CoverLoader.LoadTextureAsync(info, [frame](std::shared_ptr<engine::Texture> texture) {
      if (!frame || !texture) return;
      for (engine::RawImage* raw : frame->gameObject()->GetComponentsInChildren<engine::RawImage>(true))
        raw->set_texture(texture);
    });
  }
  // A stored value outside 1..3 (an older or damaged store) counts as the first step.
  awardCount = engine::PlayerPrefs::GetInt(kCounterKey, 1);
  if (awardCount < 1 || awardCount > 3) awardCount = 1;
  for (size_t i = 0; i < items.size(); ++i) {
    SettlementNewSongsItem* item = items[i].Get();
    if (!item) continue;
    if (item->item) item->item->set_localScale({1, 1, 1});
    // Marks the steps before the current one as done; at count 3 the first two items are full and
    // the third is left for Awarding to play.
    if (item->itemImage) item->itemImage->set_fillAmount(int(i) < awardCount - 1 ? 1.f : 0.f);
  }
  // The line starts at 0.1 and gains a quarter for each finished step: 0.1, 0.35 or 0.6 for counts
  // 1, 2 and 3.
  if (fillLine) fillLine->set_fillAmount(float(awardCount - 1) * 0.25f + 0.1f);
}

engine::Coroutine SongAwardPanel::Awarding(std::function<void()> buttonsUsable) {
  // With no song to give, the counter is not advanced, but the callback must still run or the
  // caller's buttons would stay waiting.
  if (nextsong == kNoSong) {
    if (buttonsUsable) buttonsUsable();
    co_return;
  }
  engine::Ref<SongAwardPanel> self(this);
  engine::TweenScale(transform(), 1.05f, 0.2f).SetTarget(transform());
  auto done = [self, buttonsUsable] {
    if (self) engine::TweenScale(self->transform(), 1.f, 0.2f).SetTarget(self->transform());
    if (buttonsUsable) buttonsUsable();
  };
  // SetAward keeps awardCount within 1 to 3, so the subtraction cannot go below zero. If the item
  // is missing, done runs directly and the buttons are still released.
  size_t step = size_t(awardCount - 1);
  if (step < items.size() && items[step])
    items[step]->Play(awardCount, fillLine.Get(), done);
  else
    done();
  // The counter and the gift's unlock are stored at once, so that leaving the settlement before the
  // gift is presented loses neither.
  int count = awardCount;
  engine::PlayerPrefs::SetInt(kCounterKey, NextCount(count));
  if (count == 3) MusicManager::Instance().LevelIdToMusicInfo(nextsong).Unlock(false);
  // The gift opens after a fixed second, independent of when the step's animation calls done.
  co_await engine::WaitForSeconds{1.f};
  if (count == 3) OpenGiftView();
}

void SongAwardPanel::ClickShow() {
  if (awardCount == 3 && nextsong != kNoSong) OpenGiftView();
}

void SongAwardPanel::OpenGiftView() {
  ViewManager::OpenView(
      ViewType::GetRewardView,
      std::make_shared<AwardArrayArg>("歌曲", std::vector<Award>{Award(AwardType::Music, nextsong, 0, 0)}));
}
