/*
 * Pulls a few text fields out of a store's XML answers by plain substring search, without building
 * a document tree. The error reader first narrows the body to the Error element, while the listing
 * reader walks the Contents blocks one after another. Both hand a range to Element, which finds a
 * tag pair and passes the raw text through Decode under a byte limit. Tags must match exactly, so
 * one written with attributes is not found. Missing or cut-off elements leave the fields at their
 * defaults instead of raising an error.
 */
#include "engine/net/store_error_xml.h"

#include <cstdint>

namespace engine {

namespace {

constexpr size_t kMaxField = 512;

// Expects a code point that NumericEntity accepted. For 0xE9 the two-byte branch gives 0xC0 | 3 =
// 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The numeric entity "#123" or "#x7B" as a code point; nothing when malformed or out of range.
bool NumericEntity(std::string_view name, uint32_t& cp) {
  if (name.size() < 2 || name[0] != '#') return false;
  bool hex = name[1] == 'x' || name[1] == 'X';
  std::string_view digits = name.substr(hex ? 2 : 1);
  // Eight digits cannot overflow 32 bits: the largest hex value, FFFFFFFF, just fits.
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
  }
  // Zero, surrogates and values above 0x10FFFF have no valid place in UTF-8 text.
  if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  cp = v;
  return true;
}

// Stops once `maxField` bytes are written, whatever input remains. "a&lt;b&#10;c" becomes "a<b c".
std::string Decode(std::string_view raw, size_t maxField = kMaxField) {
  std::string out;
  for (size_t i = 0; i < raw.size() && out.size() < maxField; ++i) {
    char c = raw[i];
    if (c == '&') {
      size_t semi = raw.find(';', i + 1);
      // The distance limit keeps a stray "&" from pairing with a far-off ";". An unknown entity
      // falls through and is copied as it stands.
      if (semi != std::string_view::npos && semi - i <= 12) {
        std::string_view name = raw.substr(i + 1, semi - i - 1);
        uint32_t cp = 0;
        const char* named = name == "amp"    ? "&"
                            : name == "lt"   ? "<"
                            : name == "gt"   ? ">"
                            : name == "quot" ? "\""
                            : name == "apos" ? "'"
                                             : nullptr;
        if (named) {
          out += named;
          // Lands on the ";", which the loop's `++i` then passes.
          i = semi;
          continue;
        }
        if (NumericEntity(name, cp)) {
          // A control character written as an entity is a blank as well.
          if (cp < 0x20)
            out += ' ';
          else
            AppendUtf8(out, cp);
          i = semi;
          continue;
        }
      }
    }
    // Control characters (line ends included) become blanks, so the text stays one log line.
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  // An entity decoded just below the limit can add up to three bytes beyond it.
  if (out.size() > maxField) out.resize(maxField);
  return out;
}

// `<tag>` or `</tag>`, built in place (no temporaries to concatenate).
std::string Tag(std::string_view tag, bool closing) {
  std::string t;
  t.reserve(tag.size() + 3);
  t += '<';
  if (closing) t += '/';
  t.append(tag);
  t += '>';
  return t;
}

// The text of the first <tag>...</tag> inside `scope`, or nothing.
bool Element(std::string_view scope, std::string_view tag, std::string& value, size_t maxField = kMaxField) {
  std::string open = Tag(tag, false);
  std::string close = Tag(tag, true);
  // The closing tag is searched for only after the opening one. On failure `value` is left
  // untouched.
  size_t b = scope.find(open);
  if (b == std::string_view::npos) return false;
  b += open.size();
  size_t e = scope.find(close, b);
  if (e == std::string_view::npos) return false;
  value = Decode(scope.substr(b, e - b), maxField);
  return true;
}

}  // namespace

StoreErrorDocument ParseStoreErrorXml(std::string_view body) {
  StoreErrorDocument doc;
  size_t b = body.find("<Error>");
  if (b == std::string_view::npos) return doc;
  size_t e = body.find("</Error>", b);
  if (e == std::string_view::npos) return doc;
  // 7 is the length of "<Error>". In "<Error><Code>X</Code></Error>", `e` is 21 and the scope is
  // the 14 characters between.
  std::string_view scope = body.substr(b + 7, e - b - 7);
  Element(scope, "Code", doc.code);
  Element(scope, "Message", doc.message);
  return doc;
}

StoreListPage ParseStoreListXml(std::string_view body) {
  StoreListPage page;
  size_t at = 0;
  while (true) {
    size_t b = body.find("<Contents>", at);
    if (b == std::string_view::npos) break;
    size_t e = body.find("</Contents>", b);
    if (e == std::string_view::npos) break;
    // The limit of 1025 is one above the longest key so that a longer one shows itself by its
    // size. With 1024 it would be cut and pass as a different key.
    std::string key;
    // Keys are at most 1024 bytes; a longer one is not a key of ours and is passed over.
    if (Element(body.substr(b, e - b), "Key", key, 1025) && !key.empty() && key.size() <= 1024)
      page.keys.push_back(std::move(key));
    // 11 is the length of "</Contents>", so the next search starts behind this block.
    at = e + 11;
  }
  std::string truncated;
  if (Element(body, "IsTruncated", truncated)) page.truncated = truncated == "true";
  // Tokens get a larger limit than other fields because one cut short would not name the next
  // page.
  Element(body, "NextContinuationToken", page.nextToken, 4096);
  return page;
}

}  // namespace engine
