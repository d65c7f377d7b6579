/*
 * Turns the text of configuration cells into numbers, flags, lists and grids. The Try functions do
 * the parsing through shared templates and return an empty optional on bad text; the plain forms
 * pass that result to OrLogged, which logs and substitutes a default. Lists and grids are first
 * cut by Split and their entries then go through the same number parsers. No state is kept between
 * calls.
 */
#include "Config/NumParse.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/device/log.h"

namespace {

// Matches the space and codes 9 to 13 (tab to carriage return) without asking the locale, so a
// '\r' left at the end of a cell is trimmed too.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// The sign is taken off by hand and only the digits go to from_chars, which does not accept a
// leading '+'. One range check then serves each target type.
template <class T>
std::optional<T> ParseInteger(std::string_view s, bool nullAble) {
  if (NumParse::IsBlank(s)) return nullAble ? std::optional<T>(0) : std::nullopt;
  s = Trim(s);
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A lone sign leaves nothing, and front() needs a character, so emptiness is tested first. A
  // second sign, as in "+-5", also stops here.
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  // Parse the magnitude wide enough to hold the most negative value.
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Parsing must reach the end of the text: "12a" and "1,000" give nothing, as does a number too
  // large for the magnitude.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  using Limits = std::numeric_limits<T>;
  if (negative) {
    // For int the limit is 2147483648, one more than the largest positive value. For an unsigned
    // type it is 0, so a byte accepts "-0" but not "-1".
    unsigned long long limit = Limits::is_signed ? static_cast<unsigned long long>(Limits::max()) + 1 : 0;
    if (magnitude > limit) return std::nullopt;
    // Zero leaves early because magnitude - 1 below would wrap around.
    if (magnitude == 0) return T{0};
    // Subtracting 1 before negating keeps the most negative value in range: 2147483648 becomes
    // 2147483647, then -2147483647, then -2147483648.
    return static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
  }
  if (magnitude > static_cast<unsigned long long>(Limits::max())) return std::nullopt;
  return static_cast<T>(magnitude);
}

// Commas are removed before the conversion, so "1,234.5" is read as 1234.5. Group sizes are not
// checked: "1,2,3" reads as 123.
template <class T>
std::optional<T> ParseReal(std::string_view s, bool nullAble) {
  if (NumParse::IsBlank(s)) return nullAble ? std::optional<T>(0) : std::nullopt;
  s = Trim(s);
  std::string text;
  text.reserve(s.size());
  bool digitSeen = false;
  for (char c : s) {
    if (c == ',') {
      if (!digitSeen) return std::nullopt;  // a group separator follows digits
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) digitSeen = true;
    text += c;
  }
  std::string_view t = text;
  // from_chars takes a leading '-' but no '+', so one '+' is dropped here.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // Leftover characters fail, and so does a value outside the type's range, such as "1e39" for a
  // float.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

// Int("abc") logs that "abc" is not an int and returns 0; for the list forms T{} is an empty
// vector.
template <class T>
T OrLogged(std::optional<T> v, std::string_view s, const char* kind) {
  if (v) return *v;
  engine::Log::Error(std::string("NumParse: \"") + std::string(s) + "\" is not " + kind);
  return T{};
}

// One bad entry discards the whole list: "1;x;3" gives nothing. A text without entries, such as
// ";;", is a valid empty list. In "1; ;3" the middle entry is not empty, so it survives the split
// and then fails as blank.
template <class T, class F>
std::optional<std::vector<T>> ParseList(std::string_view s, F parse) {
  std::vector<T> out;
  for (const std::string& entry : NumParse::Split(s, ';', true)) {
    auto v = parse(entry);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// Empty rows are dropped before their cells are split, so a row holding only ";" stays as a row
// without cells.
std::vector<std::vector<std::string>> Cells(std::string_view s) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : NumParse::Split(s, '/', true)) rows.push_back(NumParse::Split(row, ';', true));
  return rows;
}

}  // namespace

bool NumParse::IsBlank(std::string_view s) { return Trim(s).empty(); }

// With empties kept, "a;;b" gives three entries and "a;" gives "a" and an empty one; an empty text
// gives one empty entry. The entries are copies, independent of s.
std::vector<std::string> NumParse::Split(std::string_view s, char sep, bool dropEmpty) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    std::string_view part = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!dropEmpty || !part.empty()) out.emplace_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

