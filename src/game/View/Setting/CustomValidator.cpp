#include "View/Setting/CustomValidator.h"

#include <vector>

#include "engine/ui/text_layout.h"

int CustomValidator::CodePoints(const std::string& text) {
  std::vector<char32_t> cps;
  engine::DecodeUtf8(text, cps);
  return static_cast<int>(cps.size());
}

void CustomValidator::Append(std::string& out, char32_t c) {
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

char32_t CustomValidator::Validate(std::string& text, int& pos, char32_t ch) const {
  bool space = ch == U' ' || ch == U'\u3000' || ch == U'\t' || ch == U'\n' || ch == U'\r';
  if (space || ch < 0x20 || CodePoints(text) > kMaxLength - 1) return 0;
  if (!fieldInserts) {
    Append(text, ch);
    ++pos;
  }
  return ch;
}
