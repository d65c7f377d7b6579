// Placeholder art of the rooms, painted with the shared painter into the sprite registry.
#include "View/Room/RoomArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "Main/GameArtPaint.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"

namespace RoomArt {

namespace {

using engine::Color;
using GameArtPaint::Paint;
using Draw = std::function<void(Paint&, float w, float h, int v)>;

Color Hex(uint32_t v) { return Color::Hex(v); }
// Factors below 1 darken and factors above 1 lighten. Channels are capped at 1, so 0.9 * 1.25 =
// 1.125 becomes 1, and alpha is kept. Black stays black whatever the factor, and white cannot get
// lighter.
Color Shade(Color c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Variant v (1 to 3) of a three-colour palette.
Color Pick(int v, uint32_t a, uint32_t b, uint32_t c) { return Hex(v == 1 ? a : v == 2 ? b : c); }

// This path is the last entry of Items(), so once Register has run through the list, finding it in
// the registry means the work is done. Keep it last when adding pieces.
constexpr const char* kMarker = "Atlas/RoomDeco/扫帚";

// ---- surfaces (drawn small; the room stretches them) ----

void Wallpaper(Paint& p, float w, float h, int v, bool plainWall) {
  // The flag selects a second set of base colours and, in variant 3, lighter instead of darker
  // diamonds.
  Color base = plainWall ? Pick(v, 0xF3E3C8, 0xD8E8F0, 0x3E3556) : Pick(v, 0xF6D7B0, 0xCFE6D3, 0xE7D3EC);
  p.Rect(0, 0, w, h, base);
  Color pat = Shade(base, 0.9f);
  if (v == 1) {
    // At a width of 250 this draws nine stripes, from x = 10 to x = 234.
    for (float x = 10; x < w; x += 28) p.Rect(x, 0, 8, h, pat);  // stripes
  } else if (v == 2) {
    // int(y / 30) is the row number: y = 14 gives 0 and y = 44 gives 1. Odd rows start 15 units
    // further right, half the spacing of 30, so the dots are staggered.
    for (float y = 14; y < h; y += 30)
      for (float x = 14 + (int(y / 30) % 2) * 15; x < w; x += 30) p.Circle(x, y, 4, pat);  // dots
  } else {
    // The same stagger with a spacing of 36 and a shift of 18. The plain wall's third base colour
    // is dark, so its diamonds are lightened to stand out.
    for (float y = 18; y < h; y += 36)
      for (float x = 18 + (int(y / 36) % 2) * 18; x < w; x += 36)
        p.Polygon({{x, y - 7}, {x + 6, y}, {x, y + 7}, {x - 6, y}}, Shade(base, plainWall ? 1.25f : 0.88f));
  }
  p.Rect(0, h - 4, w, 4, Shade(base, 0.8f));
}

void FloorTile(Paint& p, float w, float h, int v, bool tiles) {
  if (tiles) {  // chequered tiles
    Color a = Pick(v, 0xEDE7DF, 0xB3D7E8, 0x3A3A48), b = Pick(v, 0x6D5A4B, 0x7FA9C3, 0xD4AF37);
    p.Rect(0, 0, w, h, a);
    // Colouring two opposite quarters makes the sprite one repeat of a chequerboard, which
    // continues without a break when tiled.
    p.Rect(0, 0, w / 2, h / 2, b);
    p.Rect(w / 2, h / 2, w / 2, h / 2, b);
    // Joint lines run along the top and left edges only; in a tiled floor the neighbouring copies
    // supply the other two sides.
    p.Rect(0, 0, w, 1.5f, Shade(a, 0.85f));
    p.Rect(0, 0, 1.5f, h, Shade(a, 0.85f));
    return;
  }
  Color wood = Pick(v, 0xC8955F, 0x8E6446, 0xE2C9A4);
  p.Rect(0, 0, w, h, wood);
  float plank = h / 4;
  for (int i = 0; i < 4; ++i) {
    float y = i * plank;
    p.Rect(0, y, w, 2, Shade(wood, 0.75f));
    // Board ends alternate between 0.75 and 0.3 of the width so that joints in adjacent planks do
    // not line up. With a 128-unit sprite the planks are 32 high and the joints fall at 96 and
    // 38.4.
    float seam = (i % 2 ? 0.3f : 0.75f) * w;
    p.Rect(seam, y, 2, plank, Shade(wood, 0.78f));
    p.Rect(w * 0.1f, y + plank * 0.45f, w * 0.2f, 2, Shade(wood, 0.9f));
  }
}

void Wainscot(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x9C6B45, 0xFFFFFF, 0x5E3A6E);
  p.Rect(0, 0, w, h, c);
  // At a width of 250 the panels start at 6, 38 and so on up to 198. The next start, 230, fails
  // the test because 230 + 20 is not below 250, so no panel is cut off at the edge.
  for (float x = 6; x + 20 < w; x += 32) p.RoundRect(x, h * 0.2f, 24, h * 0.6f, 3, Shade(c, 0.9f));
  p.Rect(0, 0, w, 3, Shade(c, 0.75f));
}

// ---- furniture ----

void Sofa(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x5B8DEF, 0xE57373, 0x66BB6A), dark = Shade(c, 0.78f);
  // Painted from back to front: the seat begins at 0.45 of the height and covers the lower part of
  // the back, which reaches 0.63, and the arms then cover the ends of both.
  p.RoundRect(w * 0.06f, h * 0.08f, w * 0.88f, h * 0.55f, 26, dark);  // back
  p.RoundRect(w * 0.04f, h * 0.45f, w * 0.92f, h * 0.36f, 18, c);     // seat
  float arm = v == 2 ? 34 : 12;
  p.RoundRect(0, h * 0.32f, w * 0.13f, h * 0.55f, arm, dark);
  p.RoundRect(w * 0.87f, h * 0.32f, w * 0.13f, h * 0.55f, arm, dark);
  p.Rect(w * 0.5f - 1.5f, h * 0.47f, 3, h * 0.3f, Shade(c, 0.85f));
  // The six tufts run from 0.18 to 0.82 of the width, so they are centred on the back.
  if (v == 3)
    for (int i = 0; i < 6; ++i) p.Circle(w * (0.18f + 0.128f * i), h * 0.28f, 4, Shade(c, 0.6f));  // tufts
  p.Rect(w * 0.12f, h * 0.86f, 10, h * 0.14f, Hex(0x4E342E));
  p.Rect(w * 0.86f, h * 0.86f, 10, h * 0.14f, Hex(0x4E342E));
}

void Cushion(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0xFFD54F, 0xFFFFFF, 0xF48FB1);
  // For variant 2 the radius is half the drawn height, which gives fully round ends: at h = 70 the
  // shape is 62 high with a radius of 31.
  p.RoundRect(2, 4, w - 4, h - 8, v == 2 ? h / 2 - 4 : 14, c);
  p.Circle(w / 2, h / 2, 7, Shade(c, 0.8f));
}

