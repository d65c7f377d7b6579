/*
 * Works out the folders for delivered packs and for addressable content, each at its first
 * request, and keeps them in a service of the current engine. The returned references point into
 * that service.
 */
#include "Runtime/Sdk/Android/PlayAssetDeliveryPaths.h"

#include <optional>

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/loop/engine.h"

namespace Kovrin {

namespace {
struct PadPaths {
  std::optional<std::string> root, runtime, build;
};
PadPaths& P() { return engine::Engine::Current()->Service<PadPaths>(); }
std::string DefaultContentPath() {
  auto folders = engine::Resources::Folders();
  // With no folder registered the result is an empty path, which the callers cache like any other.
  return folders.empty() ? std::string() : folders.front().string();
}
}  // namespace

const std::string& PlayAssetDeliveryPaths::RuntimePathRoot() {
  if (!P().root) P().root = engine::Device::persistentDataPath() + "/pad_assets";
  return *P().root;
}

const std::string& PlayAssetDeliveryPaths::RuntimePath() {
  // The channel is read only on this first call, so a later change of channel does not move the
  // path. With the data folder "/d", a Google channel gives "/d/pad_assets/aa".
  if (!P().runtime) {
    AppChannel c = KovrinSdk::Channel();
    P().runtime = c == AppChannel::QervGoogle || c == AppChannel::Google_Log_SDK ? RuntimePathRoot() + "/aa"
                                                                                 : DefaultContentPath();
  }
  return *P().runtime;
}

const std::string& PlayAssetDeliveryPaths::BuildPath() {
  if (!P().build) P().build = DefaultContentPath();
  return *P().build;
}

}  // namespace Kovrin
