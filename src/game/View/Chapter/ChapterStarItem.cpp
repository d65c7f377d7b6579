/*
 * Fills one row of the chapter-star list and answers its clicks. OnInit looks up the child parts
 * once; SetData then loads a table row by index and passes the star total to RefreshProgress,
 * which works out the state and hands it to UpdateState for the look. OnClickAward acts on the
 * stored State alone, so the state has to be current before a click. Claimed flags live in
 * ChapterStarManager, not in the row.
 */
#include "View/Chapter/ChapterStarItem.h"

#include <string>

#include "Base/AssetManager.h"
#include "Config/ItemInfoConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Chapter/ChapterStarManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Null when the path or the component is missing, so the members filled from it are tested before
// use.
template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

}  // namespace

void ChapterStarItem::OnInit() {
  engine::Transform* t = transform();
  backgoundImage = gameObject()->GetComponent<engine::Image>();
  maskImage = Part<engine::Image>(t, "Mask");
  if (maskImage) maskImage->gameObject()->SetActive(false);
  progressText = Part<engine::Text>(t, "Text_1");
  for (size_t i = 0; i < 3; ++i) {
    AwardImgs[i] = Part<engine::Image>(t, "award_" + std::to_string(i));
    AwardTexts[i] = Part<engine::Text>(t, "award_" + std::to_string(i) + "/Text");
  }
  point = Part<engine::Image>(t, "point");
  lightbg = Part<engine::Image>(t, "lightbg");
  if (lightbg) lightbg->gameObject()->SetActive(false);
  btn = gameObject()->GetComponent<UIButton>();
  // Bound once for the life of the item. The handler reads State at the click, so a row given new
  // data needs no new binding.
  if (btn) btn->AddClick([this] { OnClickAward(); });
}

// The tweens move this object's transform, so they are stopped where they are before it goes.
void ChapterStarItem::OnDestroy() {
  if (tw.IsActive()) tw.Kill(false);
  if (sq.IsActive()) sq.Kill(false);
}

void ChapterStarItem::SetData(int index) {
  ChapterStarManager* m = ChapterStarManager::inst;
  // Checked first because GetConfigIDByIndex uses at(), which throws for an index out of range.
  if (!m || index < 0 || index >= m->GetConfigCount()) return;
  // Named by its row, so that a path (the tutorial's forced clicks) finds the item of a row.
  gameObject()->set_name("item" + std::to_string(index));
  ID = m->GetConfigIDByIndex(index);
  const ChapterStarConfig* row = ChapterStarConfig::GetConfig(ID);
  if (!row) return;
  config = *row;
  maxStarCount = config.max_star_count;
  // Cleared so that no award of a row shown earlier stays in a slot this row leaves empty.
  awards = {};
  auto grid = NumParse::IntArray2(config.awardInfo);
  for (size_t k = 0; k < 3; ++k) {
    // A slot needs an entry with at least two numbers, id and count. With two entries, slots 0 and
    // 1 are filled and slot 2 is hidden, keeping type 0.
    bool has = grid && k < grid->size() && (*grid)[k].size() >= 2;
    if (has) awards[k] = Award(101, (*grid)[k][0], (*grid)[k][1], 0);
    if (AwardImgs[k]) {
      AwardImgs[k]->gameObject()->SetActive(has);
      if (has) {
        const ItemInfoConfig* item = ItemInfoConfig::GetConfig(awards[k].id);
        AwardImgs[k]->set_sprite(item ? AssetManager::LoadSpriteResourcesByAtlas(item->Items_IconFileName) : nullptr);
      }
    }
    if (AwardTexts[k] && has) AwardTexts[k]->set_text("x" + std::to_string(awards[k].count));
  }
  // Last, because it needs the maxStarCount and config.id set above.
  RefreshProgress(m->AllStarsCount);
}

