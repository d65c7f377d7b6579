/*
 * Turns the award text of shop rows into awards. ReadPack and ReadMonthly cut a cell into elements
 * and pass each to Element, which checks that it has an id and a count, lets ReadElement check the
 * numbers, and logs a refusal. A bad element costs only itself; the rest of the cell is still
 * returned.
 */
#include "View/Shop/ShopAwardText.h"

#include <climits>
#include <cstdint>

#include "Config/NumParse.h"
#include "engine/device/log.h"

namespace ShopAwardText {

namespace {

// s split at any of the separators, empty parts dropped.
std::vector<std::string> SplitAny(const std::string& s, const std::string& seps) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    if (seps.find(ch) != std::string::npos) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string Clip(const std::string& s) {
  constexpr size_t kShown = 80;
  // Keeps log lines short: a text of 100 bytes is logged as its first 80 and an ellipsis.
  return s.size() > kShown ? s.substr(0, kShown) + "…" : s;
}

void Refused(const std::string& where, const std::string& element, const std::string& why) {
  engine::Log::Error("shop: " + where + ": the award \"" + Clip(element) + "\" is refused: " + why);
}

// One "<id>;<count>[;...]" element; `fields` of them at least.
std::optional<Award> Element(const std::vector<std::string>& f, const std::string& part, const std::string& where) {
  std::string why;
  // An element with fewer than two fields never reaches ReadElement, so its reason is set
  // separately on the next line.
  auto award = f.size() >= 2 ? ReadElement(f[0], f[1], &why) : std::nullopt;
  if (f.size() < 2) why = "it needs an item id and a count";
  if (!award) Refused(where, part, why);
  return award;
}

}  // namespace

std::optional<Award> ReadElement(const std::string& id, const std::string& count, std::string* why) {
  auto item = NumParse::TryInt(id);
  auto n = NumParse::TryInt(count);
  if (!item || *item <= 0) {
    if (why) *why = "the item id " + Clip(id) + " is not a number above 0";
    return std::nullopt;
  }
  if (!n || *n <= 0) {
    if (why) *why = "the count " + Clip(count) + " is not a number above 0";
    return std::nullopt;
  }
  // Searching back from position 0 can match only at the start: 3005 gives 103, while 1300 gives
  // 101.
  const int type = std::to_string(*item).rfind("30", 0) == 0 ? 103 : 101;
  return Award(type, *item, *n, 0);
}

Pack ReadPack(const std::string& cell, const std::string& where) {
  Pack pack;
  auto parts = NumParse::Split(cell, '/', true);
  // The first part is stored even when it is an award: "1001;5/3001;1" leaves "1001;5" as the tag
  // and reads both parts. Callers can rely only on the values "1" and "2".
  pack.tag = parts.empty() ? std::string() : parts[0];
  const bool tagged = pack.tag == "1" || pack.tag == "2";
  int64_t totalWeight = 0;
  for (size_t i = tagged ? 1 : 0; i < parts.size(); ++i) {
    auto f = NumParse::Split(parts[i], ';', true);
    if (pack.tag != "2") {
      if (auto a = Element(f, parts[i], where)) pack.awards.push_back(*a);
      continue;
    }
    auto weight = f.size() >= 3 ? NumParse::TryInt(f[2]) : std::nullopt;
    // The 64-bit sum is tested before it is stored as accepted, so it can pass INT_MAX without
    // overflowing: with 2147483647 already held, a weight of 1 is refused.
    if (!weight || *weight <= 0 || totalWeight + *weight > INT_MAX) {
      Refused(where, parts[i],
              f.size() < 3 ? "a drawn award needs an item id, a count and a weight"
                           : "its weight is not a number above 0 within the sum's range");
      continue;
    }
    if (auto a = Element(f, parts[i], where)) {
      // Both lists grow together, and only once the weight and the award have been read, so an
      // index means the same element in each.
      pack.awards.push_back(*a);
      pack.weights.push_back(*weight);
      totalWeight += *weight;
    }
  }
  return pack;
}

std::optional<Monthly> ReadMonthly(const std::string& cell, const std::string& where) {
  // Empty groups vanish in the split, so "(1001;5)()(1001;2)" counts as two groups and is refused.
  auto groups = SplitAny(cell, "()");
  if (groups.size() < 3) {
    engine::Log::Error("shop: " + where + ": the monthly card's award text needs three groups: " + Clip(cell));
    return std::nullopt;
  }
  Monthly m;
  // Either separator works, so "1001;500" and "1001/500" read alike. A bad total is left empty,
  // and the other groups are still read.
  auto total = SplitAny(groups.front(), ";/");
  if (total.size() == 2) {
    m.total = Element(total, groups.front(), where);
  } else {
    Refused(where, groups.front(), "the card's total needs an item id and a count");
  }
  for (const std::string& part : NumParse::Split(groups[1], '/', false)) {
    if (NumParse::IsBlank(part)) continue;
    if (auto a = Element(NumParse::Split(part, ';', false), part, where)) m.bought.push_back(*a);
  }
  // The daily awards come from the last group; with more than three, those in between are ignored.
  for (const std::string& part : NumParse::Split(groups.back(), '/', false)) {
    if (NumParse::IsBlank(part)) continue;
    if (auto a = Element(NumParse::Split(part, ';', false), part, where)) m.daily.push_back(*a);
  }
  return m;
}

}  // namespace ShopAwardText
