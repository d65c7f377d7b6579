/*
 * Forwards the tutorial's requests to the current RoomView, which every call looks up again so
 * that no room pointer is kept between calls. The functions returning bool report a missing room
 * or component through NoRoom, which logs a warning and gives false; FurnitureScaleTime falls back
 * to a constant instead.
 */
#include "View/Guide/GuideRoomCalls.h"

#include "Role/AnimController.h"
#include "Role/RigAnimState.h"
#include "View/Room/RoomView.h"
#include "engine/device/log.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace GuideRoomCalls {

namespace {

bool NoRoom(const char* what) {
  engine::Log::Warning(std::string("tutorial: no room view for ") + what);
  return false;
}

Framework::AnimController* Controller() {
  RoomView* room = RoomView::Instance();
  return room ? room->animTest.Get() : nullptr;
}

}  // namespace

bool RoleHasAnimation(const std::string& name, bool* has) {
  RoomView* room = RoomView::Instance();
  engine::SkeletonGraphic* skeleton = room ? room->skeletonAnimation.Get() : nullptr;
  if (!skeleton || !skeleton->skeletonData()) return NoRoom("the character's animations");
  // The answer goes to `has`, while the return value only says that the question could be asked:
  // an unknown animation gives true with `*has` false.
  if (has) *has = skeleton->skeletonData()->FindAnimation(name) != nullptr;
  return true;
}

bool ChangeRoleState(const std::string& state, std::function<void()> complete) {
  Framework::AnimController* anim = Controller();
  if (!anim) return NoRoom("a character state");
  anim->ChangeState(state, std::move(complete));
  // A state the controller does not have changes nothing and would never complete.
  Framework::RigAnimState* now = anim->CurrentRigAnimState();
  // Comparing names catches a refused change; this false is not logged, unlike a missing
  // controller.
  return now && now->Name() == state;
}

bool ChangeRoleStateSafeMode(const std::string& state) {
  Framework::AnimController* anim = Controller();
  if (!anim) return NoRoom("a character state");
  anim->ChangeStateSafeMode(state, true);
  return true;
}

bool FocusingRole(std::function<void()> arrived) {
  RoomView* room = RoomView::Instance();
  if (!room) return NoRoom("the camera");
  room->FocusingRole(std::move(arrived));
  return true;
}

float FurnitureScaleTime() {
  RoomView* room = RoomView::Instance();
  // Without a room the caller still gets a usable duration.
  return room ? room->FurnitureScaleTime : 0.4f;
}

}  // namespace GuideRoomCalls
