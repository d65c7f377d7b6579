#pragma once
#include <string>

#include "engine/core/math.h"

// The art of the play field, drawn in code on first request: per skin (2001 Classic, 2002
// Starlight, 2003 Candy, 2004 Neon) the background "Atlas/Skin/{id}bg" and the tile sprites of the
// atlas "Skin{id}/{id}.spriteatlas[...]" (2001 and 2003 have a "错过" miss sprite, the others let the
// tile fade instead), and the shared play sprites: judgements ("InGame/PERFECT" ...), hearts, stars,
// coin, pause, guiding hand, the booster marks of the prepare slots.
namespace SkinArt {

// The look of one skin.
struct Palette {
  engine::Color bgTop, bgBottom;  // the background gradient
  engine::Color tile, tileEdge;   // a tap tile's face and outline
  engine::Color hold, holdFill;   // a hold's face and its fill
  engine::Color accent;           // glows, the judgement line, decorations
  engine::Color lane;             // lane dividers
  bool hasMissSprite = false;
  bool starDeco = false;      // a star rides on the tap tiles (2002)
  bool rotatingLook = false;  // the pressed look of a hold turns (2003)
};

// The palette of a skin id; an unknown id has the Classic look.
const Palette& Of(int skinId);

// Registers the skin's sprites and the shared play sprites (once per engine; entries already
// present stay).
void Register(int skinId);
void RegisterShared();

// "Skin{id}/{id}.spriteatlas[name]".
std::string AtlasSprite(int skinId, const std::string& name);
std::string MissSpritePath(int skinId);

// The tile size the skin templates build with (set by the play view before its pools fill).
void SetTileSize(float width, float height);
engine::Vector2 TileSize();

}  // namespace SkinArt
