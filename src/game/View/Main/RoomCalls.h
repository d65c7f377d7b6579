#pragma once
#include <functional>

namespace engine {
class RectTransform;
class SkeletonGraphic;
}  // namespace engine

// What the home screen's views ask of the room under them (the room view and its camera). Each call
// does nothing while no room view is live, so the home screen works over an absent room.
namespace RoomCalls {

// RoomDrag.SetInputDrag: whether the room camera follows drags.
void SetInputDrag(bool on);
// RoomView.SetInputDrag: the room recomputes whether it may be dragged now.
void RecomputeInputDrag();
// RoomView.RolePauseMove / RoleMove.Play: the character's walk.
void PauseRole();
void PlayRole();
// RoomView.DragToCenter: moves the camera so that `target` is in the middle.
void DragToCenter(engine::RectTransform* target);
// RoomView.FocusingRole: the camera closes in on the character, then `then` runs (at once without a
// room).
void FocusingRole(std::function<void()> then);
// The room's image of a furniture key, else the parent of its own template; null without a room.
engine::RectTransform* FurnitureTarget(int furnitureId);
// "RoleSkin" of the room: the character's rectangle.
engine::RectTransform* RoleTarget();
// Shows the room's objects of a furniture piece (its positions) and removes the piece's dirt objects.
void ShowFurniture(int furnitureId);
// The room's return from a furniture-bubble choice (camera back where it was), noted now; null
// without a room.
std::function<void()> ResumeFromBubble();
// RobotSwap.SwapRestart: the robot shuttle of chapter 103 starts again.
void RestartRobot();
// RobotSwap.Pause: the robot shuttle stops where it is.
void PauseRobot();
// The character's skeleton under "RoleSkin/role"; null without a room.
engine::SkeletonGraphic* RoleSkeleton();

}  // namespace RoomCalls
