// The shop's award cells, read as a pack cell and as the monthly card's cell: every award kept is a
// currency or music item with an id and a count above 0; a drawn pack has a weight above 0 per award,
// their sum an int, and every draw from 1 to the sum lands on one of its awards.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "View/Shop/ShopAwardText.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "fuzz_common.h"

namespace {

void CheckAward(const Award& a) {
  if ((a.type != 101 && a.type != 103) || a.id <= 0 || a.count <= 0 || a.coin != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string cell = FuzzText(data, size);
  ShopAwardText::Pack pack = ShopAwardText::ReadPack(cell, "row 0");
  for (const Award& a : pack.awards) CheckAward(a);
  if (pack.tag == "2") {
    if (pack.weights.size() != pack.awards.size()) std::abort();
    int64_t total = 0;
    for (int w : pack.weights) {
      if (w <= 0) std::abort();
      total += w;
    }
    if (total > INT_MAX) std::abort();
    if (total > 0) {
      for (int r : {1, static_cast<int>(total), static_cast<int>(total / 2 + 1)}) {
        int i = ShopLittlePackItem::Pick(pack.weights, r);
        if (i < 0 || static_cast<size_t>(i) >= pack.awards.size()) std::abort();
      }
    }
  } else if (!pack.weights.empty()) {
    std::abort();
  }
  if (auto m = ShopAwardText::ReadMonthly(cell, "row 0")) {
    if (m->total) CheckAward(*m->total);
    for (const Award& a : m->bought) CheckAward(a);
    for (const Award& a : m->daily) CheckAward(a);
  }
  return 0;
}
