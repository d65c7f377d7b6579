/*
 * Loads the characters' walks from JSON text. Get returns the current engine's record, making and
 * filling it on first use through Parse, which turns any exception into a false result and a
 * message.
 */
#include "Role/MovePath.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"

MovePath* MovePath::inst = nullptr;

bool MovePath::Parse(const std::string& text, MovePath& out, std::string* error) {
  try {
    auto j = nlohmann::json::parse(text);
    // Gathered in a local list and moved to `out` only at the end, so a bad point leaves `out`
    // unchanged.
    std::vector<TownValue> paths;
    for (const auto& town : j.at("paths")) {
      TownValue t;
      t.pathName = town.value("pathName", std::string());
      for (const auto& v : town.at("path")) {
        PathValue p;
        const auto& pos = v.at("pos");
        if (!pos.is_array() || pos.size() != 2) throw std::runtime_error("a point's pos is not [x, y]");
        p.pos = {pos[0].get<float>(), pos[1].get<float>()};
        p.start_flip = v.value("start_flip", false);
        p.end_flip = v.value("end_flip", false);
        p.auto_flip = v.value("auto_flip", false);
        p.end_top = v.value("end_top", 0.f);
        p.pause = v.value("pause", false);
        p.time = v.value("time", 0.f);
        t.path.push_back(p);
      }
      paths.push_back(std::move(t));
    }
    out.paths = std::move(paths);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

MovePath* MovePath::Get() {
  if (MovePath* current = engine::EngineOwned<MovePath, &MovePath::inst>::Current()) return current;
  MovePath& made = engine::EngineOwned<MovePath, &MovePath::inst>::Make();
  // The record already exists here, so a failed load leaves it empty and later calls return it
  // without trying again.
  auto text = engine::Resources::LoadText("MovePath");
  std::string error = "the resource is missing";
  if (!text || !Parse(*text, made, &error)) engine::Log::Error("MovePath: " + error);
  return &made;
}
