#pragma once
#include <vector>

#include "Event/IArg.h"
#include "Main/Award.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class AlbumAwardPanel;
class TipClose;

// One album chest: locked (a tap previews its awards), claimable once a third, two thirds or all of
// the album's levels are cleared (it wobbles and shows a red dot; a tap grants it through the reward
// view), or claimed for good (a tap shows a notice).
class AlbumAwardItem : public engine::Component {
 public:
  int selfIndex = 0;  // 1 to 3
  TipClose* parent = nullptr;
  engine::Image* selfImage = nullptr;
  engine::GameObject* received = nullptr;
  engine::GameObject* mentionPoint = nullptr;
  std::vector<Award> awards;
  int status = 0;  // 0 locked, 1 claimable, 2 claimed
  engine::Transform* originalParent = nullptr;
  int originalIdx = 0;
  engine::Sequence sq;
  engine::Animator* animator = nullptr;
  bool playing = false;
  AlbumAwardPanel* panel = nullptr;

  // `p` is the preview popup, `idx` the chest number; the panel is the one the chest sits in.
  void Init(TipClose* p, int idx);
  void SetInfo(ArgPtr arg);
  void CheckStatus(bool setInfo);
  void ShowOrClaim();
  // The stored claim flag "album{album}_reward{chest}".
  static bool Claimed(int albumId, int chest);
  // Cleared levels at which chest `chest` of an album of `levels` levels opens: levels / 3 * chest.
  static float Threshold(int levels, int chest);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ClaimCompleted();
  void GiveInputBack();
  bool blocking_ = false;
};
