/*
 * Walks the chart text once with a single cursor, pos_, and hands over one event at a time.
 * ForEachObject calls Begin to enter the array and then Next for each element, where ParseObject
 * fills the wanted fields and SkipValue checks the rest. A value parser expects the cursor on the
 * first character of its value and leaves it just behind; errors travel up as false, with the
 * reason in error_. The cursor is not rewound, so a scanner serves one pass.
 */
#include "View/Music/ChartScanner.h"

#include <cstdint>

#include "engine/ui/text_layout.h"

namespace {

constexpr int kMaxDepth = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The switch on length means a key is compared only with the names of that length. Names are
// case-sensitive, and null marks a member whose value is checked but not kept.
ChartValue* Slot(ChartFields& f, std::string_view key) {
  switch (key.size()) {
    case 4:
      if (key == "time") return &f.time;
      if (key == "line") return &f.line;
      return nullptr;
    case 5:
      return key == "index" ? &f.index : (key == "style" ? &f.style : nullptr);
    case 8:
      return key == "pressKey" ? &f.pressKey : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

bool ChartScanner::SetError(std::string why) {
  error_ = std::move(why);
  return false;
}

bool ChartScanner::Fail(const char* what) {
  return SetError("malformed JSON at byte " + std::to_string(pos_) + ": " + what);
}

void ChartScanner::SkipSpace() {
  while (pos_ < s_.size()) {
    char c = s_[pos_];
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
    ++pos_;
  }
}

bool ChartScanner::Begin() {
  if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a UTF-8 byte-order mark
  SkipSpace();
  if (pos_ >= s_.size()) return SetError("the chart text is empty");
  if (s_[pos_] != '[') return Fail("expected '[': a chart is an array of events");
  ++pos_;
  SkipSpace();
  // An empty array is settled here, because Next would otherwise demand an object.
  if (pos_ < s_.size() && s_[pos_] == ']') {
    ++pos_;
    finished_ = true;
  }
  return true;
}

bool ChartScanner::Next(ChartFields& fields, bool& done) {
  // The text behind the array is checked on the call after the last event, so events have already
  // been delivered when trailing text makes the scan fail.
  if (finished_) {
    SkipSpace();
    if (pos_ != s_.size()) return Fail("text after the end of the array");
    done = true;
    return true;
  }
  if (!ParseObject(fields)) return false;
  SkipSpace();
  if (pos_ >= s_.size()) return Fail("the array is not closed");
  if (s_[pos_] == ',') {
    ++pos_;
    // The next call must find '{' here, so a trailing comma as in [{},] is refused.
    SkipSpace();
    return true;
  }
  if (s_[pos_] == ']') {
    ++pos_;
    finished_ = true;
    return true;
  }
  return Fail("expected ',' or ']' after an event");
}

bool ChartScanner::ParseObject(ChartFields& f) {
  if (pos_ >= s_.size() || s_[pos_] != '{') return Fail("expected '{': every event is an object");
  ++pos_;
  // Only the presence flags are reset. The text and isText members may still hold the previous
  // event's values, so a reader has to test present first.
  f.time.present = f.pressKey.present = f.index.present = f.style.present = f.line.present = false;
  SkipSpace();
  if (pos_ < s_.size() && s_[pos_] == '}') {
    ++pos_;
    return true;
  }
  while (true) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name");
    std::string_view key;
    if (!ParseString(key, scratch_)) return false;
    SkipSpace();
    if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':' after a member name");
    ++pos_;
    SkipSpace();
    if (pos_ >= s_.size()) return Fail("a member has no value");
    // The slot is looked up before the value is read, since key may point into scratch_, which
    // SkipValue can overwrite. A repeated member name gets the same slot, so its last value wins.
    ChartValue* slot = Slot(f, key);
    if (slot) {
      slot->present = true;
      char c = s_[pos_];
      if (c == '"') {
        slot->isText = true;
        if (!ParseString(slot->text, slot->buffer)) return false;
      } else if (c == '-' || IsDigit(c)) {
        slot->isText = true;
        if (!ParseNumber(slot->text)) return false;
      } else {
        slot->isText = false;
        slot->text = {};
        if (!SkipValue(1)) return false;
      }
    } else if (!SkipValue(1)) {
      return false;
    }
    SkipSpace();
    if (pos_ >= s_.size()) return Fail("an event object is not closed");
    if (s_[pos_] == ',') {
      ++pos_;
      SkipSpace();
      continue;
    }
    if (s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    return Fail("expected ',' or '}' in an event");
  }
}

// The cursor must be on the opening quote. Without escapes the result is a view of the chart text
// itself; with escapes it is a view of buffer, valid only until that buffer is next written.
bool ChartScanner::ParseString(std::string_view& out, std::string& buffer) {
  const size_t start = ++pos_;
  while (pos_ < s_.size()) {
    unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (c == '"') {
      out = s_.substr(start, pos_ - start);
      ++pos_;
      return true;
    }
    if (c == '\\') break;
    if (c < 0x20) return Fail("control character in a string");
    ++pos_;
  }
  if (pos_ >= s_.size()) return Fail("a string is not closed");
  // Slow path: decode escapes into the buffer.
  buffer.assign(s_.substr(start, pos_ - start));
  // The scan resumes at the first backslash; the plain part before it is already in the buffer.
  while (pos_ < s_.size()) {
    unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (c == '"') {
      ++pos_;
      out = buffer;
      return true;
    }
    if (c < 0x20) return Fail("control character in a string");
    if (c != '\\') {
      buffer += static_cast<char>(c);
      ++pos_;
      continue;
    }
    if (++pos_ >= s_.size()) break;
    char e = s_[pos_++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        buffer += e;
        break;
      case 'b':
        buffer += '\b';
        break;
      case 'f':
        buffer += '\f';
        break;
      case 'n':
        buffer += '\n';
        break;
      case 'r':
        buffer += '\r';
        break;
      case 't':
        buffer += '\t';
        break;
      case 'u': {
        // Reads exactly four hex digits and moves the cursor only on success; 00e9 gives 0xE9.
        auto hex4 = [&](uint32_t& v) {
          if (pos_ + 4 > s_.size()) return false;
          v = 0;
          for (int k = 0; k < 4; ++k) {
            int h = HexValue(s_[pos_ + k]);
            if (h < 0) return false;
            v = v * 16 + static_cast<uint32_t>(h);
          }
          pos_ += 4;
          return true;
        };
        uint32_t cp = 0;
        if (!hex4(cp)) return Fail("bad \\u escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t low = 0;
          if (pos_ + 1 >= s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u') return Fail("lone surrogate");
          pos_ += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("lone surrogate");
          // Joins the two halves, ten bits from each: D83D and DE00 give 0x10000 + (0x3D << 10) +
          // 0x200 = 0x1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return Fail("lone surrogate");
        }
        engine::AppendUtf8(buffer, static_cast<char32_t>(cp));
        break;
      }
      default:
        // Steps back so that the reported byte is the unknown escape letter itself.
        --pos_;
        return Fail("bad escape in a string");
    }
  }
  return Fail("a string is not closed");
}

// Callers ensure that the first character is '-' or a digit. The text is checked but not
// converted, so -1.50 comes out exactly as written.
bool ChartScanner::ParseNumber(std::string_view& out) {
  const size_t start = pos_;
  if (s_[pos_] == '-') ++pos_;
  if (pos_ >= s_.size() || !IsDigit(s_[pos_])) return Fail("bad number");
  // A leading zero ends the integer part: 012 stops after the 0, and the caller then fails on the
  // 1 where it expects a separator.
  if (s_[pos_] == '0') {
    ++pos_;
  } else {
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
  }
  if (pos_ < s_.size() && s_[pos_] == '.') {
    ++pos_;
    if (pos_ >= s_.size() || !IsDigit(s_[pos_])) return Fail("bad number");
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
  }
  if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
    if (pos_ >= s_.size() || !IsDigit(s_[pos_])) return Fail("bad number");
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
  }
  out = s_.substr(start, pos_ - start);
  return true;
}

// Only the prefix is compared; truex passes here and fails at the caller's separator check.
bool ChartScanner::ParseLiteral(std::string_view word) {
  if (s_.substr(pos_, word.size()) != word) return Fail("unknown value");
  pos_ += word.size();
  return true;
}

// ParseObject starts at depth 1 and each array or object adds one for its contents, so a value at
// depth 65 is refused. The limit bounds the recursion on the call stack.
bool ChartScanner::SkipValue(int depth) {
  if (depth > kMaxDepth) return Fail("values nested too deep");
  if (pos_ >= s_.size()) return Fail("missing value");
  std::string_view ignored;
  switch (s_[pos_]) {
    case '"':
      return ParseString(ignored, scratch_);
    case 't':
      return ParseLiteral("true");
    case 'f':
      return ParseLiteral("false");
    case 'n':
      return ParseLiteral("null");
    case '[': {
      ++pos_;
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      while (true) {
        if (!SkipValue(depth + 1)) return false;
        SkipSpace();
        if (pos_ >= s_.size()) return Fail("an array is not closed");
        if (s_[pos_] == ']') {
          ++pos_;
          return true;
        }
        if (s_[pos_] != ',') return Fail("expected ',' or ']'");
        ++pos_;
        SkipSpace();
      }
    }
    case '{': {
      ++pos_;
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        return true;
      }
      while (true) {
        if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name");
        if (!ParseString(ignored, scratch_)) return false;
        SkipSpace();
        if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':'");
        ++pos_;
        SkipSpace();
        if (!SkipValue(depth + 1)) return false;
        SkipSpace();
        if (pos_ >= s_.size()) return Fail("an object is not closed");
        if (s_[pos_] == '}') {
          ++pos_;
          return true;
        }
        if (s_[pos_] != ',') return Fail("expected ',' or '}'");
        ++pos_;
        SkipSpace();
      }
    }
    default:
      if (s_[pos_] == '-' || IsDigit(s_[pos_])) return ParseNumber(ignored);
      return Fail("unknown value");
  }
}
