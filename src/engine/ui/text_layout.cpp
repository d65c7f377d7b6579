/*
 * Turns UTF-8 text, with optional style tags, into positioned glyphs grouped in lines. Run first
 * has Parse decode the text and strip its tags, which leaves one item per character with its face,
 * colour and advance, and then cuts the items greedily into lines. Tags leave no item behind, so
 * line breaking never sees them. The working vectors are members that are cleared and refilled, so
 * the results of one Run last until the next.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

// The lead byte carries the length and the top bits, the following bytes six bits each: U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A broken sequence consumes just its first byte, so decoding picks up again at the next one: C3
// 41 gives U+FFFD and then 'A'.
void DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int len;
    if (c < 0x80)
      cp = c, len = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, len = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, len = 3;
    else if ((c >> 3) == 30)
      cp = c & 0x07, len = 4;
    else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The lead byte promises more bytes than remain, so a single U+FFFD stands for the rest of the
    // string.
    if (i + static_cast<size_t>(len) > n) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<size_t>(len) : 1;
  }
}

namespace {

// Decides where lines may break without a blank. The ranges also take in kana, Hangul syllables
// and full-width forms.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Takes '#' with exactly six or eight hex digits, or a name in lower case. Six digits get full
// alpha: #FF8000 gives 255, 128, 0, 255. On failure `out` is left untouched.
bool ParseColor(const std::string& v, Color32* out) {
  if (!v.empty() && v[0] == '#') {
    std::string h = v.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    for (char ch : h)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    unsigned long x = std::strtoul(h.c_str(), nullptr, 16);
    if (h.size() == 6)
      *out = {static_cast<uint8_t>(x >> 16), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x), 255};
    else
      *out = {static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(x >> 16), static_cast<uint8_t>(x >> 8),
              static_cast<uint8_t>(x)};
    return true;
  }
  struct Named {
    const char* n;
    Color32 c;
  };
  static const Named kNames[] = {{"red", {255, 0, 0}},       {"green", {0, 128, 0}},     {"blue", {0, 0, 255}},
                                 {"white", {255, 255, 255}}, {"black", {0, 0, 0}},       {"yellow", {255, 255, 0}},
                                 {"cyan", {0, 255, 255}},    {"magenta", {255, 0, 255}}, {"grey", {128, 128, 128}},
                                 {"gray", {128, 128, 128}},  {"orange", {255, 165, 0}},  {"purple", {128, 0, 128}},
                                 {"brown", {165, 42, 42}},   {"lime", {0, 255, 0}}};
  for (const Named& nm : kNames)
    if (v == nm.n) {
      *out = nm.c;
      return true;
    }
  return false;
}

// The style in force at one point of the text. Parse stacks copies, so closing a tag simply brings
// back the state beneath.
struct StyleState {
  int size;
  bool bold, italic;
  Color32 color;
  bool colorSet;
  const Font* font;
};

// A tag's text looks like markup: an optional "/", a name of letters, digits, '_' or '-' starting
// with a letter, then nothing, "=value" or " attributes". Such a tag is never drawn, known or not.
bool LooksLikeTag(const std::string& tag) {
  size_t k = !tag.empty() && tag[0] == '/' ? 1 : 0;
  if (k >= tag.size() || !std::isalpha(static_cast<unsigned char>(tag[k]))) return false;
  for (++k; k < tag.size(); ++k) {
    char ch = tag[k];
    if (ch == '=' || ch == ' ') return true;
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
  }
  return true;
}

}  // namespace

// Keeps `stack` one entry longer than `kinds`: they are pushed and popped together, and the base
// state is never popped, so `stack.back()` is valid throughout.
void TextLayout::Parse(const std::string& text, const TextSettings& s) {
  items_.clear();
  std::vector<char32_t>& cps = cps_;
  DecodeUtf8(text, cps);
  FontLibrary& lib = FontLibrary::Current();
  StyleState base{s.fontSize,
                  s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic,
                  s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic,
                  {},
                  false,
                  s.font};
  std::vector<StyleState> stack{base};
  std::vector<char> kinds;  // which tag opened each pushed state: 'b', 'i', 'c', 's', 'f'
  FontFace* face = nullptr;
  // The style `face` was fetched for. Colour is not compared, so a colour tag alone causes no new
  // face lookup.
  StyleState faceFor{-1, false, false, {}, false, nullptr};
  char32_t prev = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (s.richText && c == U'<') {
      // The search stops at another '<' or after 128 characters. In "a < b <i>" the first '<' is
      // therefore drawn as text and the second still opens a tag.
      size_t j = i + 1;
      while (j < cps.size() && cps[j] != U'>' && cps[j] != U'<' && j - i < 128) ++j;
      if (j < cps.size() && cps[j] == U'>') {
        std::string tag;
        for (size_t k = i + 1; k < j; ++k) tag += cps[k] < 128 ? static_cast<char>(cps[k]) : '?';
        bool closing = !tag.empty() && tag[0] == '/';
        std::string name = closing ? tag.substr(1) : tag, value;
        if (auto eq = name.find('='); eq != std::string::npos) {
          value = name.substr(eq + 1);
          name = name.substr(0, eq);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        }
        char kind = name == "b"       ? 'b'
                    : name == "i"     ? 'i'
                    : name == "color" ? 'c'
                    : name == "size"  ? 's'
                    : name == "font"  ? 'f'
                                      : 0;
        bool handled = false;
        if (kind && closing) {
          // A closing tag works only on the innermost open tag. In "<b><i>x</b>y</i>" the "</b>"
          // is dropped, y stays bold and italic, and "</i>" then ends the italics.
          if (!kinds.empty() && kinds.back() == kind) {
            kinds.pop_back();
            stack.pop_back();
          }
          handled = true;  // a stray closing tag is dropped too
        } else if (kind == 'f') {
          // The named font when it is registered, else the current one; either way the tag nests.
          StyleState next = stack.back();
          if (const Font* f = lib.FindFont(value)) next.font = f;
          stack.push_back(next);
          kinds.push_back(kind);
          handled = true;
        } else if (kind) {
          StyleState next = stack.back();
          handled = true;
          if (kind == 'b')
            next.bold = true;
          else if (kind == 'i')
            next.italic = true;
          else if (kind == 'c') {
            // An unknown colour pushes no state, but the tag is still hidden below because it
            // looks like markup.
            handled = ParseColor(value, &next.color);
            next.colorSet = handled;
          } else if (kind == 's') {
            // `atoi` gives 0 for text that is no number, so "<size=abc>" is refused just like
            // "<size=0>".
            int sz = std::atoi(value.c_str());
            handled = sz > 0;
            next.size = sz;
          }
          if (handled) {
            stack.push_back(next);
            kinds.push_back(kind);
          }
        }
        // Anything else falls through and its '<' is drawn: "<3>" stays visible because a tag name
        // must start with a letter.
        if (handled || LooksLikeTag(tag)) {
          i = j;
          continue;
        }
      }
    }
    const StyleState& st = stack.back();
    if (!face || st.size != faceFor.size || st.bold != faceFor.bold || st.italic != faceFor.italic ||
        st.font != faceFor.font) {
      FontStyle fs = st.bold ? (st.italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                             : (st.italic ? FontStyle::Italic : FontStyle::Normal);
      face = lib.Face(st.font ? *st.font : *s.font, st.size, fs);
      faceFor = st;
      // Kerning pairs need both glyphs from one face, so a change of face forgets the previous
      // character.
      prev = 0;
    }
    if (!face) continue;
    float adv = 0;
    // A newline stays in the items with no advance, as the mark at which Run ends a line.
    if (c != U'\n') {
      const GlyphInfo* g = lib.Glyph(face, c);
      adv = g ? static_cast<float>(g->advance) : 0.f;
      adv += static_cast<float>(lib.Kerning(face, prev, c));
    }
    prev = c == U'\n' ? 0 : c;
    items_.push_back({c, face, st.color, st.colorSet, adv});
  }
}

// Without a font, or when nothing is left to draw, the result has no lines and both sizes are
// zero.
void TextLayout::Run(const std::string& text, const TextSettings& s, float width) {
  glyphs_.clear();
  lines_.clear();
  maxWidth_ = totalHeight_ = 0;
  if (!s.font) return;
  Parse(text, s);
  if (items_.empty()) return;
  FontLibrary& lib = FontLibrary::Current();
  // The base face gives a height to lines that hold no glyph of their own.
  FontFace* baseFace = lib.Face(*s.font, s.fontSize, s.style);
  LineMetrics baseMetrics = baseFace ? baseFace->metrics : LineMetrics{s.fontSize, 0, s.fontSize};

  auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; };
  size_t i = 0, n = items_.size();
  while (true) {
    // One line: items [i, end); `next` is where the following line starts.
    size_t end = i, next = i, lastBreak = SIZE_MAX;
    float pen = 0;
    bool hard = false;
    // Width 10 with "aa bb" at 3 per character: the first b would reach 12, so the line ends at
    // the break noted after the blank. It keeps "aa " with a visible width of 6, and the next line
    // starts at b.
    while (end < n) {
      const Item& it = items_[end];
      if (it.cp == U'\n') {
        next = end + 1;
        hard = true;
        break;
      }
      // `end > i` puts at least one item on a line, so the loop advances even when one glyph is
      // wider than the rectangle. Blanks may hang over the edge, and the 0.01 absorbs rounding in
      // the summed advances.
      if (s.wrap && width > 0 && pen + it.advance > width + 0.01f && end > i && !blank(it.cp)) {
        // With no break point on the line, the word is cut right before the glyph that does not
        // fit.
        if (lastBreak != SIZE_MAX && lastBreak > i) {
          end = lastBreak;
        }
        next = end;
        while (next < n && blank(items_[next].cp)) ++next;  // blanks at a break vanish
        break;
      }
      pen += it.advance;
      ++end;
      // `end` is already past the item, so the break lies after it. Looking at the following item
      // too allows a break between a Latin letter and a CJK character.
      if (blank(it.cp) || IsCjk(it.cp) || (end < n && IsCjk(items_[end].cp))) lastBreak = end;
    }
    if (end >= n && !hard) next = n;
    LaidLine line;
    line.first = static_cast<int>(glyphs_.size());
    float x = 0, ascent = 0, height = 0, visible = 0;
    for (size_t k = i; k < end; ++k) {
      const Item& it = items_[k];
      glyphs_.push_back({it.cp, it.face, x, static_cast<int>(lines_.size()), it.color, it.colorSet});
      x += it.advance;
      // Measures up to the last character that is not blank, so trailing blanks neither shift
      // centred or right-aligned lines nor widen the text.
      if (!blank(it.cp)) visible = x;
      ascent = std::max(ascent, static_cast<float>(it.face->metrics.ascent));
      height = std::max(height, static_cast<float>(it.face->metrics.lineSkip));
    }
    // A line made of nothing but a newline has no glyph to take its height from.
    if (end == i) {
      ascent = static_cast<float>(baseMetrics.ascent);
      height = static_cast<float>(baseMetrics.lineSkip);
    }
    line.count = static_cast<int>(glyphs_.size()) - line.first;
    line.width = visible;
    line.ascent = ascent;
    // Spacing stretches the distance to the next line but leaves the ascent, and so the baseline
    // within this line, alone.
    line.height = height * s.lineSpacing;
    maxWidth_ = std::max(maxWidth_, line.width);
    totalHeight_ += line.height;
    lines_.push_back(line);
    if (next >= n && !(hard && next == n)) break;
    if (next >= n) {  // text ends with a newline: one more, empty line
      LaidLine empty;
      // With a count of 0, loops over the line's glyphs do nothing, while its height still counts.
      empty.first = static_cast<int>(glyphs_.size());
      empty.ascent = static_cast<float>(baseMetrics.ascent);
      empty.height = baseMetrics.lineSkip * s.lineSpacing;
      totalHeight_ += empty.height;
      lines_.push_back(empty);
      break;
    }
    i = next;
  }
}

}  // namespace engine
