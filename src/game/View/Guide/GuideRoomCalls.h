#pragma once
#include <functional>
#include <string>

// What the tutorial's steps and the dialogue ask of the room view ("Prefab/View/Room/RoomView"): its
// character's animation controller and its camera. Each call answers false when there is no room to
// ask, and the caller ends its step as one that cannot go on.
namespace GuideRoomCalls {

// Whether the room's character skeleton has an animation of that name.
bool RoleHasAnimation(const std::string& name, bool* has);
// Plays a state of the character's animation controller; `complete` runs when the state ends.
bool ChangeRoleState(const std::string& state, std::function<void()> complete);
// Plays a state once without looping, if the controller has it (the dialogue's speaker).
bool ChangeRoleStateSafeMode(const std::string& state);
// Pauses the walk and centres the camera on the character; `arrived` runs once it is there. The room
// registers its resume as GuideManager.FocusingAction.
bool FocusingRole(std::function<void()> arrived);
// Seconds a furniture piece takes to pop in after a furniture task.
float FurnitureScaleTime();

}  // namespace GuideRoomCalls
