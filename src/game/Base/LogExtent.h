#pragma once
#include <string>

namespace engine {
class Object;
}  // namespace engine

// The framework's logging wrappers. They write nothing: errors that must be seen go to the engine's
// log directly.
struct LogExtent {
  static void Log(const std::string&, const engine::Object* = nullptr) {}
  static void LogWarning(const std::string&, const engine::Object* = nullptr) {}
  static void LogError(const std::string&, const engine::Object* = nullptr) {}
  static void Message(const std::string&) {}
  static void Warning(const std::string&) {}
  static void Error(const std::string&) {}
};
