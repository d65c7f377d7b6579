/*
 * Turns characters into glyph metrics and bitmaps packed into one atlas texture. `Face` gives the
 * cached set for a font, size and style, taking its SDL_ttf handles from `Open`; `Glyph` chooses a
 * file and measures, and `Rasterize` draws and asks `Place` for room. Handles are shared between
 * sizes, so a handle must go through `Select` before it measures or draws. When the atlas is full,
 * `Restart` swaps in a new one and raises the generation, after which atlas positions read earlier
 * no longer hold.
 */
#include "engine/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
constexpr const char* kPrimaryFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kHeavyLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The atlas starts 1024 wide and 512 high (the glyphs of a run in English take about 400 rows), grows
// to a square, then doubles up to the largest.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMax = 4096;

// Covers the ideographic space, the no-break space and the control characters too. They take an
// advance from the font but no room in the atlas.
bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0xA0 || cp < 0x20; }
}  // namespace

std::shared_ptr<Font> Font::Create(std::string name, std::vector<std::string> files) {
  auto f = std::make_shared<Font>();
  f->name_ = std::move(name);
  f->files_ = std::move(files);
  return f;
}

std::shared_ptr<Font> Font::Default() { return FontLibrary::Current().DefaultFont(); }

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("font: cannot start SDL_ttf: ") + TTF_GetError());
  } else {
    ttfReady_ = true;
  }
  default_ = Font::Create("Default", {kPrimaryFont, kFallbackFont});
  atlas_ = Texture::Create(kAtlasWidth, kAtlasStartHeight);
  atlas_->name = "font atlas";
}

FontLibrary::~FontLibrary() {
  // Faces go before the mappings: they read glyph data straight from the mapped memory, so
  // unmapping first would leave them pointing at nothing.
  for (TTF_Font* f : opened_) TTF_CloseFont(f);
  opened_.clear();
  for (auto& [path, m] : files_)
    if (m.data) munmap(m.data, m.size);
  files_.clear();
  // SDL_ttf stays initialised: another engine of the process may still hold faces.
}

FontLibrary& FontLibrary::Current() { return Engine::Current()->Service<FontLibrary>(); }

std::shared_ptr<Font> FontLibrary::DefaultFont() { return default_; }

std::shared_ptr<Font> FontLibrary::HeavyFont() {
  // The bold Latin file comes first, so characters it lacks, such as CJK, fall to the next files.
  // Line metrics also come from the first file that opens.
  if (!heavy_) heavy_ = Font::Create("Heavy", {kHeavyLatinFont, kPrimaryFont, kFallbackFont});
  return heavy_;
}

void FontLibrary::RegisterFont(const std::string& name, std::shared_ptr<Font> font) {
  // A null font is ignored and leaves an earlier one in place; a name used twice keeps the later
  // font.
  if (font) named_[name] = std::move(font);
}

const Font* FontLibrary::FindFont(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second.get();
}

bool FontLibrary::Ready(std::string* error) {
  if (!ttfReady_) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Opening a real face is the test. The result stays in `faces_`, so a failure here is remembered
  // as well.
  FontFace* f = Face(*default_, 16, FontStyle::Normal);
  if (!f) {
    if (error) *error = std::string("no UI font found (looked for ") + kPrimaryFont + " and " + kFallbackFont + ")";
    return false;
  }
  return true;
}