void Lamp(Paint& p, float w, float h, int v) {
  Color shade = Pick(v, 0xFFE082, 0xFFFFFF, 0x80CBC4), pole = Pick(v, 0x5D4037, 0x9E9E9E, 0x37474F);
  // The pole goes first so that the shade hides its top. At 90 by 360 it starts at y = 90, while
  // the round shade reaches down to about 95 and the angular one to about 97.
  p.Rect(w / 2 - 4, h * 0.25f, 8, h * 0.7f, pole);
  p.RoundRect(w * 0.15f, h - 14, w * 0.7f, 12, 6, pole);
  if (v == 2)
    p.Circle(w / 2, h * 0.16f, w * 0.42f, shade, true);
  else
    p.Polygon({{w * 0.25f, 4}, {w * 0.75f, 4}, {w - 2, h * 0.27f}, {2, h * 0.27f}}, shade);
  // A translucent bright spot over the shade suggests the light inside it.
  p.Circle(w / 2, h * 0.2f, w * 0.18f, Alpha(Hex(0xFFF8E1), 0.6f));
}

void Picture(Paint& p, float w, float h, int v) {
  Color frame = Pick(v, 0x8D6E63, 0xFFC93C, 0x212121);
  p.RoundRect(0, 0, w, h, 6, frame);
  p.Rect(10, 10, w - 20, h - 20, Pick(v, 0xB3E5FC, 0xFFF3E0, 0xE1BEE7));
  if (v == 1) {  // hills
    p.Circle(w * 0.3f, h * 0.95f, h * 0.5f, Hex(0x81C784));
    p.Circle(w * 0.75f, h, h * 0.55f, Hex(0x66BB6A));
    p.Circle(w * 0.75f, h * 0.3f, 14, Hex(0xFFEB3B));
  } else if (v == 2) {  // flowers
    // Stems stand at 0.3, 0.5 and 0.7 of the width. Each blossom is painted after its own stem to
    // cover the stem's tip, and the middle one has a different colour.
    for (int i = 0; i < 3; ++i) {
      float cx = w * (0.3f + 0.2f * i);
      p.Rect(cx - 1.5f, h * 0.45f, 3, h * 0.4f, Hex(0x43A047));
      p.Circle(cx, h * 0.42f, 12, i == 1 ? Hex(0xEC407A) : Hex(0xFF7043));
    }
  } else {  // abstract
    p.Circle(w * 0.35f, h * 0.45f, h * 0.25f, Hex(0x3C8CE7));
    p.Rect(w * 0.5f, h * 0.25f, w * 0.3f, h * 0.5f, Hex(0xFF8A5B));
  }
}

