/*
 * Looks up the host activity at construction and forwards named Java calls to it, writing a log
 * line before each one. Java exceptions are caught only in the constructor; the forwarding methods
 * let them through to the caller.
 */
#include "Runtime/Sdk/Android/AndroidPlayerInstance.h"

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"

namespace Kovrin {

AndroidPlayerInstance::AndroidPlayerInstance() {
  try {
    activity = engine::JavaClass(engine::kJavaPlayerClass).GetStaticObject("currentActivity");
  } catch (const engine::JavaException& e) {
    // The object is still built, but without an activity, and nothing here repeats the lookup.
    engine::Log::Error(std::string("[AndroidPlayerInstance] no host activity: ") + e.what());
  }
}

void AndroidPlayerInstance::Note(const char* kind, const std::string& methodName, const engine::JavaArgs& args) {
  std::string line = std::string("[AndroidPlayerInstance] ") + kind + " methodName:" + methodName;
  // Arguments are logged only when there are exactly two; a call with one argument logs just its
  // method name.
  if (args.size() == 2) line += " param1:" + engine::JavaArgText(args[0]) + "  param2:" + engine::JavaArgText(args[1]);
  KovrinSdk::Log(line);
}

void AndroidPlayerInstance::Call(const std::string& methodName, const engine::JavaArgs& args) {
  // The empty list keeps the arguments out of this log line.
  Note("Call", methodName, {});
  activity.Call(methodName, args);
}

std::string AndroidPlayerInstance::CallReturnString(const std::string& methodName, const engine::JavaArgs& args) {
  Note("CallReturn", methodName, args);
  return activity.CallString(methodName, args);
}

bool AndroidPlayerInstance::CallReturnBool(const std::string& methodName, const engine::JavaArgs& args) {
  Note("CallReturn", methodName, args);
  return activity.CallBool(methodName, args);
}

void AndroidPlayerInstance::CallStatic(const std::string& methodName) {
  Note("CallStatic", methodName, {});
  activity.CallStatic(methodName);
}

}  // namespace Kovrin