TTF_Font* FontLibrary::Open(const std::string& file, int size, FontStyle style) {
  // A file is marked missing as a whole, so a failure in one style also stops the other styles
  // from trying it again.
  if (!ttfReady_ || missingFiles_.count(file)) return nullptr;
  std::string key = file + "|" + std::to_string(static_cast<int>(style));
  if (auto it = handles_.find(key); it != handles_.end()) {
    if (TTF_SetFontSize(it->second, size) != 0) return nullptr;
    // The recorded size must follow every size change, because `Select` trusts it to decide
    // whether the handle needs resizing.
    handleSize_[it->second] = size;
    return it->second;
  }
  // Every size of a file shares one face over the mapped file: a face is parsed (and its hinting
  // prepared over its whole character map) once, and glyphs are read from memory, not by seeks.
  std::string why;
  auto mapped = files_.find(file);
  if (mapped == files_.end()) {
    Mapped m;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
      why = std::strerror(errno);
    } else if (st.st_size <= 0 || static_cast<unsigned long long>(st.st_size) > 0x7fffffffULL) {
      why = "not a font file";
    } else {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p == MAP_FAILED)
        why = std::strerror(errno);
      else
        m = {p, static_cast<size_t>(st.st_size)};
    }
    // A mapping outlives its descriptor, so the file can be closed at once. A failed attempt is
    // stored with null data and goes on to the failure branch below.
    if (fd >= 0) ::close(fd);
    mapped = files_.emplace(file, m).first;
  }
  TTF_Font* f = nullptr;
  if (mapped->second.data) {
    SDL_RWops* rw = SDL_RWFromConstMem(mapped->second.data, static_cast<int>(mapped->second.size));
    // The 1 hands the RWops to SDL_ttf, which closes it with the font; the mapped bytes stay ours
    // until the destructor.
    if (rw) f = TTF_OpenFontRW(rw, 1, size);
    if (!f) why = TTF_GetError();
  }
  if (!f) {
    missingFiles_[file] = true;
    Log::Warning("font: cannot open " + file + ": " + why);
    return nullptr;
  }
  int s = TTF_STYLE_NORMAL;
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
  if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(f, s);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  opened_.push_back(f);
  handles_[key] = f;
  handleSize_[f] = size;
  return f;
}

TTF_Font* FontLibrary::Select(FontFace* face, size_t index) {
  if (!face || index >= face->faces.size() || !face->faces[index]) return nullptr;
  TTF_Font* f = face->faces[index];
  int& current = handleSize_[f];
  // Resizing is skipped when the handle already has this size. Two sizes of one file used in turn
  // switch it back and forth here.
  if (current != face->size) {
    TTF_SetFontSize(f, face->size);
    current = face->size;
  }
  return f;
}

FontFace* FontLibrary::Face(const Font& font, int size, FontStyle style) {
  // Clamped before the key is built, so requests for 600 and 512 share one entry.
  size = std::clamp(size, 1, 512);
  char key[32];
  std::snprintf(key, sizeof key, "|%d|%d", size, static_cast<int>(style));
  // Only the name stands for the font in the key: two fonts with the same name would share one
  // set, whatever their files, so names need to be distinct.
  std::string k = font.name();
  k += key;
  auto it = faces_.find(k);
  // An empty set records that no file opened, which gives null again without another try.
  if (it != faces_.end()) return it->second.faces.empty() ? nullptr : &it->second;
  FontFace set;
  set.size = size;
  bool any = false;
  for (const std::string& file : font.files()) {
    TTF_Font* f = Open(file, size, style);
    // Failed files are pushed as null to keep indexes in step with the font's file list;
    // `GlyphInfo::face` is such an index.
    set.faces.push_back(f);
    if (f && !any) {
      any = true;
      // Read straight after `Open`, while the shared handle is still set to this size.
      set.metrics = {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
    }
  }
  if (!any) set.faces.clear();
  auto& slot = faces_[k] = std::move(set);
  return slot.faces.empty() ? nullptr : &slot;
}

const GlyphInfo* FontLibrary::Glyph(FontFace* face, char32_t cp) {
  if (!face) return nullptr;
  auto it = face->glyphs.find(cp);
  if (it != face->glyphs.end()) return &it->second;
  GlyphInfo g;
  int chosen = -1;
  for (size_t i = 0; i < face->faces.size(); ++i)
    if (face->faces[i] && TTF_GlyphIsProvided32(face->faces[i], cp)) {
      chosen = static_cast<int>(i);
      break;
    }
  // When no file has the character, the first open face takes it. A set handed out by `Face` holds
  // at least one open face, so an index is found.
  if (chosen < 0)
    for (size_t i = 0; i < face->faces.size(); ++i)
      if (face->faces[i]) {
        chosen = static_cast<int>(i);
        break;
      }
  g.face = static_cast<uint8_t>(chosen);
  TTF_Font* f = Select(face, g.face);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (cp == U'\t') {
    // A tab is measured as a space and made four times as wide: a space of 5 pixels gives 20.
    TTF_GlyphMetrics32(f, U' ', &minx, &maxx, &miny, &maxy, &adv);
    adv *= 4;
  } else if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) {
    adv = 0;
  }
  g.advance = adv;
  g.offsetX = std::min(0, minx);
  if (IsBlank(cp)) g.rasterized = true;  // nothing to draw
  return &(face->glyphs[cp] = g);
}

