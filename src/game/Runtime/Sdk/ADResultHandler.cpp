/*
 * Keeps one set of five named ad handlers as a service of the current engine and hands them out by
 * reference, so the code that subscribes and the code that raises meet on the same object.
 */
#include "Runtime/Sdk/ADResultHandler.h"

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/loop/engine.h"

namespace Kovrin {

namespace {
struct Handlers {
  ADResultHandler banner{"BannerHandler"}, video{"VideoHandler"}, inter{"InterHandler"}, bigNative{"BigNativeHandler"},
      floatIcon{"FloatIconHandler"};
};
Handlers& H() { return engine::Engine::Current()->Service<Handlers>(); }
}  // namespace

void ADResultHandler::Raise(SdkEvent<>& e, const char* what) {
  // The log line is written before the subscribers run. `what` starts with a space, which gives
  // "VideoHandler OnAdClosed".
  KovrinSdk::Log(name_ + what);
  e.Invoke();
}

ADResultHandler& KovrinADListener::BannerHandler() { return H().banner; }
ADResultHandler& KovrinADListener::VideoHandler() { return H().video; }
ADResultHandler& KovrinADListener::InterHandler() { return H().inter; }
ADResultHandler& KovrinADListener::BigNativeHandler() { return H().bigNative; }
ADResultHandler& KovrinADListener::FloatIconHandler() { return H().floatIcon; }

}  // namespace Kovrin
