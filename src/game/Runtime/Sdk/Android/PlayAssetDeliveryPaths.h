#pragma once
#include <string>

namespace Kovrin {

// Where delivered asset packs are mirrored and where the addressable content is read from.
struct PlayAssetDeliveryPaths {
  // The persistent data folder + "/pad_assets"; fixed at first use.
  static const std::string& RuntimePathRoot();
  // RuntimePathRoot + "/aa" on the Android channels, else the addressable content's own folder.
  static const std::string& RuntimePath();
  static const std::string& BuildPath();
};

}  // namespace Kovrin