void Rug(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0xD84315, 0x5C6BC0, 0x26A69A);
  if (v == 2) {
    p.RoundRect(0, 0, w, h, h / 2, c);
    // The inner radius shrinks by the same 14 units as the vertical inset, so the inner field
    // keeps fully round ends: at h = 190 it is 162 high with a radius of 81.
    p.RoundRect(18, 14, w - 36, h - 28, h / 2 - 14, Shade(c, 1.25f));
  } else {
    p.RoundRect(0, 0, w, h, 10, c);
    p.RoundRect(14, 12, w - 28, h - 24, 6, Shade(c, 1.2f));
    // The five spots span 0.2 to 0.8 of the width and are larger in variant 1 than in variant 3.
    for (int i = 0; i < 5; ++i) p.Circle(w * (0.2f + 0.15f * i), h / 2, v == 1 ? 10 : 6, Shade(c, 0.8f));
  }
}

void Curtain(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0xE57373, 0x9575CD, 0xFFB74D);
  // The window is painted before the rail and drapes, which overlap it. Each drape takes 0.28 of
  // the width, so at 320 units the view stays open from 89.6 to 230.4, and the sun, whose right
  // edge is at 226, is not covered.
  p.RoundRect(w * 0.15f, h * 0.1f, w * 0.7f, h * 0.75f, 8, Hex(0xFFFFFF));
  p.Rect(w * 0.18f, h * 0.13f, w * 0.64f, h * 0.69f, Hex(0x90CAF9));
  p.Circle(w * 0.65f, h * 0.3f, 18, Hex(0xFFF59D));
  p.Rect(w * 0.49f, h * 0.13f, w * 0.02f, h * 0.69f, Hex(0xFFFFFF));
  p.Rect(0, h * 0.04f, w, 10, Hex(0x6D4C41));
  for (int side = 0; side < 2; ++side) {
    float x = side ? w * 0.72f : 0;
    p.RoundRect(x, h * 0.06f, w * 0.28f, h * 0.9f, 10, c);
    // Folds fall at the quarter points of the drape, since 0.07 is a quarter of its 0.28 width.
    for (int i = 1; i < 4; ++i) p.Rect(x + i * w * 0.07f, h * 0.08f, 3, h * 0.86f, Shade(c, 0.82f));
  }
}

void Shelf(Paint& p, float w, float h, int v) {
  Color wood = Pick(v, 0x8D6E63, 0xFAFAFA, 0x455A64);
  p.Rect(0, 0, w, h, wood);
  p.Rect(8, 8, w - 16, h - 16, Shade(wood, 0.7f));
  const uint32_t books[] = {0xE53935, 0x1E88E5, 0xFDD835, 0x43A047, 0x8E24AA, 0xFB8C00};
  // At h = 380 each of the four compartments is 91 high, and a board is drawn at its bottom for
  // the books to stand on.
  for (int s = 0; s < 4; ++s) {
    float y = 8 + s * (h - 16) / 4;
    p.Rect(8, y + (h - 16) / 4 - 6, w - 16, 6, wood);
    for (int b = 0; b < 5; ++b) {
      // The remainders stand in for randomness, so a repaint gives the same picture. At h = 380
      // the books are 75, 69 or 63 high.
      float bh = (h - 16) / 4 - 16 - ((b + s + v) % 3) * 6;
      // The colour index moves by one per book and by two per compartment, so books directly above
      // each other differ in colour. Five books at a spacing of 30 end at x = 158, inside the
      // 180-unit shelf.
      p.Rect(14 + b * 30, y + (h - 16) / 4 - 6 - bh, 24, bh, Hex(books[(b + s * 2 + v) % 6]));
    }
  }
}

void Plant(Paint& p, float w, float h, int v) {
  Color pot = Pick(v, 0xD7794A, 0xFFFFFF, 0x5C6BC0);
  Color leaf = Pick(v, 0x43A047, 0x2E7D32, 0x7CB342);
  // Leaf centres alternate between 0.25 and 0.35 of the height to make the outline uneven, and a
  // lighter circle tops the crown.
  for (int i = 0; i < 5; ++i) p.Circle(w * (0.25f + 0.12f * i), h * (0.25f + 0.1f * (i % 2)), w * 0.22f, leaf);
  p.Circle(w * 0.5f, h * 0.15f, w * 0.2f, Shade(leaf, 1.2f));
  p.Polygon({{w * 0.2f, h * 0.6f}, {w * 0.8f, h * 0.6f}, {w * 0.7f, h - 2}, {w * 0.3f, h - 2}}, pot);
}

void Bar(Paint& p, float w, float h, int v) {
  Color top = Pick(v, 0x6D4C41, 0x424242, 0xECEFF1), front = Pick(v, 0xA1887F, 0xE53935, 0x26A69A);
  p.RoundRect(0, 0, w, h * 0.18f, 8, top);
  p.Rect(w * 0.03f, h * 0.16f, w * 0.94f, h * 0.84f, front);
  // Front panels are 0.12 wide at steps of 0.18, from 0.08 to 0.92, so both side margins match.
  for (int i = 0; i < 5; ++i) p.Rect(w * (0.08f + 0.18f * i), h * 0.26f, w * 0.12f, h * 0.64f, Shade(front, 0.88f));
}

