#include "Runtime/CommonTool.h"

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/host/java_bridge.h"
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
      flag = KovrinSdk::HasInstance() && KovrinSdk::Instance()->sdk &&
             KovrinSdk::Instance()->sdk->GetChannelName() == ChannelName::HuaWei_Sea;
      break;
    default:
      break;
  }
  KovrinSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (flag ? "True" : "False"));
  return flag;
}

bool CommonTool::IsAndroidPlatform() {
  auto* e = engine::Engine::Current();
  return e && e->Service<engine::JavaBridge>().HasHost();
}

}  // namespace Kovrin
