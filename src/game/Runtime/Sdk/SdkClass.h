#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Kovrin {

// Root of the SDK's classes that can be created by their full name ("Kovrin.QervGoogleSdk").
class SdkClass {
 public:
  virtual ~SdkClass() = default;
};

// One class known by name and how to make an instance with its parameterless constructor.
struct SdkType {
  std::string fullName;
  std::function<std::shared_ptr<SdkClass>()> create;
  std::string Name() const { return fullName.substr(fullName.find_last_of('.') + 1); }
};

// The fixed table of classes the SDK may create by name (the channel implementations and the
// game's result handlers), in the order they are looked up.
const std::vector<SdkType>& SdkTypes();

}  // namespace Kovrin
