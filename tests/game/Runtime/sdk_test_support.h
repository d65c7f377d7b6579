#pragma once
// An engine with a temporary data folder and the SDK on the channel of the settings.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

namespace sdktest {

struct SdkEngine {
  explicit SdkEngine(const nlohmann::json& settings = nlohmann::json::object())
      : data(std::make_unique<TempDataDir>(settings)) {
    engine::Log::Clear();
  }
  engine::Engine eng;
  std::unique_ptr<TempDataDir> data;

  Kovrin::KovrinSdk& sdk() { return *Kovrin::KovrinSdk::Instance(); }
  // The simulated host the Android channel talks to (the SDK is started first).
  engine::SimulatedHost& host() {
    sdk();
    return *std::dynamic_pointer_cast<engine::SimulatedHost>(eng.Service<engine::JavaBridge>().host());
  }
  void Frames(int n = 1) { eng.StepFrames(n, 1.0 / 60.0); }
};

inline nlohmann::json AndroidSettings(nlohmann::json extra = nlohmann::json::object()) {
  extra["sdk.channel"] = "QervGoogle";
  return extra;
}

}  // namespace sdktest
