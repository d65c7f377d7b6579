/*
 * Answers platform questions from the configured channel and the Java bridge. Asking whether this
 * is Android can itself install the simulated host, so the answer depends on channel and settings
 * as well as on the machine.
 */
#include "Runtime/CommonTool.h"

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"

namespace Kovrin {

bool CommonTool::IsSeaApp() {
  bool flag = false;
  switch (KovrinSdk::Channel()) {
    case AppChannel::Google:
    case AppChannel::IOSOverseas:
    case AppChannel::QervGoogle:
    case AppChannel::IOS_Dorra_Sea:
    case AppChannel::Google_Log_SDK:
      flag = true;
      break;
    case AppChannel::Quon:
    case AppChannel::Android_Light:
      // Until the SDK instance and its implementation exist, these channels answer false.
      flag = KovrinSdk::HasInstance() && KovrinSdk::Instance()->sdk &&
             KovrinSdk::Instance()->sdk->GetChannelName() == ChannelName::HuaWei_Sea;
      break;
    default:
      break;
  }
  KovrinSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (flag ? "True" : "False"));
  return flag;
}

// The engine is tested first because EnsureAndroidHost uses it unchecked.
bool CommonTool::IsAndroidPlatform() {
  auto* e = engine::Engine::Current();
  if (!e) return false;
  EnsureAndroidHost();
  return e->Service<engine::JavaBridge>().HasHost();
}

// An installed host is never replaced, so repeated calls are harmless. Only two channels get the
// simulated one; with others the bridge stays without a host.
void CommonTool::EnsureAndroidHost() {
  auto& bridge = engine::Engine::Current()->Service<engine::JavaBridge>();
  if (bridge.HasHost()) return;
  AppChannel c = KovrinSdk::Channel();
  if (c != AppChannel::QervGoogle && c != AppChannel::Google_Log_SDK) return;
  if (engine::Settings::GetString("host.application") == "none") return;
  engine::Log::Info("[CommonTool] no Android host application here: the simulated host stands in");
  bridge.SetHost(std::make_shared<engine::SimulatedHost>(bridge));
}

}  // namespace Kovrin
