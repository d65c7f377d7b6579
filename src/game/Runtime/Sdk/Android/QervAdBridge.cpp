/*
 * Fetches the Java ad bridge once and forwards named calls to it, turning a JavaException into an
 * error log line.
 */
#include "Runtime/Sdk/Android/QervAdBridge.h"

#include "engine/device/log.h"

namespace Kovrin {

QervAdBridge::QervAdBridge() {
  try {
    bridge = engine::JavaClass(kClassName).CallStaticObject("getInstance");
  } catch (const engine::JavaException& e) {
    // Construction still completes, and the lookup is not repeated; later calls go to the object
    // as it was left.
    engine::Log::Error(std::string("[QervAdBridge] ad bridge unavailable: ") + e.what());
  }
}

void QervAdBridge::Call(const std::string& method, const engine::JavaArgs& args) {
  try {
    bridge.Call(method, args);
  } catch (const engine::JavaException& e) {
    engine::Log::Error("[QervAdBridge] " + method + " failed: " + e.what());
  }
}

bool QervAdBridge::CallReturnBool(const std::string& method, const engine::JavaArgs& args) {
  try {
    return bridge.CallBool(method, args);
  } catch (const engine::JavaException& e) {
    engine::Log::Error("[QervAdBridge] " + method + " failed: " + e.what());
    // A caller cannot tell this from a real false answer; only the log shows the difference.
    return false;
  }
}

}  // namespace Kovrin
