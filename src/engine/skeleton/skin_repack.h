#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skin.h"

namespace engine {

struct RepackedSkin {
  std::shared_ptr<Skin> skin;    // null when the regions do not fit
  std::shared_ptr<Atlas> atlas;  // the one page and its regions
  std::string error;
};

// Packs the regions of a skin's region attachments onto one new page (rows, tallest first, with
// `padding` pixels around each) and returns a skin of copies drawing from that page; attachments
// that do not render are kept as they are. A region keeps its sprite, so it still draws the same
// pixels. Regions that do not fit in maxSize × maxSize give an error and no skin.
RepackedSkin RepackSkin(const Skin& source, const std::string& newName, const std::string& pageName = "optimize",
                        int maxSize = 1024, int padding = 2);

}  // namespace engine
