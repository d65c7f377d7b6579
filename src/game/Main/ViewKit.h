#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

class UIButton;
class UIList;

// Building blocks of the view templates: placed rectangles, images from the atlases, texts and
// buttons in the shared palette, laid out in the 720 × 1280 design units.
namespace ViewKit {

// The shared palette.
namespace Palette {
inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF8EE);
inline constexpr engine::Color Ink = engine::Color::Hex(0x4A3B2C);
inline constexpr engine::Color Muted = engine::Color::Hex(0x9A8670);
inline constexpr engine::Color Accent = engine::Color::Hex(0xFF8A5B);
inline constexpr engine::Color Gold = engine::Color::Hex(0xFFC93C);
inline constexpr engine::Color Green = engine::Color::Hex(0x4CBB5E);
inline constexpr engine::Color Blue = engine::Color::Hex(0x3C8CE7);
inline constexpr engine::Color Night = engine::Color::Hex(0x2B2D42);
inline constexpr engine::Color White = engine::Color::white();
}  // namespace Palette

// A child object with a rectangle: anchored at `anchor` of the parent (both min and max), with its
// pivot at the centre, `pos` from the anchor and `size` units.
engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor = {0.5f, 0.5f},
                         engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100});
// Stretches an object over its parent, inset by `inset` units on every side.
engine::GameObject* Stretch(engine::GameObject* go, float inset = 0);

// A scroll view on `scroll`, scrolling one way: a clear image taking the drags, a masked viewport
// over it and the returned content rectangle in the viewport (the caller places and fills it).
engine::RectTransform* ScrollArea(engine::GameObject* scroll, bool horizontal);
// A scroll area whose content, at the viewport's top left, carries the returned UIList.
UIList* ScrollList(engine::GameObject* scroll, bool horizontal);
// Anchors a rectangle across its parent's top, pivot at its top centre; `sizeDelta` is its width
// beyond the parent's (negative: narrower) and its height.
void AcrossTop(engine::RectTransform* rt, engine::Vector2 sizeDelta);

// An atlas sprite ("Atlas/Common/panel", or a game atlas path "ViewArt/ribbon"); null when absent.
std::shared_ptr<engine::Sprite> Sprite(const std::string& path);
// An image; sliced when the sprite has borders.
engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, engine::Color tint = engine::Color::white());
engine::Image* ImageNode(engine::Transform* parent, const std::string& name, const std::string& sprite,
                         engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                         engine::Color tint = engine::Color::white());

// A text; `text` is shown as it is.
engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Text* TextNode(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 rectSize,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A text showing the word of `key` in the current language, following language changes.
engine::Text* WordNode(engine::Transform* parent, const std::string& name, const std::string& key, int size,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 rectSize,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// Localises a text by its word key (the text becomes the word, again after each language change).
void Localise(engine::Text* text, const std::string& key);
// A soft drop shadow under a text or an image.
void Shade(engine::GameObject* go, engine::Color color = {0, 0, 0, 0.25f}, engine::Vector2 distance = {0, -3});

// A button: a coloured image with a UIButton, an optional word label "Text" and the press animation.
UIButton* ButtonNode(engine::Transform* parent, const std::string& name, const std::string& sprite,
                     const std::string& wordKey, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                     int fontSize = 36);

// A full-screen view root: own canvas (override sorting, `sortingOrder`), canvas group and settings.
engine::GameObject* ViewRoot(engine::Transform* parent, const std::string& name, int sortingOrder);

}  // namespace ViewKit
