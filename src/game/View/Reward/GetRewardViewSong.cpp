// The song form of the reward view: a newly unlocked song with its cover, names and a play button.
#include "AdditionalFunctions/SdkHelper.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Reward/GetRewardView.h"
#include "View/Reward/RewardNeighbours.h"
#include "View/Reward/SongNameFit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

engine::Text* TextAt(engine::GameObject* panel, const char* name) {
  engine::Transform* t = panel ? panel->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Sets visibility and interactable together, so a hidden button cannot stay clickable by its flag;
// a null button is ignored.
void Show(UIButton* b, bool on) {
  if (!b) return;
  b->gameObject()->SetActive(on);
  b->interactable = on;
}

}  // namespace

// Dresses the popup for one song without building award items, so nothing is granted through
// AwardItem here. Every change made here to colours, buttons, line widths or the back setting
// needs its counterpart in LeaveSongForm.
void GetRewardView::ShowSong() {
  songForm_ = true;
  SdkHelper::Track("UE", "view_show", "结算页歌曲奖励");
  if (scrollImage_) scrollImage_->set_color({0.992f, 0.937f, 0.855f, 1});
  if (paw_) paw_->SetActive(true);
  if (lilCover) lilCover->SetActive(true);
  // Only the first award counts, and its id is the level; an empty list gives level 0.
  int levelId = awards.empty() ? 0 : awards[0].id;
  std::string name, singer;
  if (RewardNeighbours::SongTexts(levelId, &name, &singer)) {
    if (engine::Text* t = TextAt(lilCover, "SongName")) SongNameFit::Fit(t, name, 500);
    if (engine::Text* t = TextAt(lilCover, "SingerName")) SongNameFit::Fit(t, singer, 500);
  }
  // Both loads end later, possibly after the popup is gone, so their callbacks test this Ref
  // first.
  engine::Ref<GetRewardView> self(this);
  RewardNeighbours::LoadSongCover(levelId, [self](std::shared_ptr<engine::Texture> cover) {
    if (!self || !cover) return;
    for (engine::RawImage* raw : self->rawImages)
      if (raw) raw->set_texture(cover);
  });
  RewardNeighbours::LoadSongClip(levelId, [self](engine::AudioClipPtr clip) {
    if (!self || !clip || !AudioManager::inst) return;
    // The current music must be remembered before the song replaces it, or there would be nothing
    // to go back to.
    if (auto* music = AudioManager::inst->backMusic.Get()) self->saveClip = music->clip();
    // If the popup is no longer enabled when the clip arrives, the song is not started.
    if (self->enabled()) AudioManager::inst->PlayBackMusic(clip, true, 0.8f);
  });
  // The same height that ScrollHeight gives two rows of awards; ShowAwards sets its own height on
  // the next opening.
  if (scrollRect_) scrollRect_->set_sizeDelta({scrollRect_->sizeDelta().x, 370});
  if (playBtn) {
    Show(playBtn, true);
    // levelId is captured by value, since awards is emptied when the popup closes.
    playBtn->AddClick([levelId] {
      SdkHelper::Track("UE",
                       {Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue(std::string("结算界面下一关")),
                        Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("结算页歌曲奖励"))});
      RewardNeighbours::SetCurrentLevel(levelId);
      // Hiding comes before opening, otherwise it would take the two new views away as well.
      ViewManager::HideAllView(false);
      ViewManager::OpenView(ViewType::PianoGameView);
      ViewManager::OpenView(ViewType::PianoPrepareView);
    });
  }
  if (setting) setting->hideOnClickBack = false;
  // guide_area lies under this text and disappears with it, which leaves the close and play
  // buttons as the way out.
  if (closeText) closeText->gameObject()->SetActive(false);
  Show(closeBtn, true);
  for (engine::RectTransform* line : lines)
    if (line) line->set_sizeDelta({275, line->sizeDelta().y});
  RewardNeighbours::ShowSettlementEffect();
}

// Writes fixed values, not remembered ones: white, width 165 and hideOnClickBack true are taken as
// the normal look.
void GetRewardView::LeaveSongForm() {
  songForm_ = false;
  if (AudioManager::inst)
    if (auto* music = AudioManager::inst->backMusic.Get(); music && saveClip && music->clip() != saveClip)
      AudioManager::inst->PlayBackMusic(saveClip, true, 1);
  // Forgotten so that the next song form cannot restore a clip from this one.
  saveClip = nullptr;
  if (scrollImage_) scrollImage_->set_color(engine::Color::white());
  if (paw_) paw_->SetActive(false);
  if (lilCover) lilCover->SetActive(false);
  Show(playBtn, false);
  Show(closeBtn, false);
  if (setting) setting->hideOnClickBack = true;
  if (closeText) closeText->gameObject()->SetActive(true);
  for (engine::RectTransform* line : lines)
    if (line) line->set_sizeDelta({165, line->sizeDelta().y});
  RewardNeighbours::AllowSettlementButtons();
}