void Stool(Paint& p, float w, float h, int v) {
  Color seat = Pick(v, 0xE53935, 0x3C8CE7, 0xFFC93C);
  p.RoundRect(0, 0, w, h * 0.22f, 10, seat);
  p.Rect(w / 2 - 4, h * 0.2f, 8, h * 0.7f, Hex(0x9E9E9E));
  p.RoundRect(w * 0.15f, h - 10, w * 0.7f, 8, 4, Hex(0x757575));
}

void Door(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x8D6E63, 0x1E88E5, 0xC62828);
  p.RoundRect(0, 0, w, h, v == 3 ? w / 2 : 8, Shade(c, 0.7f));
  // The inset and the smaller radius belong together: in variant 3 at w = 180 the radii are 90 and
  // 80, which keeps the frame 10 units thick around the curve.
  p.RoundRect(10, 10, w - 20, h - 14, v == 3 ? w / 2 - 10 : 4, c);
  p.Rect(22, h * 0.2f, w - 44, h * 0.28f, Shade(c, 0.88f));
  p.Rect(22, h * 0.56f, w - 44, h * 0.3f, Shade(c, 0.88f));
  p.Circle(w - 28, h * 0.55f, 7, Hex(0xFFC93C));
}

void GalleryPattern(Paint& p, float w, float h, int v) {
  Color rail = Pick(v, 0x8D6E63, 0xFFFFFF, 0xFFC93C);
  p.Rect(0, h - 16, w, 16, rail);
  p.Rect(0, 0, w, 10, rail);
  // One motif per 40 units, between the 10-unit top rail and the 16-unit bottom rail. Posts fill
  // that space exactly: at h = 150 they run from 10 to 134.
  for (float x = 12; x < w; x += 40) {
    if (v == 1) p.Rect(x, 10, 8, h - 26, rail);
    if (v == 2) p.Ring(x + 10, h / 2, 14, 4, rail);
    if (v == 3) p.Polygon({{x, h / 2}, {x + 14, 12}, {x + 28, h / 2}, {x + 14, h - 18}}, rail);
  }
}

void RobotShadow(Paint& p, float w, float h, int v) {
  p.RoundRect(0, 0, w, h, h / 2, Alpha(Pick(v, 0x000000, 0x3E2723, 0x1A237E), 0.25f));
}

// ---- model pieces ----

void Table(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0xA1887F, 0xFAFAFA, 0x37474F);
  p.RoundRect(0, 0, w, h * 0.3f, v == 2 ? h * 0.15f : 6, c);
  p.Rect(w * 0.08f, h * 0.28f, 12, h * 0.72f, Shade(c, 0.75f));
  p.Rect(w * 0.92f - 12, h * 0.28f, 12, h * 0.72f, Shade(c, 0.75f));
  // The lower board runs from 0.08 to 0.92 of the width, which are the outer edges of the two
  // legs.
  if (v == 3) p.Rect(w * 0.08f, h * 0.7f, w * 0.84f, 8, Shade(c, 0.75f));
}

void Vase(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x4FC3F7, 0xFF8A65, 0xFFD54F);
  p.Circle(w * 0.3f, h * 0.2f, w * 0.2f, Hex(0xEC407A));
  p.Circle(w * 0.65f, h * 0.18f, w * 0.18f, Hex(0xFFEB3B));
  p.RoundRect(w * 0.2f, h * 0.35f, w * 0.6f, h * 0.62f, w * 0.25f, c);
}

void BedFrame(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x8D6E63, 0xF5F5F5, 0x5C6BC0);
  p.RoundRect(0, 0, w * 0.16f, h, 14, c);  // headboard
  p.RoundRect(w * 0.1f, h * 0.45f, w * 0.9f, h * 0.4f, 10, Shade(c, 0.85f));
  p.Rect(w * 0.12f, h * 0.84f, 12, h * 0.16f, Shade(c, 0.6f));
  p.Rect(w * 0.95f - 12, h * 0.84f, 12, h * 0.16f, Shade(c, 0.6f));
  // The pillow comes last so that it lies over the mattress: it ends at 0.5 of the height and the
  // mattress begins at 0.45. The blanket is a separate piece with variants of its own.
  p.RoundRect(w * 0.16f, h * 0.32f, w * 0.2f, h * 0.18f, 10, Hex(0xFFFFFF));
}

void Blanket(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x81D4FA, 0xF48FB1, 0xFFE082);
  p.RoundRect(0, 0, w, h, 18, c);
  for (int i = 0; i < 4; ++i) p.Rect(w * (0.15f + 0.22f * i), 0, w * 0.08f, h, Shade(c, 0.9f));
}

