#pragma once
#include <vector>

#include "AdditionalFunctions/LiveView.h"

// What the room state, the main task chain and the tutorial ask of the room view
// ("Prefab/View/Room/RoomView") while that view exists: the view implements this beside UIView and
// registers itself when it is created (LiveView<IRoomView>::Set(this)).
class IRoomView {
 public:
  virtual ~IRoomView() = default;
  // Redraws one furniture piece in a variant (select: the player is comparing variants).
  virtual void SwitchFurniture(int id, int index, bool select) = 0;
  virtual void ScaleFurniture(int id, int index) = 0;
  // Dresses the character in a variant of a clothing item.
  virtual void SwitchCloth(int id, int index) = 0;
  // Replays the chapter: one entry per completed task, a furniture id or 0.
  virtual void PlayFurnitureAnim(const std::vector<int>& history) = 0;
  // Stops the character's walk.
  virtual void RolePauseMove() = 0;
};

// The room view while it exists, else null.
inline IRoomView* LiveRoomView() { return LiveView<IRoomView>::Get(); }
