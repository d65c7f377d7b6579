#pragma once
#include <memory>
#include <string>

namespace engine {
class SkeletonData;
}

// The room characters and the robots of the third room in our skeleton format, drawn in code on one
// sheet each: bones, slots in draw order, the clothing attachments of every outfit, the dirt the
// tasks clean, and every animation the characters' state tables and the robots play.
namespace RoleArt {

// Character of a chapter (101 to 103); null for another chapter. Made once per engine.
std::shared_ptr<const engine::SkeletonData> Character(int chapter);
// Robot variant: 1 tank, 2 ladybug, 3 ship; null otherwise.
std::shared_ptr<const engine::SkeletonData> Robot(int order);
// The skeleton JSON text of a character or robot as built (for tools and tests).
std::string CharacterJson(int chapter);

// Template paths of the characters: "101/role101" built in, "Chapter{c}/Prefabs/role{c}.prefab" later.
std::string CharacterTemplate(int chapter);

}  // namespace RoleArt