void Piano(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x212121, 0xFAFAFA, 0x8D3B2F);
  p.RoundRect(0, 0, w, h * 0.62f, 10, c);
  p.Rect(w * 0.05f, h * 0.48f, w * 0.9f, h * 0.12f, Hex(0xFFFFFF));
  // The step of 0.064 divides the 0.9-wide keyboard into fourteen white keys, as 14 * 0.064 =
  // 0.896.
  for (int i = 0; i < 14; ++i) p.Rect(w * 0.05f + i * w * 0.064f, h * 0.48f, 1.5f, h * 0.12f, Hex(0x9E9E9E));
  for (int i = 0; i < 13; ++i)
    if (i % 7 != 2 && i % 7 != 6) p.Rect(w * 0.09f + i * w * 0.064f, h * 0.48f, w * 0.03f, h * 0.07f, Hex(0x111111));
  // The legs must contrast with the body. Variant 2 is nearly white, and lightening it would hit
  // the cap in Shade, so it is darkened; the other two are lightened.
  p.Rect(w * 0.08f, h * 0.6f, 14, h * 0.4f, Shade(c, v == 2 ? 0.8f : 1.4f));
  p.Rect(w * 0.92f - 14, h * 0.6f, 14, h * 0.4f, Shade(c, v == 2 ? 0.8f : 1.4f));
  p.RoundRect(w * 0.3f, h * 0.08f, w * 0.4f, h * 0.2f, 6, Alpha(Hex(0xFFFFFF), 0.18f));
}

void Bench(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x424242, 0xE0E0E0, 0xA1887F);
  p.RoundRect(0, 0, w, h * 0.35f, 8, c);
  p.Rect(8, h * 0.3f, 10, h * 0.7f, Shade(c, 0.7f));
  p.Rect(w - 18, h * 0.3f, 10, h * 0.7f, Shade(c, 0.7f));
}

void StageBase(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0x6D4C41, 0x263238, 0xAD1457);
  p.RoundRect(0, h * 0.2f, w, h * 0.8f, 12, Shade(c, 0.8f));
  // The floor of the stage is painted over the front, whose top at 0.2 of the height lies under
  // the floor's lower edge at 0.35.
  p.RoundRect(0, 0, w, h * 0.35f, 12, c);
  for (int i = 0; i < 7; ++i) p.Circle(w * (0.08f + 0.14f * i), h * 0.6f, 6, Hex(0xFFEB3B));
}

void StageLight(Paint& p, float w, float h, int v) {
  Color c = Pick(v, 0xFFF59D, 0x80DEEA, 0xF48FB1);
  p.Rect(w / 2 - 3, h * 0.3f, 6, h * 0.7f, Hex(0x616161));
  p.Polygon({{w * 0.1f, 0}, {w * 0.9f, 0}, {w * 0.7f, h * 0.35f}, {w * 0.3f, h * 0.35f}}, Hex(0x424242));
  // The lens is drawn last, over both the stand and the housing.
  p.Circle(w / 2, h * 0.3f, w * 0.2f, c);
}

// ---- dirt ----

