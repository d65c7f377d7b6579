/*
 * Builds a skin whose region attachments draw from one new page. It gathers one item per distinct
 * region, places the items on shelves, makes an atlas region for each place and then copies the
 * attachments, pointing each copy at its new region. Items, places and regions share one index,
 * and the key map leads from an attachment to that index. If packing fails, only the error is set.
 */
#include "engine/skeleton/skin_repack.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct Item {
  // Index in the source skin's entries of the first attachment with this key.
  size_t entry;
  int w, h;
  std::string key;  // one place per region, shared by attachments drawing the same region
};

int RegionWidth(const RegionAttachment& a) {
  // Without a region the attachment's own size counts, sign dropped and fractions rounded up:
  // -10.2 takes 11 pixels.
  return a.region ? a.region->width : static_cast<int>(std::ceil(std::fabs(a.width)));
}
int RegionHeight(const RegionAttachment& a) {
  return a.region ? a.region->height : static_cast<int>(std::ceil(std::fabs(a.height)));
}

std::string KeyOf(const RegionAttachment& r) {
  return r.region ? r.region->page + "\n" + r.region->name : "\n" + r.name() + "\n" + r.path;
}

}  // namespace

RepackedSkin RepackSkin(const Skin& source, const std::string& newName, const std::string& pageName, int maxSize,
                        int padding) {
  RepackedSkin out;
  const auto& entries = source.GetAttachments();
  std::vector<Item> items;
  std::map<std::string, size_t> byKey;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto* r = dynamic_cast<RegionAttachment*>(entries[i].attachment.get());
    if (!r) continue;
    std::string key = KeyOf(*r);
    if (byKey.count(key)) continue;
    byKey[key] = items.size();
    items.push_back({i, RegionWidth(*r), RegionHeight(*r), key});
  }
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting indices leaves the items in place, so the numbers stored in byKey stay valid; equal
  // heights keep the skin's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].h > items[b].h; });

  // Shelf packing.
  std::vector<std::pair<int, int>> place(items.size());
  // (x, y) is the next free corner and rowH the height of the tallest item on the current shelf.
  int x = padding, y = padding, rowH = 0, usedW = 0, usedH = 0;
  for (size_t idx : order) {
    const Item& it = items[idx];
    if (it.w + 2 * padding > maxSize || it.h + 2 * padding > maxSize) {
      out.error = "region of " + entries[it.entry].name + " is larger than " + std::to_string(maxSize) + " pixels";
      return out;
    }
    // The next shelf starts below the tallest item of this one. With maxSize 100 and padding 2, a
    // 60-wide item moves x from 2 to 64; a 40-wide one would then need 64 + 40 + 2 = 106, so it
    // wraps.
    if (x + it.w + padding > maxSize) {
      x = padding;
      y += rowH + padding;
      rowH = 0;
    }
    if (y + it.h + padding > maxSize) {
      out.error =
          "the skin's regions do not fit on one page of " + std::to_string(maxSize) + " x " + std::to_string(maxSize);
      return out;
    }
    place[idx] = {x, y};
    x += it.w + padding;
    rowH = std::max(rowH, it.h);
    usedW = std::max(usedW, x);
    usedH = std::max(usedH, y + rowH + padding);
  }

  // A skin without region attachments still gets a page, of 1 x 1.
  AtlasPage page{pageName, std::max(usedW, 1), std::max(usedH, 1)};
  out.atlas = std::make_shared<Atlas>();
  out.atlas->AddPage(page);
  std::vector<AtlasRegion> regions(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // The static cast holds because only entries that passed the dynamic cast above became items.
    auto* r = static_cast<RegionAttachment*>(entries[items[i].entry].attachment.get());
    AtlasRegion reg;
    reg.name = r->region ? r->region->name : r->path;
    reg.sprite = r->region ? r->region->sprite : std::string();
    reg.texture = r->region ? r->region->texture : nullptr;
    reg.page = pageName;
    reg.x = place[i].first;
    reg.y = place[i].second;
    reg.width = items[i].w;
    reg.height = items[i].h;
    reg.rotated = false;
    // UVs depend on the final page size, which is known only after packing.
    reg.ComputeUVs(page.width, page.height);
    regions[i] = reg;
    out.atlas->AddRegion(reg);
  }

  out.skin = std::make_shared<Skin>(newName);
  for (auto& e : entries) {
    auto* r = dynamic_cast<RegionAttachment*>(e.attachment.get());
    // Null attachments also come this way; the new skin shares these objects with the source.
    if (!r) {
      out.skin->SetAttachment(e.slotIndex, e.name, e.attachment);
      continue;
    }
    // The region is changed on a copy, so the source skin keeps drawing from its old page.
    auto copy = std::static_pointer_cast<RegionAttachment>(r->Copy());
    copy->region = regions[byKey[KeyOf(*r)]];
    out.skin->SetAttachment(e.slotIndex, e.name, copy);
  }
  return out;
}

}  // namespace engine
