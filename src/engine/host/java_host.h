#pragma once
#include <string>

#include "engine/host/java_value.h"

namespace engine {

// The host application's Java layer as the engine sees it. A real Android host or the simulated
// host implements it. Every member may throw JavaException (unknown class, method or field).
// Calls arrive on the main thread.
class JavaHost {
 public:
  virtual ~JavaHost() = default;
  virtual bool HasClass(const std::string& className) const = 0;
  virtual JavaReturn GetStatic(const std::string& className, const std::string& field) = 0;
  virtual JavaReturn CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaReturn Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaReturn GetField(const JavaObjectRef& object, const std::string& field) = 0;
};

}  // namespace engine
