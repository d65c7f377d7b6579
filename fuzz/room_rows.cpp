// The furniture and clothing rows the room reads: "<furniture|clothing>\n<cell>\n<cell>..." with the
// cells in the table's column order, imported as the table loader does. A row the room reads has a
// place, an icon per place unless it is a model, dirt with a parent and a place, and every clothing
// slot its full set of outfits.
#include <cstdlib>
#include <string>
#include <vector>

#include "Config/ClothingConfig.h"
#include "Config/ConfigImport.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "View/Room/RoomRows.h"
#include "fuzz_common.h"

namespace {

template <class R>
R Row(const std::vector<std::string>& cells) {
  std::vector<std::string> names;
  for (const auto& column : R::Columns()) names.push_back(column.name);
  return ImportConfigRow<R>(names, cells, R::kName);
}

void CheckFurniture(const std::vector<std::string>& cells) {
  std::string why;
  auto f = RoomRows::ReadFurniture(Row<FurnitureConfig>(cells), &why);
  if (!f) {
    if (why.empty()) std::abort();
    return;
  }
  if (f->keys.empty() || (!f->model && f->icons.size() < f->keys.size())) std::abort();
  for (const RoomRows::Dirt& d : f->dirt)
    if (d.parent.empty() || d.sibling < 0) std::abort();
}

void CheckClothing(const std::vector<std::string>& cells) {
  std::string why;
  auto c = RoomRows::ReadClothing(Row<ClothingConfig>(cells), &why);
  if (!c) {
    if (why.empty()) std::abort();
    return;
  }
  if (c->slots.empty() || c->slots.size() != c->outfits.size()) std::abort();
  for (const auto& outfits : c->outfits)
    if (outfits.size() != RoomRows::kOutfits) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  auto lines = NumParse::Split(FuzzText(data, size), '\n', false);
  const std::string kind = lines.front();
  std::vector<std::string> cells(lines.begin() + 1, lines.end());
  if (kind != "clothing") CheckFurniture(cells);
  if (kind != "furniture") CheckClothing(cells);
  return 0;
}