void Dust(Paint& p, float w, float h, int) {
  // (i * 7) % 3 runs 0, 1, 2 and repeats, which puts the centres at 0.4, 0.525 and 0.65 of the
  // height. The circles are translucent, so dust looks denser where they overlap.
  for (int i = 0; i < 7; ++i)
    p.Circle(w * (0.15f + 0.12f * i), h * (0.4f + 0.25f * ((i * 7) % 3) / 2), h * (0.18f + 0.06f * (i % 3)),
             Color(0.45f, 0.42f, 0.38f, 0.35f));
}
// Pieces without variants leave the last parameter unnamed; it is there only to match Draw.
void Stain(Paint& p, float w, float h, int) {
  p.RoundRect(0, h * 0.2f, w * 0.7f, h * 0.6f, h * 0.3f, Color(0.35f, 0.3f, 0.22f, 0.45f));
  p.Circle(w * 0.75f, h * 0.55f, h * 0.25f, Color(0.35f, 0.3f, 0.22f, 0.4f));
}
void Web(Paint& p, float w, float h, int) {
  Color c(1, 1, 1, 0.7f);
  // The rings are centred on the top right corner, so only a quarter of each is inside the sprite:
  // at w = 150 the radii are 45, 90 and 135. The threads below spread from the same corner, so the
  // piece suits an upper right corner.
  for (int i = 1; i <= 3; ++i) p.Ring(w, 0, w * 0.3f * i, 2, c);
  p.Polygon({{w, 0}, {w - 2, 0}, {0, h}, {2, h}}, c);
  p.Polygon({{w, 0}, {w, 2}, {w * 0.1f, h * 0.45f}, {w * 0.1f, h * 0.42f}}, c);
  p.Polygon({{w, 0}, {w - 1, 0}, {w * 0.55f, h}, {w * 0.58f, h}}, c);
}
void PaperBall(Paint& p, float w, float h, int) {
  p.Circle(w / 2, h / 2, w / 2 - 1, Hex(0xECEFF1));
  p.Polygon({{w * 0.3f, h * 0.3f}, {w * 0.6f, h * 0.4f}, {w * 0.4f, h * 0.7f}}, Hex(0xB0BEC5));
}
void Can(Paint& p, float w, float h, int) {
  p.RoundRect(0, h * 0.15f, w, h * 0.7f, 6, Hex(0xE53935));
  p.Rect(0, h * 0.4f, w, h * 0.2f, Hex(0xFAFAFA));
  p.RoundRect(w * 0.8f, h * 0.2f, w * 0.2f, h * 0.6f, 4, Hex(0xB0BEC5));
}
void Peel(Paint& p, float w, float h, int) {
  // Two mirrored flaps share the tip at the top; the second is slightly darker so that they can be
  // told apart.
  p.Polygon({{w * 0.5f, h * 0.2f}, {w, h * 0.8f}, {w * 0.55f, h * 0.55f}}, Hex(0xFFEB3B));
  p.Polygon({{w * 0.5f, h * 0.2f}, {0, h * 0.8f}, {w * 0.45f, h * 0.55f}}, Hex(0xFDD835));
  p.Circle(w * 0.5f, h * 0.5f, w * 0.15f, Hex(0xFFF176));
}
void Box(Paint& p, float w, float h, int) {
  p.Rect(0, h * 0.25f, w, h * 0.75f, Hex(0xBCAAA4));
  p.Polygon({{0, h * 0.25f}, {w * 0.3f, 0}, {w * 0.5f, h * 0.25f}}, Hex(0xD7CCC8));
  p.Rect(w * 0.45f, h * 0.25f, w * 0.1f, h * 0.75f, Hex(0xA1887F));
}
void Bottle(Paint& p, float w, float h, int) {
  p.RoundRect(w * 0.2f, h * 0.3f, w * 0.6f, h * 0.7f, 6, Alpha(Hex(0x66BB6A), 0.85f));
  p.Rect(w * 0.38f, 0, w * 0.24f, h * 0.35f, Alpha(Hex(0x66BB6A), 0.85f));
}
void Sock(Paint& p, float w, float h, int) {
  p.RoundRect(w * 0.2f, 0, w * 0.4f, h * 0.75f, 6, Hex(0xFFFFFF));
  p.RoundRect(w * 0.2f, h * 0.55f, w * 0.8f, h * 0.4f, h * 0.2f, Hex(0xFFFFFF));
  p.Rect(w * 0.2f, h * 0.08f, w * 0.4f, h * 0.1f, Hex(0xE53935));
}
void Leaf(Paint& p, float w, float h, int) {
  p.Polygon({{0, h / 2}, {w * 0.5f, 0}, {w, h / 2}, {w * 0.5f, h}}, Hex(0xA1662F));
  p.Rect(w * 0.1f, h / 2 - 1, w * 0.8f, 2, Hex(0x6D4C41));
}
void Fade(Paint& p, float w, float h, int) {
  // Eight bands approximate a gradient, with alpha rising from 0.05 at the top to 0.33 at the
  // bottom. Each is one unit taller than its step so that no gap opens between bands.
  for (int i = 0; i < 8; ++i) p.Rect(0, h * i / 8, w, h / 8 + 1, Color(0.2f, 0.18f, 0.15f, 0.05f + 0.04f * i));
}

// ---- decorations ----

void Window(Paint& p, float w, float h, int) {
  p.RoundRect(0, 0, w, h, 8, Hex(0xFFFFFF));
  p.Rect(12, 12, w - 24, h - 24, Hex(0x81D4FA));
  p.Circle(w * 0.3f, h * 0.75f, w * 0.35f, Hex(0xA5D6A7));
  p.Circle(w * 0.72f, h * 0.3f, 16, Hex(0xFFF59D));
  // The bars come after the landscape and divide it into four panes.
  p.Rect(w / 2 - 4, 12, 8, h - 24, Hex(0xFFFFFF));
  p.Rect(12, h / 2 - 4, w - 24, 8, Hex(0xFFFFFF));
}
void Chandelier(Paint& p, float w, float h, int) {
  p.Rect(w / 2 - 2, 0, 4, h * 0.4f, Hex(0x9E9E9E));
  p.RoundRect(w * 0.1f, h * 0.4f, w * 0.8f, h * 0.2f, 8, Hex(0xFFC93C));
  for (int i = 0; i < 5; ++i) p.Circle(w * (0.15f + 0.175f * i), h * 0.7f, 8, Hex(0xFFF8E1));
}
void Broom(Paint& p, float w, float h, int) {
  p.RoundRect(w / 2 - 5, 0, 10, h * 0.68f, 5, Hex(0x8D6E63));
  p.Polygon({{w * 0.3f, h * 0.64f}, {w * 0.7f, h * 0.64f}, {w - 4, h - 2}, {4, h - 2}}, Hex(0xFFCA28));
  // The handle reaches 0.68 of the height and the bristles begin at 0.64; this band covers the
  // place where they meet.
  p.Rect(w * 0.3f, h * 0.64f, w * 0.4f, 10, Hex(0xE53935));
  for (int i = 1; i < 6; ++i) p.Rect(4 + i * (w - 8) / 6, h * 0.72f, 2, h * 0.26f, Hex(0xF9A825));
}
void Sparkle(Paint& p, float w, float h, int) {
  p.Circle(w / 2, h / 2, w / 2 - 1, Color(1, 1, 1, 0.35f));
  // Tips at the edge midpoints alternate with inner corners at 0.4 and 0.6, which gives a
  // four-pointed star over the faint disc.
  p.Polygon({{w / 2, 0},
             {w * 0.6f, h * 0.4f},
             {w, h / 2},
             {w * 0.6f, h * 0.6f},
             {w / 2, h},
             {w * 0.4f, h * 0.6f},
             {0, h / 2},
             {w * 0.4f, h * 0.4f}},
            Color(1, 1, 0.85f, 0.9f));
}

