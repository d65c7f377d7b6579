// Templates of the room characters: the chapter's skeleton on a rectangle whose pivot is its feet.
#include "Role/RoleArt.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace {

// Anchors and pivot both sit at the bottom centre, so the anchored position is where the feet
// stand. The 150 by 300 rectangle shows as 120 by 240 at scale 0.8.
engine::GameObject* BuildRole(engine::Transform* parent, int chapter) {
  auto* go = engine::GameObject::Create("role" + std::to_string(chapter), parent);
  engine::RectTransform* r = go->rectTransform();
  r->set_anchorMin({0.5f, 0});
  r->set_anchorMax({0.5f, 0});
  r->set_pivot({0.5f, 0});
  r->set_sizeDelta({150, 300});
  r->set_localScale({0.8f, 0.8f, 1});
  auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
  // Keeps the drawing from catching pointer hits.
  skeleton->raycastTarget = false;
  skeleton->Initialize(RoleArt::Character(chapter), "idle", true);
  return go;
}

// Registration happens during static initialization, so only the path is computed here; the lambda
// puts off fetching the skeleton until the template is built.
const engine::TemplateRegistration k101(RoleArt::CharacterTemplate(101),
                                        [](engine::Transform* p) { return BuildRole(p, 101); });
const engine::TemplateRegistration k102(RoleArt::CharacterTemplate(102),
                                        [](engine::Transform* p) { return BuildRole(p, 102); });
const engine::TemplateRegistration k103(RoleArt::CharacterTemplate(103),
                                        [](engine::Transform* p) { return BuildRole(p, 103); });

}  // namespace
