#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// One vertex as the device draws it: device pixels with the origin at the top left, colour bytes and
// texture coordinates with v 0 at the texture's top row. Same layout as SDL_Vertex.
struct DrawVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // device pixels, origin top left
  bool enabled = false;
  bool operator==(const ClipRect& o) const {
    return enabled == o.enabled && (!enabled || (x == o.x && y == o.y && w == o.w && h == o.h));
  }
};

// Triangles sharing one texture and clip rectangle, or one screen-aligned textured rectangle (drawn
// as a copy, much cheaper than triangles on the software renderer), its source mirrored across or
// down when flipX or flipY.
struct DrawCmd {
  Texture* texture = nullptr;  // null: vertex colours only
  ClipRect clip;
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
  bool rect = false;
  float dx = 0, dy = 0, dw = 0, dh = 0;  // destination, device pixels
  int sx = 0, sy = 0, sw = 0, sh = 0;    // source, texture pixels from the top left
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool flipX = false, flipY = false;
};

// The frame's triangles, in drawing order. Buffers are kept between frames (cleared, not freed).
class DrawList {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Starts (or continues) a command for `texture` and `clip`; returns the first new vertex index.
  uint32_t Begin(Texture* texture, const ClipRect& clip) {
    if (commands.empty() || commands.back().rect || commands.back().texture != texture ||
        !(commands.back().clip == clip))
      commands.push_back({texture, clip, static_cast<uint32_t>(indices.size()), 0});
    return static_cast<uint32_t>(vertices.size());
  }
  void AddRect(Texture* texture, const ClipRect& clip, float dx, float dy, float dw, float dh, int sx, int sy, int sw,
               int sh, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool flipX = false, bool flipY = false) {
    DrawCmd c;
    c.texture = texture;
    c.clip = clip;
    c.rect = true;
    c.dx = dx, c.dy = dy, c.dw = dw, c.dh = dh;
    c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
    c.r = r, c.g = g, c.b = b, c.a = a;
    c.flipX = flipX, c.flipY = flipY;
    commands.push_back(c);
  }
  void AddIndex(uint32_t i) {
    indices.push_back(static_cast<int>(i));
    commands.back().indexCount++;
  }

  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCmd> commands;
};

}  // namespace engine
