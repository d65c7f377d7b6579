#pragma once
#include <string>

#include "engine/host/java_bridge.h"

namespace Kovrin {

// The host activity: read once from the engine player class's static "currentActivity". Calls
// are logged through the SDK's gate and throw engine::JavaException when the Java call fails (no
// host, no activity, unknown method).
class AndroidPlayerInstance {
 public:
  AndroidPlayerInstance();
  bool HasActivity() const { return !activity.IsNull(); }

  void Call(const std::string& methodName, const engine::JavaArgs& args = {});
  std::string CallReturnString(const std::string& methodName, const engine::JavaArgs& args = {});
  bool CallReturnBool(const std::string& methodName, const engine::JavaArgs& args = {});
  void CallStatic(const std::string& methodName);

  engine::JavaObject activity;

 private:
  void Note(const char* kind, const std::string& methodName, const engine::JavaArgs& args);
};

}  // namespace Kovrin
