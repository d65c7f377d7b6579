#pragma once
#include <optional>
#include <string>
#include <vector>

class ClothingConfig;
class FurnitureConfig;

// The furniture and clothing rows as the room reads them. A row that does not read gives nothing,
// with the reason in `why`; the room leaves such a row out (RoomManager logs it once).
namespace RoomRows {

// A dirt prefab of a piece: "<chapter>_<parent>_<name>_<n>_<sibling index>".
struct Dirt {
  std::string name;    // the whole entry, also the prefab's name
  std::string parent;  // the room node it goes under
  int sibling = 0;
};

struct Furniture {
  std::vector<std::string> keys;   // skin_pos: the room places the piece stands on
  std::vector<std::string> icons;  // one sprite name per place, for a piece drawn as images
  bool model = false;              // drawn from its prefab instead
  std::vector<Dirt> dirt;
};
// skin_pos names at least one place; a piece without a prefab has an icon for each place; each
// dirt entry names its parent and a sibling index from 0.
std::optional<Furniture> ReadFurniture(const FurnitureConfig& row, std::string* why);

// The number of outfits of each clothing slot: the variants 0 to 2 and the default 3.
constexpr size_t kOutfits = 4;

struct Clothing {
  std::vector<std::string> slots;                 // slot_name, "/"-separated
  std::vector<std::vector<std::string>> outfits;  // attach_name: per slot kOutfits attachments ("--": none)
};
// As many attachment groups as slots, each with kOutfits attachments.
std::optional<Clothing> ReadClothing(const ClothingConfig& row, std::string* why);

}  // namespace RoomRows
