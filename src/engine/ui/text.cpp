/*
 * Turns a string and its settings into glyph quads. Setters mark what changed, the layout is
 * computed lazily when a size or a mesh is asked for, and the mesh pass places the laid-out lines
 * in the rectangle and looks the glyphs up in the shared atlas. Wrapped and unwrapped layouts are
 * cached apart, so asking for the preferred width does not discard the wrapped layout being drawn.
 * The atlas generation stored with the mesh tells when its texture coordinates are out of date.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

// Outdates both cached layouts. The version starts at 1 and the caches at 0, so the first request
// runs a layout.
void Text::Changed() {
  ++version_;
  SetVerticesDirty();
}

void Text::set_text(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Changed();
}
void Text::set_font(std::shared_ptr<Font> f) {
  if (!f) f = Font::Default();
  if (f == font_) return;
  font_ = std::move(f);
  Changed();
}
void Text::set_fontSize(int s) {
  s = std::max(1, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  Changed();
}
void Text::set_fontStyle(FontStyle s) {
  if (s == fontStyle_) return;
  fontStyle_ = s;
  Changed();
}
void Text::set_lineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  Changed();
}
void Text::set_supportRichText(bool r) {
  if (r == richText_) return;
  richText_ = r;
  Changed();
}
// Alignment moves finished lines without changing them, so the vertices are redone but the layout
// version stays.
void Text::set_alignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  SetVerticesDirty();
}
void Text::set_horizontalOverflow(HorizontalWrapMode m) {
  if (m == hWrap_) return;
  hWrap_ = m;
  Changed();
}
void Text::set_verticalOverflow(VerticalWrapMode m) {
  if (m == vWrap_) return;
  vWrap_ = m;
  SetVerticesDirty();
}

Texture* Text::mainTexture() const { return FontLibrary::Current().atlas().get(); }

bool Text::NeedsRebuild() const { return meshAtlasGeneration_ != FontLibrary::Current().atlasGeneration(); }

TextSettings Text::Settings(bool wrap) const {
  TextSettings s;
  s.font = font_.get();
  s.fontSize = fontSize_;
  s.style = fontStyle_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.wrap = wrap;
  return s;
}

// The width matters to the wrapped slot alone. The reference points into the cache, so a later
// call in the same mode may overwrite what it shows.
const TextLayout& Text::LayoutFor(float width, bool wrap) const {
  Cache& c = wrap ? wrapped_ : unwrapped_;
  if (c.version != version_ || c.wrap != wrap || (wrap && c.width != width)) {
    c.layout.Run(text_, Settings(wrap), width);
    c.version = version_;
    c.width = width;
    c.wrap = wrap;
  }
  return c.layout;
}

float Text::preferredWidth() const { return LayoutFor(0, false).maxWidth(); }

float Text::preferredHeight() const {
  if (hWrap_ == HorizontalWrapMode::Wrap) {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->size().x : 0.f, true).totalHeight();
  }
  return LayoutFor(0, false).totalHeight();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  const TextLayout& L = LayoutFor(r.width, wrap);
  FontLibrary& lib = FontLibrary::Current();
  const auto& lines = L.lines();
  const auto& glyphs = L.glyphs();
  int shown = static_cast<int>(lines.size());
  float blockH = L.totalHeight();
  // Lines of height 20 in a rectangle 50 high: 20 and 40 fit, 60 exceeds 50.5, so two are shown
  // and the block aligned below is 40 high.
  if (vWrap_ == VerticalWrapMode::Truncate && !lines.empty()) {
    float h = 0;
    shown = 0;
    for (const LaidLine& ln : lines) {
      if (shown > 0 && h + ln.height > r.height + 0.5f) break;
      h += ln.height;
      ++shown;
    }
    blockH = h;
  }
  // Reads the anchor as a 3 by 3 grid, row by row from the upper left: 5 gives row 1, column 2,
  // which is middle right.
  int a = static_cast<int>(alignment_);
  int row = a / 3, col = a % 3;
  // Rasterizing a glyph can change the atlas and make the coordinates of earlier quads stale, so a
  // changed generation starts the mesh over once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint64_t gen = lib.atlasGeneration();
    vh.Clear();
    const Texture* atlas = lib.atlas().get();
    float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
    float top = r.yMax() - (row == 0 ? 0.f : row == 1 ? (r.height - blockH) / 2 : r.height - blockH);
    float y = std::round(top);
    for (int li = 0; li < shown; ++li) {
      const LaidLine& ln = lines[static_cast<size_t>(li)];
      float baseline = y - ln.ascent;
      float lineX = std::round(r.x + (col == 0 ? 0.f : col == 1 ? (r.width - ln.width) / 2 : r.width - ln.width));
      for (int gi = ln.first; gi < ln.first + ln.count; ++gi) {
        const LaidGlyph& lg = glyphs[static_cast<size_t>(gi)];
        const GlyphInfo* g = lib.Rasterize(lg.face, lg.cp);
        if (!g || g->width == 0) continue;
        float faceTop = baseline + lg.face->metrics.ascent;
        float y1 = faceTop - g->offsetY, y0 = y1 - g->height;
        float x0 = lineX + lg.x + g->offsetX, x1 = x0 + g->width;
        float u0 = g->atlasX / aw, u1 = (g->atlasX + g->width) / aw;
        // Atlas rows count down from the top while v counts up from the bottom, hence the flip.
        float vTop = 1.f - g->atlasY / ah, vBottom = 1.f - (g->atlasY + g->height) / ah;
        // A tag replaces the component's colour but is still faded by its alpha: a tag alpha of
        // 200 at 0.5 gives 100.
        Color32 c = color_;
        if (lg.colorSet) c = {lg.color.r, lg.color.g, lg.color.b, static_cast<uint8_t>(lg.color.a * color_.a + 0.5f)};
        UIVertex q[4] = {{{x0, y0}, c, {u0, vBottom}},
                         {{x0, y1}, c, {u0, vTop}},
                         {{x1, y1}, c, {u1, vTop}},
                         {{x1, y0}, c, {u1, vBottom}}};
        vh.AddUIVertexQuad(q);
      }
      y -= ln.height;
    }
    if (lib.atlasGeneration() == gen) {
      meshAtlasGeneration_ = gen;
      return;
    }
  }
  meshAtlasGeneration_ = lib.atlasGeneration();
}

}  // namespace engine