std::optional<int> NumParse::TryInt(std::string_view s, bool nullAble) { return ParseInteger<int>(s, nullAble); }
std::optional<int64_t> NumParse::TryLong(std::string_view s, bool nullAble) {
  return ParseInteger<int64_t>(s, nullAble);
}
std::optional<uint8_t> NumParse::TryByte(std::string_view s, bool nullAble) {
  return ParseInteger<uint8_t>(s, nullAble);
}
std::optional<float> NumParse::TryFloat(std::string_view s, bool nullAble) { return ParseReal<float>(s, nullAble); }
std::optional<double> NumParse::TryDouble(std::string_view s, bool nullAble) { return ParseReal<double>(s, nullAble); }

std::optional<bool> NumParse::TryBoolean(std::string_view s, bool nullAble) {
  // This mode has an answer for each text, so Boolean logs nothing when nullAble is set.
  if (nullAble) return !IsBlank(s);
  std::string t(Trim(s));
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

int NumParse::Int(std::string_view s, bool nullAble) { return OrLogged(TryInt(s, nullAble), s, "an int"); }
int64_t NumParse::Long(std::string_view s, bool nullAble) { return OrLogged(TryLong(s, nullAble), s, "a long"); }
float NumParse::Float(std::string_view s, bool nullAble) { return OrLogged(TryFloat(s, nullAble), s, "a float"); }
double NumParse::Double(std::string_view s, bool nullAble) { return OrLogged(TryDouble(s, nullAble), s, "a double"); }
uint8_t NumParse::Byte(std::string_view s, bool nullAble) { return OrLogged(TryByte(s, nullAble), s, "a byte"); }
bool NumParse::Boolean(std::string_view s, bool nullAble) {
  return OrLogged(TryBoolean(s, nullAble), s, "True or False");
}

std::optional<std::vector<int>> NumParse::TryIntArray(std::string_view s) {
  return ParseList<int>(s, [](std::string_view e) { return TryInt(e, false); });
}
std::optional<std::vector<float>> NumParse::TryFloatArray(std::string_view s) {
  return ParseList<float>(s, [](std::string_view e) { return TryFloat(e, false); });
}
std::vector<int> NumParse::IntArray(std::string_view s) { return OrLogged(TryIntArray(s), s, "an int list"); }
std::vector<float> NumParse::FloatArray(std::string_view s) { return OrLogged(TryFloatArray(s), s, "a float list"); }

// The first row sets the width for the grid: "a;b/c" pads the second row to "c" and an empty cell,
// while "a/b;c" cuts the second row to "b".
std::optional<std::vector<std::vector<std::string>>> NumParse::StringArray2(std::string_view s) {
  auto rows = Cells(s);
  if (rows.empty()) return std::nullopt;
  size_t columns = rows.front().size();
  for (auto& row : rows) row.resize(columns);
  return rows;
}

std::optional<std::vector<std::vector<int>>> NumParse::IntArray2(std::string_view s) {
  auto cells = StringArray2(s);
  if (!cells) return std::nullopt;
  std::vector<std::vector<int>> grid;
  for (const auto& row : *cells) {
    std::vector<int>& out = grid.emplace_back();
    // Split has dropped empty cells, so an empty one here is padding and becomes 0 without a log
    // entry. An unreadable cell is logged and also becomes 0, keeping its column.
    for (const std::string& cell : row) out.push_back(cell.empty() ? 0 : Int(cell, false));
  }
  return grid;
}

std::vector<std::vector<int>> NumParse::IntList2(std::string_view s) {
  std::vector<std::vector<int>> out;
  for (const auto& row : Cells(s)) {
    std::vector<int>& list = out.emplace_back();
    // A bad cell costs only itself, unlike in IntArray: "1;x/3" gives the lists 1, 0 and 3, with
    // one error logged.
    for (const std::string& cell : row) list.push_back(Int(cell, false));
  }
  return out;
}
