/*
 * Shortens a text to a width by decoding it to code points, cutting back to a letter or digit and
 * measuring again with the dots added. Fit measures by writing each candidate into the Text
 * itself, so its closing set_text must replace the last trial.
 */
#include "View/Reward/SongNameFit.h"

#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace {

// The count is in code points, so a cut cannot split a multi-byte character; n must not exceed
// cps.size().
std::string Encode(const std::vector<char32_t>& cps, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) engine::AppendUtf8(out, cps[i]);
  return out;
}

// Letters and digits, CJK ideographs and kana counted as letters.
bool LetterOrDigit(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the letters.
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return true;  // Latin letters with marks
  if (c >= 0x370 && c <= 0x52F) return true;                           // Greek, Cyrillic
  if (c >= 0x3040 && c <= 0x30FF) return true;                         // kana
  if (c >= 0x3400 && c <= 0x9FFF) return true;                         // CJK ideographs
  if (c >= 0xAC00 && c <= 0xD7AF) return true;                         // Hangul
  if (c >= 0x0E00 && c <= 0x0E7F) return true;                         // Thai
  return false;
}

}  // namespace

namespace SongNameFit {

std::string Shorten(const std::string& full, float maxWidth, float (*measure)(const std::string&, void*), void* ctx) {
  if (measure(full, ctx) <= maxWidth) return full;
  std::vector<char32_t> cps;
  engine::DecodeUtf8(full, cps);
  size_t keep = cps.size();
  while (keep > 0) {
    // "Ab (c)" first becomes "Ab (c..."; if that is too wide, the bracket and space are skipped
    // and "Ab..." is tried.
    --keep;
    while (keep > 0 && !LetterOrDigit(cps[keep - 1])) --keep;
    if (keep == 0) break;
    std::string candidate = Encode(cps, keep) + "...";
    if (measure(candidate, ctx) <= maxWidth) return candidate;
  }
  return "...";
}

void Fit(engine::Text* text, const std::string& full, float maxWidth) {
  auto measure = [](const std::string& s, void* ctx) {
    auto* t = static_cast<engine::Text*>(ctx);
    t->set_text(s);
    return t->preferredWidth();
  };
  text->set_text(Shorten(full, maxWidth, measure, text));
}

}  // namespace SongNameFit