// One sprite to register: its registry path, its size in whole units, the variant passed to the
// painter (0 where there is none) and the painter itself.
struct Item {
  std::string path;
  int w, h, v;
  Draw draw;
};

void Add(std::vector<Item>& items, const std::string& path, int w, int h, int v, Draw d) {
  items.push_back({path, w, h, v, std::move(d)});
}

// The list is built anew on each call and holds no pixels, only paths, sizes and painters.
std::vector<Item> Items() {
  std::vector<Item> items;
  auto furniture = [&](int chapter, const std::string& icon, int w, int h, Draw d) {
    // The three variants share size and painter; only the path and the v passed on differ. The
    // painter is copied for each, since d is needed again in the next round.
    for (int v = 1; v <= 3; ++v) Add(items, FurnitureSpritePath(chapter, icon, v), w, h, v, d);
  };
  auto model = [&](const std::string& name, int w, int h, Draw d) {
    // The variant number ends the name, so 茶几 yields Atlas/RoomModel/茶几1 to 茶几3.
    for (int v = 1; v <= 3; ++v) Add(items, PartPath("RoomModel", name + std::to_string(v)), w, h, v, d);
  };
  // The first room: a living room.
  furniture(101, "墙纸左下", 250, 325, [](Paint& p, float w, float h, int v) { Wallpaper(p, w, h, v, false); });
  // Wallpaper and FloorTile take one flag more than Draw allows, so a lambda fixes it.
  furniture(101, "墙纸右下", 250, 325, [](Paint& p, float w, float h, int v) { Wallpaper(p, w, h, v, false); });
  furniture(101, "墙面腰线", 250, 35, Wainscot);
  furniture(101, "地板踢脚线", 250, 6,
            [](Paint& p, float w, float h, int v) { p.Rect(0, 0, w, h, Pick(v, 0x6D4C41, 0xFFFFFF, 0x4A2F5A)); });
  // The floor has its own loop because its size depends on the variant: 128 units for the first
  // and 200 for the others. The helper above takes one size for the three.
  for (int v = 1; v <= 3; ++v) {
    int tile = v == 1 ? 128 : 200;
    Add(items, FurnitureSpritePath(101, "地板", v), tile, tile, v,
        [](Paint& p, float w, float h, int vv) { FloorTile(p, w, h, vv, false); });
  }
  furniture(101, "地毯", 460, 190, Rug);
  furniture(101, "沙发", 380, 190, Sofa);
  furniture(101, "抱枕", 90, 70, Cushion);
  furniture(101, "落地灯", 90, 360, Lamp);
  furniture(101, "挂画", 200, 150, Picture);
  furniture(101, "茶几", 260, 110, Table);  // the icons of the model's variants
  model("茶几", 260, 110, Table);
  model("花瓶", 60, 80, Vase);
  // The second room: a bedroom with a piano.
  furniture(102, "墙纸左", 250, 325, [](Paint& p, float w, float h, int v) { Wallpaper(p, w, h, v % 3 + 1, false); });
  // v % 3 + 1 turns 1, 2, 3 into 2, 3, 1, so this room's variants start with a different pattern
  // from the first room's. The path still uses the unshifted v.
  furniture(102, "墙纸右", 250, 325, [](Paint& p, float w, float h, int v) { Wallpaper(p, w, h, v % 3 + 1, false); });
  furniture(102, "地板", 128, 128, [](Paint& p, float w, float h, int v) { FloorTile(p, w, h, v % 3 + 1, false); });
  furniture(102, "窗帘", 320, 330, Curtain);
  furniture(102, "书架", 180, 380, Shelf);
  furniture(102, "盆栽", 110, 170, Plant);
  furniture(102, "床", 420, 230, BedFrame);
  furniture(102, "钢琴", 300, 230, Piano);
  model("床架", 420, 230, BedFrame);
  model("被子", 300, 110, Blanket);
  model("钢琴", 300, 230, Piano);
  model("琴凳", 130, 60, Bench);
  // The third room: a café with a stage and a gallery.
  furniture(103, "墙面", 250, 162, [](Paint& p, float w, float h, int v) { Wallpaper(p, w, h, v, true); });
  // The flag is true here, which selects chequered tiles instead of planks.
  furniture(103, "地砖", 128, 128, [](Paint& p, float w, float h, int v) { FloorTile(p, w, h, v, true); });
  furniture(103, "二楼墙纸图案", 900, 150, GalleryPattern);
  furniture(103, "吧台", 380, 200, Bar);
  furniture(103, "椅子", 80, 130, Stool);
  furniture(103, "门", 180, 300, Door);
  // The moving robots are skeletons handled by RobotSwap; this sprite is only a flat translucent
  // shadow.
  furniture(103, "机器人", 130, 36, RobotShadow);
  furniture(103, "舞台", 440, 150, StageBase);
  model("舞台", 440, 150, StageBase);
  model("舞台灯", 80, 130, StageLight);
  // Dirt and trash.
  Add(items, PartPath("RoomDirt", "灰尘"), 220, 80, 0, Dust);
  Add(items, PartPath("RoomDirt", "污渍"), 160, 70, 0, Stain);
  Add(items, PartPath("RoomDirt", "蜘蛛网"), 150, 150, 0, Web);
  Add(items, PartPath("RoomDirt", "纸团"), 40, 40, 0, PaperBall);
  Add(items, PartPath("RoomDirt", "易拉罐"), 50, 30, 0, Can);
  Add(items, PartPath("RoomDirt", "香蕉皮"), 56, 40, 0, Peel);
  Add(items, PartPath("RoomDirt", "纸箱"), 90, 80, 0, Box);
  Add(items, PartPath("RoomDirt", "瓶子"), 30, 60, 0, Bottle);
  Add(items, PartPath("RoomDirt", "袜子"), 44, 44, 0, Sock);
  Add(items, PartPath("RoomDirt", "落叶"), 40, 24, 0, Leaf);
  Add(items, PartPath("RoomDirt", "渐变遮罩"), 64, 64, 0, Fade);
  // Decorations, the broom and the sweep's sparkle.
  Add(items, PartPath("RoomDeco", "窗户"), 200, 240, 0, Window);
  // The variant is fixed at 1 because this entry carries v = 0, for which Pick would return the
  // third colours.
  Add(items, PartPath("RoomDeco", "绿植"), 120, 200, 0, [](Paint& p, float w, float h, int) { Plant(p, w, h, 1); });
  Add(items, PartPath("RoomDeco", "吊灯"), 160, 120, 0, Chandelier);
  Add(items, PartPath("RoomDeco", "闪光"), 32, 32, 0, Sparkle);
  Add(items, PartPath("RoomDeco", "扫帚"), 120, 260, 0, Broom);
  return items;
}

}  // namespace

