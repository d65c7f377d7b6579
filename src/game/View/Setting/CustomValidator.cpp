/*
 * Filters one typed character at a time and, unless the field inserts for itself, appends the
 * accepted one to the text.
 */
#include "View/Setting/CustomValidator.h"

#include <vector>

#include "engine/ui/text_layout.h"

int CustomValidator::CodePoints(const std::string& text) {
  std::vector<char32_t> cps;
  engine::DecodeUtf8(text, cps);
  return static_cast<int>(cps.size());
}

void CustomValidator::Append(std::string& out, char32_t c) { engine::AppendUtf8(out, c); }

char32_t CustomValidator::Validate(std::string& text, int& pos, char32_t ch) const {
  bool space = ch == U' ' || ch == U'\u3000' || ch == U'\t' || ch == U'\n' || ch == U'\r';
  // With 14 code points the next character is accepted, making 15; with 15 it is refused, since 15
  // > 14.
  if (space || ch < 0x20 || CodePoints(text) > kMaxLength - 1) return 0;
  if (!fieldInserts) {
    Append(text, ch);
    ++pos;
  }
  return ch;
}
