/*
 * Gives game code access to Java objects and classes through a replaceable JavaHost, and carries
 * messages from the host back to game objects. Calls go straight to the host, and a missing
 * object, class or host raises JavaException. Messages take the other way: SendMessage queues them
 * under a mutex, and Pump, hooked into the Input phase, delivers those that are due. The bridge is
 * a service of the current engine and picks its host on first use.
 */
#include "engine/host/java_bridge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/host/host_message.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
constexpr size_t kDeliveredKept = 1024;
std::shared_ptr<JavaHost> CurrentHost() {
  Engine* e = Engine::Current();
  return e ? e->Service<JavaBridge>().host() : nullptr;
}
}  // namespace

JavaReturn JavaObject::CallReturn(const std::string& method, const JavaArgs& args) const {
  // Checked first because a null object may have no host to call.
  if (IsNull()) throw JavaException("call of " + method + " on a null Java object");
  return host_->Call(ref_, method, args);
}

namespace {
// A Java null (monostate) becomes a null JavaObject, a reference is bound to the same host, and a
// plain value such as a number or text throws.
JavaObject AsObject(const std::shared_ptr<JavaHost>& host, const JavaReturn& r, const std::string& what) {
  if (std::holds_alternative<std::monostate>(r)) return {};
  if (auto* ref = std::get_if<JavaObjectRef>(&r)) return JavaObject(host, *ref);
  throw JavaException(what + " is not an object");
}
}  // namespace

JavaReturn JavaObject::Get(const std::string& field) const {
  if (IsNull()) throw JavaException("field " + field + " of a null Java object");
  return host_->GetField(ref_, field);
}

JavaObject JavaObject::GetObject(const std::string& field) const { return AsObject(host_, Get(field), field); }

JavaObject JavaObject::CallObject(const std::string& method, const JavaArgs& args) const {
  return AsObject(host_, CallReturn(method, args), method);
}

JavaReturn JavaObject::CallStatic(const std::string& method, const JavaArgs& args) const {
  if (IsNull()) throw JavaException("static call of " + method + " on a null Java object");
  // Uses the class name carried by the reference, not the object itself.
  return host_->CallStatic(ref_.className, method, args);
}

// Both checks throw, so a constructed JavaClass has a host and a class it knows; the other methods
// rely on that and do not test host_.
JavaClass::JavaClass(std::string className) : host_(CurrentHost()), name_(std::move(className)) {
  if (!host_) throw JavaException("no Java host: class " + name_ + " not found");
  if (!host_->HasClass(name_)) throw JavaException("Java class not found: " + name_);
}

JavaReturn JavaClass::GetStatic(const std::string& field) const { return host_->GetStatic(name_, field); }

JavaObject JavaClass::ToObject(const JavaReturn& r, const std::string& what) const {
  // The class name is prefixed so an error reads "Class.member is not an object".
  return AsObject(host_, r, name_ + "." + what);
}

JavaObject JavaClass::GetStaticObject(const std::string& field) const { return ToObject(GetStatic(field), field); }

JavaReturn JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
  return host_->CallStatic(name_, method, args);
}

JavaObject JavaClass::CallStaticObject(const std::string& method, const JavaArgs& args) const {
  return ToObject(CallStatic(method, args), method);
}

JavaBridge::JavaBridge() {
  // The hook captures this, so the bridge must stay at its address until the destructor removes
  // the hook. Without a current engine nothing is hooked and Pump has to be called directly.
  if (Engine* e = Engine::Current()) hook_ = e->AddHook(FramePhase::Input, [this] { Pump(); });
}

JavaBridge::~JavaBridge() {
  if (Engine* e = Engine::Current(); e && hook_) e->RemoveHook(hook_);
}

std::shared_ptr<JavaHost> JavaBridge::host() {
  if (!hostResolved_) {
    // Set before the host is built, since its constructor receives this bridge: a host() call from
    // there returns null instead of building a second one.
    hostResolved_ = true;
    if (!host_ && SimulatedHost::SelectedBySettings()) host_ = std::make_shared<SimulatedHost>(*this);
  }
  return host_;
}

void JavaBridge::SetHost(std::shared_ptr<JavaHost> host) {
  // Marks the choice as made, so setting a null host means no host, and the settings are not
  // consulted later.
  hostResolved_ = true;
  host_ = std::move(host);
}

void JavaBridge::SendMessage(std::string target, std::string method, std::string argument, int delayFrames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A negative delay counts as 0. The -1 marks a due frame not yet fixed; Pump fills it in.
  queue_.push_back({std::move(target), std::move(method), std::move(argument), std::max(0, delayFrames), -1});
}

size_t JavaBridge::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

size_t JavaBridge::Pump() {
  int64_t now = Engine::Current() ? Engine::Current()->time().frameCount : 0;
  // Due messages are moved out under the lock and delivered after it is released. A receiver may
  // therefore call SendMessage, which would otherwise lock the same mutex twice; its message waits
  // for a later pump.
  std::vector<Message> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A message is first seen by the pump of the frame after it was sent; its delay counts from there.
    for (auto& m : queue_)
      if (m.dueFrame < 0) m.dueFrame = now + m.delayFrames;
    // Stable, so due and waiting messages both keep their sending order. With a delay of 2, a
    // message first seen at frame 10 is held until frame 12.
    auto split =
        std::stable_partition(queue_.begin(), queue_.end(), [now](const Message& m) { return m.dueFrame <= now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
    queue_.erase(queue_.begin(), split);
  }
  for (auto& m : due) {
    bool received = false;
    if (GameObject* go = GameObject::Find(m.target)) {
      // Receivers may add components while handling; walk a snapshot.
      std::vector<HostMessageReceiver*> receivers;
      for (auto& c : go->components())
        if (auto* r = dynamic_cast<HostMessageReceiver*>(c.get())) receivers.push_back(r);
      // The call stands left of the || so that each receiver gets the message, even after an
      // earlier one has accepted it.
      for (auto* r : receivers) received = r->OnHostMessage(m.method, m.argument) || received;
      if (!received) Log::Warning("host message " + m.method + ": no receiver on " + m.target);
    } else {
      Log::Warning("host message " + m.method + ": no object named " + m.target);
    }
    // Undelivered messages are recorded too, with received false.
    delivered_.push_back({m.target, m.method, now, received});
    // The 1025th entry triggers removal of the oldest 512, leaving 513.
    if (delivered_.size() > kDeliveredKept)
      delivered_.erase(delivered_.begin(), delivered_.begin() + kDeliveredKept / 2);
  }
  // Counts the messages taken from the queue, including those that found no object or receiver.
  return due.size();
}

}  // namespace engine
