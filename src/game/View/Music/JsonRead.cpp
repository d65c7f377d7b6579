/*
 * Parses chart text into events and fetches such text from the built-in assets or the data folder.
 * ParseENJsonToObj has ChartScanner walk the objects, checks the fields of each and collects the
 * events in a local list, which becomes rhythms only when the whole text was good. The two readers
 * return raw text without parsing it, and a failure there comes back as an empty string.
 */
#include "View/Music/JsonRead.h"

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "AdditionalFunctions/StaticUtlis.h"
#include "View/Music/ChartScanner.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/device/log.h"

namespace {

std::string_view Trim(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number in invariant form: optional sign, digits with an optional point, optional exponent.
bool ParseDecimal(std::string_view text, float& out) {
  // from_chars skips no spaces and accepts no plus sign, so both are removed first.
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  size_t i = (!s.empty() && s.front() == '-') ? 1 : 0;
  if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return false;  // no NaN, no infinity
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up: "12.5" passes, while "12.5s" fails although out already holds
  // 12.5 by then.
  return ec == std::errc() && p == s.data() + s.size();
}

// An integer in invariant form: optional sign and digits only.
bool ParseInteger(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // A point or exponent stays unread and so fails: "12" passes, "12.0" does not. A number too
  // large for int fails as well.
  return ec == std::errc() && p == s.data() + s.size();
}

bool IsStart(const std::string& kind) { return kind == "startHigh" || kind == "tag01"; }

}  // namespace

bool JsonRead::ParseENJsonToObj(std::string_view jsonStr) {
  rhythms.clear();
  error_.clear();
  if (jsonStr.size() > kMaxChartBytes) {
    error_ =
        "chart rejected: " + std::to_string(jsonStr.size()) + " bytes, more than " + std::to_string(kMaxChartBytes);
    engine::Log::Error("JsonRead: " + error_);
    return false;
  }
  std::vector<Rhythm> list;
  // One slot per 36 bytes is a first estimate: 3600 bytes reserve 101 slots, and the list still
  // grows when that is too few.
  list.reserve(jsonStr.size() / 36 + 1);
  // The previous event kept: time 0 and no kind before the first.
  float previousTime = 0;
  bool previousHeavy = false;
  size_t eventIndex = 0;
  ChartScanner scanner(jsonStr);

  bool ok = scanner.ForEachObject([&](const ChartFields& f) -> bool {
    // Counts from 0 and includes dropped taps, so the number in an error matches the object's
    // place in the text.
    const size_t n = eventIndex++;
    auto bad = [&](const std::string& why) { return scanner.SetError("event " + std::to_string(n) + ": " + why); };
    if (!f.time.present) return bad("no \"time\"");
    if (!f.pressKey.present) return bad("no \"pressKey\"");
    if (!f.pressKey.isText) return bad("\"pressKey\" is not text");
    float t = 0;
    if (!f.time.isText || !ParseDecimal(f.time.text, t))
      return bad("\"time\" \"" + std::string(f.time.text) + "\" is not a number");
    Rhythm e;
    // A time of 1000 in the text becomes 3180 here, and all comparisons below use shifted times.
    e.time = t + kTimeShift;
    e.pressKey.assign(f.pressKey.text);
    struct Optional {
      const char* name;
      const ChartValue& value;
      int& target;
    };
    // An absent optional field keeps the value a new Rhythm starts with; a present one must be
    // text that parses.
    for (const Optional& o :
         {Optional{"index", f.index, e.index}, Optional{"style", f.style, e.style}, Optional{"line", f.line, e.line}}) {
      if (o.value.present && (!o.value.isText || !ParseInteger(o.value.text, o.target)))
        return bad(std::string("\"") + o.name + "\" \"" + std::string(o.value.text) + "\" is not an integer");
    }
    // A tap at the time of the pair kept just before is that pair's own second tile.
    if (StaticUtlis::FloatIsZero(previousTime - e.time) && previousHeavy && e.pressKey == "light") return true;
    // A hold or high-section start written after an event of its time or later goes before that event.
    if (!list.empty() && list.back().time >= e.time && IsStart(e.pressKey)) {
      list.insert(list.end() - 1, std::move(e));
    } else {
      list.push_back(std::move(e));
    }
    // Read from the end of the list, not from the new event: after "heavy" and then "startHigh" at
    // one time the order is startHigh, heavy, and a following "light" of that time is still
    // dropped.
    previousTime = list.back().time;
    previousHeavy = list.back().pressKey == "heavy";
    return true;
  });
  if (!ok) {
    error_ = "chart rejected: " + scanner.error();
    engine::Log::Error("JsonRead: " + error_);
    return false;
  }
  rhythms = std::move(list);
  return true;
}

std::string JsonRead::ReadJsonDataByResources(const std::string& url) {
  return engine::Resources::LoadText(url).value_or(std::string());
}

std::string JsonRead::ReadJsonDataByLocal(const std::string& url) {
  std::string_view relative = url;
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  // With the leading slashes gone, "/Download/a.json" is joined as "Download/a.json", relative to
  // the data folder.
  auto file = engine::JoinInside(engine::Device::persistentDataPath(), relative);
  if (!file) {
    engine::Log::Error("JsonRead: refused path \"" + url + "\"");
    return {};
  }
  return engine::ReadWholeFile(*file).value_or(std::string());
}