std::string FurnitureSpritePath(int chapter, const std::string& icon, int variant) {
  std::string c = std::to_string(chapter), v = std::to_string(variant);
  // For example, 地毯 variant 2 of chapter 101 is Atlas/Furniture101/地毯2, while 床 variant 2 of
  // chapter 102 is Chapter102/Atlas/Furniture102.spriteatlas[床2]. Register uses these strings as
  // keys, so a lookup must build them in exactly the same form.
  if (chapter == 101) return "Atlas/Furniture" + c + "/" + icon + v;
  return "Chapter" + c + "/Atlas/Furniture" + c + ".spriteatlas[" + icon + v + "]";
}

std::string PartPath(const std::string& atlas, const std::string& name) { return "Atlas/" + atlas + "/" + name; }

void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // Repeated calls on the same registry end here, before the list is built.
  if (reg.Has(kMarker)) return;
  for (Item& item : Items()) {
    // A path that is already registered keeps its sprite; the painted piece only fills a gap.
    if (reg.Has(item.path)) continue;
    // Both lambdas copy the item, because the list is gone when Register returns while the factory
    // and the painter run later.
    reg.RegisterFactory(item.path, [item] {
      // Painted when first drawn: a room holds the pieces of every variant and task it may show.
      auto sprite = GameArtPaint::Later(item.w, item.h, [item](Paint& p) {
        item.draw(p, static_cast<float>(item.w), static_cast<float>(item.h), item.v);
      });
      // The sprite is named after the last part of the path. Furniture102.spriteatlas[床2] is
      // reduced to 床2: the length size - bracket - 2 leaves out both brackets. A path without a
      // slash would be used whole, since npos + 1 is 0.
      size_t slash = item.path.rfind('/');
      std::string name = item.path.substr(slash + 1);
      if (size_t bracket = name.find('['); bracket != std::string::npos)
        name = name.substr(bracket + 1, name.size() - bracket - 2);
      sprite->name = name;
      return sprite;
    });
  }
}

}  // namespace RoomArt
