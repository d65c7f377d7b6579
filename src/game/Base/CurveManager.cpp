/*
 * Turns the JSON text of a built-in resource into shared, immutable curves and finds them by name.
 * Init must run first: it points inst at an object held by an engine service and fills it through
 * Parse, and until then GetCurve returns null.
 */
#include "Base/CurveManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

CurveManager* CurveManager::inst = nullptr;

namespace {

// Owns the loaded asset for the engine's life and clears inst with it.
struct CurveAsset {
  CurveManager data;
  ~CurveAsset() {
    if (CurveManager::inst == &data) CurveManager::inst = nullptr;
  }
};

// Reports a wrong shape by throwing, which Parse turns into its error text. An empty array is
// accepted and gives a curve without keys.
CurvePtr ReadCurve(const nlohmann::json& j) {
  if (!j.is_array()) throw std::runtime_error("a curve is an array of keys");
  std::vector<engine::Keyframe> keys;
  for (const auto& k : j) {
    if (!k.is_array() || k.size() != 4) throw std::runtime_error("a key is [time, value, inTangent, outTangent]");
    keys.push_back({k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
  }
  return std::make_shared<const engine::AnimationCurve>(std::move(keys));
}

}  // namespace

bool CurveManager::Parse(const std::string& text, CurveManager& out, std::string* error) {
  try {
    auto j = nlohmann::json::parse(text);
    // Built in a local object so that a failure halfway leaves out unchanged. A missing top-level
    // name is no error, but one bad list entry rejects the whole text.
    CurveManager m;
    if (j.contains("clickDown")) m.clickDown = ReadCurve(j["clickDown"]);
    if (j.contains("clickUp")) m.clickUp = ReadCurve(j["clickUp"]);
    for (const auto& e : j.value("CurveList", nlohmann::json::array()))
      m.CurveList.push_back({e.at("name").get<std::string>(), ReadCurve(e.at("curve"))});
    out = std::move(m);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

void CurveManager::Init() {
  auto& asset = engine::Engine::Current()->Service<CurveAsset>();
  asset.data = CurveManager();
  inst = &asset.data;
  auto text = engine::Resources::LoadText("CurveManager");
  // This text is logged only when the resource is missing; a failing Parse replaces it.
  std::string error = "not found";
  if (!text || !Parse(*text, asset.data, &error)) engine::Log::Error("CurveManager asset: " + error);
}

CurvePtr CurveManager::GetCurve(const std::string& name) {
  if (!inst) return nullptr;
  if (name == "clickDown") return inst->clickDown;
  if (name == "clickUp") return inst->clickUp;
  for (const auto& c : inst->CurveList)
    if (c.name == name) return c.curve;
  return nullptr;
}
