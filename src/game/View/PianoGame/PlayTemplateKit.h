#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Small building blocks of the play's templates, in the 720 × 1280 design units.
namespace PlayTemplateKit {

// A child rectangle: both anchors at `anchor`, the pivot at `pivot`, `pos` from the anchor.
engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
// A child stretched over its parent, inset by `inset` on every side.
engine::GameObject* Fill(engine::Transform* parent, const std::string& name, float inset = 0);
// An image of a registered sprite (sliced when the sprite has borders); no raycasts unless asked.
engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, engine::Color tint = engine::Color::white(),
                        bool raycast = false);
// A text in the default font.
engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A drop shadow under a graphic.
void Shade(engine::GameObject* go, engine::Color color = {0, 0, 0, 0.45f}, engine::Vector2 distance = {0, -3});

}  // namespace PlayTemplateKit
