/*
 * Drawing helpers shared by the leaderboard rows, each writing one aspect of a row into parts the
 * caller has already found. They keep no state of their own, and parts that are null are skipped,
 * so a prefab may lack some of them. The rows call them from OnRefresh, with Appear last.
 */
#include "View/Ranking/RankRowParts.h"

#include "Extend/ImageExtensions.h"
#include "Main/GameArt.h"
#include "View/PianoGame/LabelGradient.h"
#include "View/Ranking/RankingArt.h"
#include "View/Ranking/RankingManager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace RankRowParts {

void ShowPlace(engine::Image* medal, engine::Text* number, int position) {
  RankingArt::Register();
  static const char* medals[] = {"Ranking/金牌", "Ranking/银牌", "Ranking/铜牌"};
  if (medal) {
    // Positions count from 1, so 2 takes medals[1]. Anything outside 1 to 3, including 0, gets the
    // plain plate.
    ImageExtensions::LoadSprite(medal, position >= 1 && position <= 3 ? medals[position - 1] : "Ranking/名次底");
    medal->set_preserveAspect(true);
  }
  if (number) {
    number->gameObject()->SetActive(position > 3);
    number->set_text(std::to_string(position));
  }
}

void ShowAvatar(engine::Image* avatar, const std::string& head) {
  if (avatar) ImageExtensions::LoadSprite(avatar, "Avatars/" + head);
}

void ShowFlag(engine::Image* flag, const std::string& country) {
  if (!flag) return;
  GameArt::Register();
  auto sprite = country.empty() ? nullptr : GameArt::AtlasSprite("NationalFlag/" + country);
  // An empty country skips the lookup; an empty code and a code the atlas lacks both end at the
  // same fallback sprite.
  flag->set_sprite(sprite ? sprite : GameArt::AtlasSprite("NationalFlag/Aearth"));
}

void ShowSongAchievement(engine::Text* text, int achievement) {
  if (!text) return;
  if (achievement == 2) {
    text->set_text(" ALL PERFECT");
    text->set_color(kSongPerfect);
  } else if (achievement == 1) {
    text->set_text("ALL COMBO");
    text->set_color(kSongCombo);
  } else if (achievement == 0) {
    text->set_text("");
  }
}

void ShowAlbumAchievement(engine::Text* text, int achievement) {
  if (!text) return;
  RankingManager* m = RankingManager::Instance;
  if (achievement == 2) {
    text->set_text("Perfect Master");
    // The gradient component is reused if present, so refreshing a row does not stack several.
    // Without a manager the words still appear, only without a new gradient.
    if (m) text->gameObject()->GetOrAddComponent<LabelGradient>()->Set(m->PerfectMaster());
  } else if (achievement == 1) {
    text->set_text("PerfectCombo Master");
    if (m) text->gameObject()->GetOrAddComponent<LabelGradient>()->Set(m->ComboMaster());
  } else if (achievement == 0) {
    text->set_text("");
  }
}

void ShowStars(engine::Transform* starParent, int stars) {
  if (!starParent) return;
  // At most three children are coloured, by position: with 2 stars, children 0 and 1 are lit and
  // child 2 is grey. A child without an image is skipped but keeps its position.
  for (int i = 0; i < starParent->childCount() && i < 3; ++i)
    if (auto* img = starParent->GetChild(i)->gameObject()->GetComponent<engine::Image>())
      img->set_color(i < stars ? kStarOn : kStarOff);
}

void Appear(engine::Sequence& seq, engine::CanvasGroup* group, engine::Transform* row) {
  // The running animation is stopped first, even when the row turns out to be unusable, so two
  // sequences never move the same row.
  if (seq.IsActive()) seq.Kill(false);
  if (!group || !row) return;
  group->alpha = 0;
  engine::Vector3 p = row->localPosition();
  const float y = p.y;
  row->set_localPosition({p.x, y - 200, p.z});
  seq = engine::NewSequence();
  seq.Append(engine::TweenLocalMoveY(row, y, 0.6f));
  // Join runs the fade beside the move. A row at y -100 starts at -300 with alpha 0 and is back at
  // -100, fully visible, after 0.6 s.
  seq.Join(engine::TweenFade(group, 1, 0.6f));
  seq.SetTarget(row->gameObject());
}

}  // namespace RankRowParts
