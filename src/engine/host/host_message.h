#pragma once
#include <string>

namespace engine {

// A component that takes messages the host application sends to its object by name
// (method name plus one text argument). Returns whether it knows the method.
class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  virtual bool OnHostMessage(const std::string& method, const std::string& argument) = 0;
};

}  // namespace engine
