/*
 * Splits an ad's outcome into a side that subscribes and a side that raises, and joins both in
 * ADResultHandler. A listener takes an event from a getter; the code that learns the outcome calls
 * the matching Invoke method, which goes through Raise to log it and then invoke that same event.
 * KovrinADListener hands out the shared handlers, one for each kind of ad.
 */
#pragma once
#include <string>

#include "Runtime/Sdk/SdkEvent.h"

namespace Kovrin {

// The subscriber's view. The getters return references to the handler's own events, so a
// subscription must be made on the reference and not on a copy.
class IADResultHandler {
 public:
  virtual ~IADResultHandler() = default;
  virtual SdkEvent<>& OnShowSuccess() = 0;
  virtual SdkEvent<>& OnShowFail() = 0;
  virtual SdkEvent<>& OnAdClicked() = 0;
  virtual SdkEvent<>& OnAdClosed() = 0;
};

class IADResultHandlerInvoker {
 public:
  virtual ~IADResultHandlerInvoker() = default;
  virtual void InvokeOnShowSuccess() = 0;
  virtual void InvokeOnShowFail() = 0;
  virtual void InvokeOnAdClicked() = 0;
  virtual void InvokeOnAdClosed() = 0;
};

// A named holder of the four ad-result events; each raise is logged with the name.
class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
 public:
  explicit ADResultHandler(std::string name = "unknown") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  SdkEvent<>& OnShowSuccess() override { return showSuccess_; }
  SdkEvent<>& OnShowFail() override { return showFail_; }
  SdkEvent<>& OnAdClicked() override { return clicked_; }
  SdkEvent<>& OnAdClosed() override { return closed_; }
  void InvokeOnShowSuccess() override { Raise(showSuccess_, " OnShowSuccess"); }
  void InvokeOnShowFail() override { Raise(showFail_, " OnShowFail"); }
  void InvokeOnAdClicked() override { Raise(clicked_, " OnAdClicked"); }
  void InvokeOnAdClosed() override { Raise(closed_, " OnAdClosed"); }

 private:
  void Raise(SdkEvent<>& e, const char* what);
  std::string name_;
  SdkEvent<> showSuccess_, showFail_, clicked_, closed_;
};

// The SDK's ad-result handlers, one set per engine.
struct KovrinADListener {
  static ADResultHandler& BannerHandler();
  static ADResultHandler& VideoHandler();
  static ADResultHandler& InterHandler();
  static ADResultHandler& BigNativeHandler();
  static ADResultHandler& FloatIconHandler();
};

}  // namespace Kovrin
