#pragma once
#include <string>
#include <vector>

#include "Main/Award.h"
#include "Main/UIView.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Mask;
class RawImage;
class RectMask2D;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class AwardItem;
class UIButton;

// The reward popup: opened with an AwardArrayArg, it shows the awards four to a row and grants each
// as it shows it; its song form presents a newly unlocked song instead. Closing runs the opener's
// action once, and the actions callers appended to IssueAction once the close animation has ended.
class GetRewardView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Reward/GetRewardView";
  std::string awardItemPath = "Prefab/View/Reward/AwardItem";

  engine::RectTransform* awardParent = nullptr;
  std::vector<AwardItem*> awardObjs;
  engine::ScrollRect* ScrollView = nullptr;
  engine::RectMask2D* viewportMask = nullptr;
  engine::Text* title = nullptr;
  engine::Mask* mask = nullptr;
  engine::GameObject* effct = nullptr;
  engine::Vector3 effectScale{1, 1, 1};
  engine::Tween effectTweener;
  engine::GameObject* adBtn = nullptr;
  engine::GameObject* lilCover = nullptr;
  UIButton* playBtn = nullptr;
  UIButton* closeBtn = nullptr;
  engine::Text* closeText = nullptr;
  UIButton* guide_area = nullptr;
  std::vector<engine::RectTransform*> lines;
  std::vector<engine::RawImage*> rawImages;
  std::string showBy;
  std::vector<Award> awards;
  Action closeAction;
  // Run once, in order, after the close animation, then cleared; callers append after opening.
  std::vector<Action> IssueAction;
  engine::AudioClipPtr saveClip;
  bool needToClose = false;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;

  // The scroll height for n awards (four a row): 220 + 150 per extra row, at most 520.
  static float ScrollHeight(int n);
  static int ExtraRows(int n);

 private:
  void ReturnItems();
  void ShowAwards();
  void ShowSong();
  void LeaveSongForm();
  void FindParts();
  engine::RectTransform* scrollRect_ = nullptr;
  engine::GameObject* paw_ = nullptr;
  engine::Image* scrollImage_ = nullptr;
  bool songForm_ = false;
};