void ChapterStarItem::PressFeedback(bool on) {
  if (!btn) return;
  if (!on) {
    btn->RemoveBtnDown();
    btn->RemoveBtnUp();
    return;
  }
  auto press = [this](float scale) {
    // The running scale tween is ended first, so that a quick release doesn't leave two tweens
    // scaling the row.
    if (tw.IsActive()) tw.Kill(true);
    tw = engine::TweenScale(transform(), scale, 0.1f);
    tw.SetTarget(gameObject());
  };
  btn->AddBtnDown([press] { press(0.95f); });
  btn->AddBtnUp([press] { press(1.f); });
}

// Needs maxStarCount and config from SetData. With a maximum of 10, a count of 7 shows "7/10" and
// stays NotComplete, while 12 shows "10/10" and the saved flag picks Claimed or NotClaimed.
void ChapterStarItem::RefreshProgress(int count) {
  ChapterStarItemState next;
  if (count < maxStarCount) {
    if (progressText) progressText->set_text(std::to_string(count) + "/" + std::to_string(maxStarCount));
    PressFeedback(true);
    next = ChapterStarItemState::NotComplete;
  } else {
    if (progressText) progressText->set_text(std::to_string(maxStarCount) + "/" + std::to_string(maxStarCount));
    next = ChapterStarManager::GetChapterStarClaimedState(config.id) ? ChapterStarItemState::Claimed
                                                                     : ChapterStarItemState::NotClaimed;
    PressFeedback(false);
  }
  UpdateState(next);
}

void ChapterStarItem::UpdateState(ChapterStarItemState next) {
  // An unchanged state skips the redraw. A new item starts as NotComplete, so its first look comes
  // from the template and must match the defaults below.
  if (next == State) return;
  const char* sprite = "ChapterStar/选项框_不可领取";
  bool mask = false, light = false;
  engine::Color dot = Rgba(228, 212, 187, 66);
  if (next == ChapterStarItemState::NotClaimed) {
    sprite = "ChapterStar/选项框_待领取";
    dot = Rgba(255, 255, 255, 33);
    light = true;
  } else if (next == ChapterStarItemState::Claimed) {
    sprite = "ChapterStar/选项框_已领取";
    mask = true;
  }
  if (backgoundImage) backgoundImage->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(sprite));
  if (maskImage) maskImage->gameObject()->SetActive(mask);
  if (point) point->set_color(dot);
  if (lightbg) lightbg->gameObject()->SetActive(light);
  State = next;
}

void ChapterStarItem::OnClickAward() {
  switch (State) {
    case ChapterStarItemState::NotClaimed: {
      std::vector<Award> list;
      for (const Award& a : awards)
        if (a.type != 0) list.push_back(a);
      ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>("章节星星", list), true);
      // The flag is saved and the state changed in the same click, so the next click takes the
      // Claimed branch and gives no second reward.
      ChapterStarManager::SetChapterStarClaimed(config.id);
      UpdateState(ChapterStarItemState::Claimed);
      PressFeedback(false);
      break;
    }
    case ChapterStarItemState::Claimed: {
      // A wobble still running is ended before the next starts, so that two sequences don't turn
      // the row at once.
      if (sq.IsActive()) sq.Kill(true);
      sq = engine::NewSequence();
      engine::Transform* t = transform();
      // The five turns last 0.34 s together and end at angle 0, so the row is level again.
      sq.Append(engine::TweenLocalRotateZ(t, 3, 0.02f));
      sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
      sq.Append(engine::TweenLocalRotateZ(t, 3, 0.1f));
      sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
      sq.Append(engine::TweenLocalRotateZ(t, 0, 0.02f));
      if (auto* g = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true)) {
        // Fades in from 0.1 to 0.3 s and out until 0.5 s, alongside the turns.
        sq.Insert(0.1f, engine::TweenFade(g, 1, 0.2f));
        sq.Insert(0.3f, engine::TweenFade(g, 0, 0.2f));
      }
      sq.SetTarget(gameObject());
      ViewManager::OpenView(ViewType::AlertView,
                            std::make_shared<StringArg>(WordConfig::GetValue("Tips_RewardsClaimed")));
      break;
    }
    case ChapterStarItemState::NotComplete:
      ViewManager::OpenView(ViewType::AlertView,
                            std::make_shared<StringArg>(WordConfig::GetValue("Tips_StarsNoEnough")));
      break;
  }
}