int FontLibrary::Kerning(FontFace* face, char32_t prev, char32_t cp) {
  if (!face || !prev) return 0;
  const GlyphInfo* a = Glyph(face, prev);
  // This second lookup may insert into the map, yet `a` stays valid because unordered_map does not
  // move its elements when it grows.
  const GlyphInfo* b = Glyph(face, cp);
  // Kerning tables belong to one file, so a pair split between two faces gets none.
  if (!a || !b || a->face != b->face) return 0;
  return TTF_GetFontKerningSizeGlyphs32(Select(face, a->face), prev, cp);
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph, with one spare pixel
// to the right and below. In a 1024 wide atlas with `shelfX_` at 1010, a glyph 20 wide needs 1031,
// so it opens a new shelf.
bool FontLibrary::Place(int w, int h, int* x, int* y) {
  const int width = atlas_->width(), height = atlas_->height();
  if (w + 1 > width || h + 1 > height) return false;
  if (shelfX_ + w + 1 > width) {
    shelfX_ = 0;
    shelfY_ += shelfH_;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > height) return false;
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h + 1);
  return true;
}

void FontLibrary::Restart(int width, int height) {
  // Every placed glyph is forgotten; texts notice the new generation and lay out again.
  auto next = Texture::Create(width, height);
  next->name = atlas_->name;
  retired_.push_back(atlas_);
  atlas_ = next;
  shelfX_ = shelfY_ = shelfH_ = 0;
  ++generation_;
  for (auto& [k, set] : faces_)
    for (auto& [cp, g] : set.glyphs) {
      // Blanks stay marked as done, since they have nothing to place in the new atlas. Advances
      // are kept because they do not depend on the atlas.
      g.rasterized = IsBlank(cp);
      g.width = g.height = 0;
    }
}

const GlyphInfo* FontLibrary::Rasterize(FontFace* face, char32_t cp) {
  const GlyphInfo* info = Glyph(face, cp);
  if (!info || info->rasterized) return info;
  GlyphInfo& g = face->glyphs[cp];
  TTF_Font* f = Select(face, g.face);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  // Set before the result is checked, so a glyph that fails to render is left with zero size and
  // is not retried on each call.
  g.rasterized = true;
  if (!s) return &g;
  SDL_Surface* argb =
      s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    SDL_FreeSurface(s);
    return &g;
  }
  SDL_LockSurface(argb);
  // Tight box of the drawn pixels.
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  if (x1 >= 0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
    if (!Place(w, h, &ax, &ay)) {
      // Sizes go from 1024x512 to 1024x1024, 2048x2048 and 4096x4096; at the largest, the atlas is
      // emptied at the same size.
      if (atlas_->height() < atlas_->width())
        Restart(atlas_->width(), atlas_->width());
      else
        Restart(std::min(kAtlasMax, atlas_->width() * 2), std::min(kAtlasMax, atlas_->height() * 2));
      // A glyph too big even for an empty atlas gets -1 and skips the copy.
      if (!Place(w, h, &ax, &ay)) ax = ay = -1;
    }
    if (ax >= 0) {
      for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y0 + y) * argb->pitch);
        uint8_t* dst = atlas_->pixels() + (static_cast<size_t>(ay + y) * atlas_->width() + ax) * 4;
        for (int x = 0; x < w; ++x) {
          // Colour is plain white and the shape lives in alpha alone.
          dst[x * 4] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
          dst[x * 4 + 3] = static_cast<uint8_t>(row[x0 + x] >> 24);
        }
      }
      atlas_->MarkDirty(ax, ay, w, h);
      // The glyph surface's top is the face's ascent line; the fallback face is moved onto the baseline
      // of the first face.
      int faceAscent = TTF_FontAscent(f);
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
      // A negative `minx` means the surface starts left of the pen; `x0` then adds the empty
      // columns trimmed off. With `minx` -2 and `x0` 1 the offset is -1.
      g.offsetX = std::min(0, minx) + x0;
      // With a first-face ascent of 15, a fallback ascent of 12 and `y0` 4, the top lands at 4 + 3
      // = 7.
      g.offsetY = y0 + (face->metrics.ascent - faceAscent);
      g.width = w;
      g.height = h;
      g.atlasX = ax;
      g.atlasY = ay;
    }
  }
  SDL_UnlockSurface(argb);
  // The conversion may have been skipped, in which case both names mean one surface that must be
  // freed once.
  if (argb != s) SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  return &g;
}

}  // namespace engine
