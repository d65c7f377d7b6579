#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font: face files tried in order for every character (the first face that has the glyph draws it),
// so one font covers Latin and CJK and falls back for the rest.
class Font {
 public:
  static std::shared_ptr<Font> Create(std::string name, std::vector<std::string> files);
  // The default UI font of the current engine (WenQuanYi Micro Hei, DejaVu Sans behind it).
  static std::shared_ptr<Font> Default();

  const std::string& name() const { return name_; }
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::string name_;
  std::vector<std::string> files_;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where a glyph sits in the atlas and how it sits on the line. Offsets are from the pen position on
// the baseline's line top (the line's ascent), y down, in pixels of the font size.
struct GlyphInfo {
  int advance = 0;
  int offsetX = 0, offsetY = 0;
  int width = 0, height = 0;  // 0 for blanks
  int atlasX = 0, atlasY = 0;
  uint8_t face = 0;
  bool rasterized = false;
};

struct LineMetrics {
  int ascent = 0, descent = 0, lineSkip = 0;
};

// One font at one size and style: the opened face files and the glyphs met so far. The face handles
// are shared by every size of a file and style; `FontLibrary::Select` sets them to this size.
struct FontFace {
  std::vector<TTF_Font*> faces;  // parallel to the font's files; null where a file failed
  LineMetrics metrics;
  std::unordered_map<char32_t, GlyphInfo> glyphs;
  int size = 0;
};

// Per-engine font machinery: opened faces per size and style, glyph metrics and the glyph atlas, one
// texture that grows (and restarts, bumping `atlasGeneration`) when it runs out of room.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  static FontLibrary& Current();

  // False (and a one-line reason) when no face of the default font can be opened.
  bool Ready(std::string* error = nullptr);
  std::shared_ptr<Font> DefaultFont();
  // A heavier face for highlights: DejaVu Sans Bold for Latin, the default font behind it.
  std::shared_ptr<Font> HeavyFont();
  // Fonts that rich text selects by name (<font="name">); an unknown name keeps the current font.
  void RegisterFont(const std::string& name, std::shared_ptr<Font> font);
  const Font* FindFont(const std::string& name) const;

  // Null when no face of the font opens. Sizes are clamped to 1..512.
  FontFace* Face(const Font& font, int size, FontStyle style);
  // Metrics of a glyph; the bitmap is placed in the atlas on the first `Rasterize`.
  const GlyphInfo* Glyph(FontFace* face, char32_t cp);
  const GlyphInfo* Rasterize(FontFace* face, char32_t cp);
  int Kerning(FontFace* face, char32_t prev, char32_t cp);
  // The face's handle `index` set to the face's size, for drawing with SDL_ttf directly; null where
  // that file failed.
  TTF_Font* Select(FontFace* face, size_t index);

  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  uint64_t atlasGeneration() const { return generation_; }
  // Atlases replaced by a restart stay alive until this is called (draw lists of the frame may still
  // point at them); the UI calls it before it builds a frame.
  void ReleaseRetired() { retired_.clear(); }

 private:
  // A file's face in one style, opened once over the file mapped into memory, at `size`.
  TTF_Font* Open(const std::string& file, int size, FontStyle style);
  bool Place(int w, int h, int* x, int* y);
  void Restart(int width, int height);

  struct Mapped {
    void* data = nullptr;
    size_t size = 0;
  };
  bool ttfReady_ = false;
  std::shared_ptr<Font> default_;
  std::shared_ptr<Font> heavy_;
  std::unordered_map<std::string, std::shared_ptr<Font>> named_;
  std::unordered_map<std::string, FontFace> faces_;  // key: font name|size|style
  std::vector<TTF_Font*> opened_;
  std::unordered_map<std::string, TTF_Font*> handles_;  // key: file|style
  std::unordered_map<TTF_Font*, int> handleSize_;       // the size each handle is set to
  std::unordered_map<std::string, Mapped> files_;
  std::unordered_map<std::string, bool> missingFiles_;
  std::shared_ptr<Texture> atlas_;
  std::vector<std::shared_ptr<Texture>> retired_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine
