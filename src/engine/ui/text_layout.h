#pragma once
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/font.h"
#include "engine/ui/layout.h"

namespace engine {

struct TextSettings {
  const Font* font = nullptr;
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1.f;
  bool richText = true;
  bool wrap = true;  // break lines at `width`
};

struct LaidGlyph {
  char32_t cp;
  FontFace* face;
  float x;  // pen position from the line's left edge
  int line;
  Color32 color;
  bool colorSet;  // a colour tag chose the colour
};

struct LaidLine {
  float width = 0;   // without trailing blanks
  float height = 0;  // line advance (line skip × spacing)
  float ascent = 0;
  int first = 0, count = 0;
};

// Lines and pen positions of a text with the real font metrics (SDL_ttf), rich-text tags
// (<b>, <i>, <color=#RRGGBB[AA]|name>, <size=N>, <font="name"> of a font registered with the font
// library) applied; any other markup-shaped tag is left out, not drawn. Breaks at spaces and around
// CJK characters.
class TextLayout {
 public:
  void Run(const std::string& text, const TextSettings& s, float width);
  const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
  const std::vector<LaidLine>& lines() const { return lines_; }
  float maxWidth() const { return maxWidth_; }
  float totalHeight() const { return totalHeight_; }

 private:
  struct Item {
    char32_t cp;
    FontFace* face;
    Color32 color;
    bool colorSet;
    float advance;
  };
  void Parse(const std::string& text, const TextSettings& s);
  std::vector<Item> items_;
  std::vector<char32_t> cps_;
  std::vector<LaidGlyph> glyphs_;
  std::vector<LaidLine> lines_;
  float maxWidth_ = 0, totalHeight_ = 0;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
void DecodeUtf8(const std::string& s, std::vector<char32_t>& out);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
