#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// The room pictures, drawn in code on first request: every furniture variant under the path the room
// loads it from ("Atlas/Furniture101/沙发1" for the built-in first room, "Chapter102/Atlas/
// Furniture102.spriteatlas[床1]" for the later ones), the parts of the model pieces, the dirt, the
// decorations, the broom, and the robot's shadow.
namespace RoomArt {

// Registers every room picture on the current engine's sprite registry (once).
void Register();
// The path a room loads the sprite of an image piece from (icon name and variant 1 to 3).
std::string FurnitureSpritePath(int chapter, const std::string& icon, int variant);
// A picture of the room's own atlases: "RoomModel/茶几1_桌", "RoomDirt/纸团", "RoomDeco/窗户".
std::string PartPath(const std::string& atlas, const std::string& name);

}  // namespace RoomArt
