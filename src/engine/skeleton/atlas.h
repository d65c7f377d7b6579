#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct AtlasPage {
  std::string name;  // the texture of the page
  int width = 0, height = 0;
  bool clampU = true, clampV = true;
};

// A named rectangle of an atlas page (pixels, origin at the page's top-left). `sprite` names where
// the pixels come from for drawing; it stays the same when the region is moved to another page.
struct AtlasRegion {
  std::string name;
  std::string page;
  int x = 0, y = 0, width = 0, height = 0;
  bool rotated = false;
  float u = 0, v = 0, u2 = 1, v2 = 1;  // texture coordinates on the page
  std::string sprite;
  // The page's pixels when they are a texture made at run time rather than a named sprite.
  std::shared_ptr<Texture> texture;

  // Sets u, v, u2, v2 from the rectangle and the page size.
  void ComputeUVs(int pageWidth, int pageHeight);
};

// Our own atlas data: pages and the regions on them, by name.
//   {"pages":[{"name":"hero.png","width":256,"height":256,
//              "regions":[{"name":"head","x":0,"y":0,"width":64,"height":64,"rotated":false}]}]}
class Atlas {
 public:
  static std::shared_ptr<Atlas> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  static std::shared_ptr<Atlas> FromText(const std::string& text, std::string* error = nullptr);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  const AtlasRegion* FindRegion(const std::string& name) const;
  const AtlasPage* FindPage(const std::string& name) const;
  void AddPage(AtlasPage page) { pages_.push_back(std::move(page)); }
  void AddRegion(AtlasRegion region) { regions_.push_back(std::move(region)); }

 private:
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace engine
