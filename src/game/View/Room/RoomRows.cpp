/*
 * Turns the text fields of a furniture or clothing row into the parsed form the room draws. Each
 * reader checks its fields in order and stops at the first that breaks a rule, passing the reason
 * through Refuse and returning nullopt, so a caller gets either a complete struct or nothing.
 * Logging is left to the caller.
 */
#include "View/Room/RoomRows.h"

#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"

namespace RoomRows {

namespace {

// T has to be named at the call, since neither argument lets the compiler deduce it.
template <class T>
std::optional<T> Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

std::string Quoted(const std::string& s) {
  constexpr size_t kShown = 80;
  return "\"" + (s.size() > kShown ? s.substr(0, kShown) + "…" : s) + "\"";
}

}  // namespace

std::optional<Furniture> ReadFurniture(const FurnitureConfig& row, std::string* why) {
  Furniture f;
  f.keys = NumParse::Split(row.skin_pos, ';', true);
  if (f.keys.empty()) return Refuse<Furniture>(why, "skin_pos names no place in the room");
  f.model = !NumParse::IsBlank(row.prefab);
  f.icons = NumParse::Split(row.icon, ';', true);
  // A model piece may have any number of icons. A drawn piece standing on places 1 and 101 needs
  // at least two; extra ones are kept.
  if (!f.model && f.icons.size() < f.keys.size())
    return Refuse<Furniture>(why, "icon " + Quoted(row.icon) + " has " + std::to_string(f.icons.size()) +
                                      " sprites for " + std::to_string(f.keys.size()) + " places");
  for (const std::string& entry : row.dirty) {
    auto parts = NumParse::Split(entry, '_', false);
    auto sibling = parts.size() >= 5 ? NumParse::TryInt(parts[4]) : std::nullopt;
    if (parts.size() < 5 || parts[1].empty() || !sibling || *sibling < 0)
      return Refuse<Furniture>(why, "dirt " + Quoted(entry) + " names no parent and place in the room");
    f.dirt.push_back({entry, parts[1], *sibling});
  }
  return f;
}

std::optional<Clothing> ReadClothing(const ClothingConfig& row, std::string* why) {
  Clothing c;
  c.slots = NumParse::Split(row.slot_name, '/', true);
  if (c.slots.empty()) return Refuse<Clothing>(why, "slot_name names no slot");
  auto groups = NumParse::Split(row.attach_name, '/', true);
  // Groups pair with slots by position: two slots need two groups of four, such as
  // "a;b;c;--/d;e;f;g".
  if (groups.size() != c.slots.size())
    return Refuse<Clothing>(why, "attach_name has " + std::to_string(groups.size()) + " groups for " +
                                     std::to_string(c.slots.size()) + " slots");
  for (const std::string& group : groups) {
    auto outfits = NumParse::Split(group, ';', true);
    if (outfits.size() != kOutfits)
      return Refuse<Clothing>(why,
                              "the attachments " + Quoted(group) + " are not " + std::to_string(kOutfits) + " outfits");
    c.outfits.push_back(std::move(outfits));
  }
  return c;
}

}  // namespace RoomRows
