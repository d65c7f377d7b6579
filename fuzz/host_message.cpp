// The host callback: input is "<method>\n<argument>", handed to the callback object as the host
// would deliver it, with every result handler set.
#include "Runtime/Sdk/Android/QervGoogleCallback.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  // Never destroyed: at exit the object registry's statics may already be gone.
  static engine::Engine* eng = new engine::Engine;
  static Kovrin::QervGoogleCallback* callback = [] {
    auto* c = engine::GameObject::Create(Kovrin::QervGoogleCallback::kObjectName, nullptr, false)
                  ->AddComponent<Kovrin::QervGoogleCallback>();
    c->Initialize([](const auto&) {}, [](const auto&) {}, [](const auto&) {}, [](const auto&) {},
                  [](const std::string&) {}, [](bool) {}, [](bool) {}, [](const std::string&, const std::string&) {},
                  [](const std::string&) {});
    return c;
  }();
  const std::string s = FuzzText(data, size);
  const size_t nl = s.find('\n');
  const std::string method = s.substr(0, nl);
  const std::string argument = nl == std::string::npos ? std::string() : s.substr(nl + 1);
  callback->OnHostMessage(method, argument);
  // Every message again with the whole input as its argument.
  for (const char* m : {"OnLoginSuc", "OnPaySuc", "OnAdResult", "OnSnapshotResult", "OnPadResult", "OnSubResult"})
    callback->OnHostMessage(m, s);
  eng->Step(1 / 60.0);
  return 0;
}
