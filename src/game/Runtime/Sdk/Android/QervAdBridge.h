#pragma once
#include <string>

#include "engine/host/java_bridge.h"

namespace Kovrin {

// The host's ad bridge singleton (Java class kClassName, static "getInstance"). A failing call is
// written to the engine's error log and not raised; a failing query answers false.
class QervAdBridge {
 public:
  static constexpr const char* kClassName = "quill.host.AdBridge";
  QervAdBridge();
  void Call(const std::string& method, const engine::JavaArgs& args = {});
  bool CallReturnBool(const std::string& method, const engine::JavaArgs& args = {});
  engine::JavaObject bridge;
};

}  // namespace Kovrin
