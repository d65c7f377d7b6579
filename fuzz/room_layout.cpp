// A stored room layout ("furnitureLayout<chapter>" / "clothLayout<chapter>"): any text reads as either
// kind into positive item ids with variants of that kind, and the layout written back reads to itself.
#include <cstdlib>

#include "View/Room/RoomManager.h"
#include "fuzz_common.h"

namespace {

void Check(const RoomManager::Layout& layout, int first, int last) {
  for (const auto& [id, variant] : layout.entries())
    if (id <= 0 || variant < first || variant > last) std::abort();
  if (RoomManager::ParseLayout(RoomManager::LayoutText(layout), first, last).entries() != layout.entries())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string text = FuzzText(data, size);
  Check(RoomManager::ParseFurnitureLayout(text), RoomManager::kFirstFurnitureVariant,
        RoomManager::kLastFurnitureVariant);
  Check(RoomManager::ParseClothLayout(text), RoomManager::kFirstClothVariant, RoomManager::kLastClothVariant);
  return 0;
}
