#include "View/Guide/GuideRoomCalls.h"

#include "engine/device/log.h"

// The room view and its character controller come with the rooms; until then the room steps report
// that there is no room and their chains end as interrupted.
namespace GuideRoomCalls {

namespace {
bool NoRoom(const char* what) {
  engine::Log::Warning(std::string("tutorial: no room view for ") + what);
  return false;
}
}  // namespace

bool RoleHasAnimation(const std::string&, bool* has) {
  if (has) *has = false;
  return NoRoom("the character's animations");
}
bool ChangeRoleState(const std::string&, std::function<void()>) { return NoRoom("a character state"); }
bool ChangeRoleStateSafeMode(const std::string&) { return NoRoom("a character state"); }
bool FocusingRole(std::function<void()>) { return NoRoom("the camera"); }
float FurnitureScaleTime() { return 0.5f; }

}  // namespace GuideRoomCalls
