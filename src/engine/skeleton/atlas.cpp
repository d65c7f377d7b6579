/*
 * Reads an atlas description from JSON into flat lists of pages and regions, which are then
 * searched by name. FromText parses and hands over to FromJson, which gives a full atlas or null,
 * since one bad item discards everything.
 */
#include "engine/skeleton/atlas.h"

#include <nlohmann/json.hpp>

namespace engine {

void AtlasRegion::ComputeUVs(int pageWidth, int pageHeight) {
  // Without a page size the coordinates keep their defaults.
  if (pageWidth <= 0 || pageHeight <= 0) return;
  // A rotated region lies on the page with its sides swapped: 30 by 10 at x 20 on a page 100 wide
  // spans 10 pixels, so u is 0.2 and u2 is 0.3.
  int w = rotated ? height : width, h = rotated ? width : height;
  u = static_cast<float>(x) / pageWidth;
  v = static_cast<float>(y) / pageHeight;
  u2 = static_cast<float>(x + w) / pageWidth;
  v2 = static_cast<float>(y + h) / pageHeight;
}

std::shared_ptr<Atlas> Atlas::FromJson(const nlohmann::json& json, std::string* error) {
  auto atlas = std::make_shared<Atlas>();
  try {
    // at() throws on a missing key and value() on a wrong type; both end in the catch below.
    for (const auto& p : json.at("pages")) {
      AtlasPage page;
      page.name = p.at("name").get<std::string>();
      page.width = p.value("width", 0);
      page.height = p.value("height", 0);
      for (const auto& r : p.value("regions", nlohmann::json::array())) {
        AtlasRegion region;
        region.name = r.at("name").get<std::string>();
        region.page = page.name;
        region.x = r.value("x", 0);
        region.y = r.value("y", 0);
        region.width = r.value("width", 0);
        region.height = r.value("height", 0);
        region.rotated = r.value("rotated", false);
        region.sprite = r.value("sprite", page.name + "/" + region.name);
        region.ComputeUVs(page.width, page.height);
        atlas->regions_.push_back(std::move(region));
      }
      atlas->pages_.push_back(std::move(page));
    }
  } catch (const std::exception& e) {
    if (error) *error = std::string("bad atlas data: ") + e.what();
    return nullptr;
  }
  return atlas;
}

std::shared_ptr<Atlas> Atlas::FromText(const std::string& text, std::string* error) {
  // With exceptions off, bad text yields a discarded value instead of a throw.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "atlas data is not JSON";
    return nullptr;
  }
  return FromJson(json, error);
}

const AtlasRegion* Atlas::FindRegion(const std::string& name) const {
  // The first of duplicate names wins. The pointer leads into the atlas's own list, so it must not
  // outlive the atlas.
  for (auto& r : regions_)
    if (r.name == name) return &r;
  return nullptr;
}

const AtlasPage* Atlas::FindPage(const std::string& name) const {
  for (auto& p : pages_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
