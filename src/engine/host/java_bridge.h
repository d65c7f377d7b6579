#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/java_host.h"

namespace engine {

// The engine's Android player class; its static field "currentActivity" holds the host activity.
inline constexpr const char* kJavaPlayerClass = "quill.engine.Player";

// A host-side object. Calls go to the bridge's host; a null object or a missing host throws.
class JavaObject {
 public:
  JavaObject() = default;
  JavaObject(std::shared_ptr<JavaHost> host, JavaObjectRef ref) : host_(std::move(host)), ref_(std::move(ref)) {}
  bool IsNull() const { return !host_ || ref_.id.empty(); }
  const JavaObjectRef& ref() const { return ref_; }

  void Call(const std::string& method, const JavaArgs& args = {}) const { (void)CallReturn(method, args); }
  JavaReturn CallReturn(const std::string& method, const JavaArgs& args = {}) const;
  std::string CallString(const std::string& method, const JavaArgs& args = {}) const {
    return JavaReturnString(CallReturn(method, args));
  }
  bool CallBool(const std::string& method, const JavaArgs& args = {}) const {
    return JavaReturnBool(CallReturn(method, args));
  }
  // An instance field.
  JavaReturn Get(const std::string& field) const;
  JavaObject GetObject(const std::string& field) const;
  JavaObject CallObject(const std::string& method, const JavaArgs& args = {}) const;
  // A static method of the object's class.
  JavaReturn CallStatic(const std::string& method, const JavaArgs& args = {}) const;

 private:
  std::shared_ptr<JavaHost> host_;
  JavaObjectRef ref_;
};

// A host-side class, opened through the current engine's bridge. Throws JavaException when there
// is no host or the host has no such class.
class JavaClass {
 public:
  explicit JavaClass(std::string className);
  const std::string& name() const { return name_; }
  JavaReturn GetStatic(const std::string& field) const;
  JavaObject GetStaticObject(const std::string& field) const;
  JavaReturn CallStatic(const std::string& method, const JavaArgs& args = {}) const;
  JavaObject CallStaticObject(const std::string& method, const JavaArgs& args = {}) const;

 private:
  JavaObject ToObject(const JavaReturn& r, const std::string& what) const;
  std::shared_ptr<JavaHost> host_;
  std::string name_;
};

// Per-engine service: the installed host and the queue of messages the host sends to scene objects
// by name. Messages may be sent from any thread; they are delivered on the main thread in the input
// phase of a later frame, in the order sent (a message sent while delivering waits for the next
// frame). Delivery finds the first active object of that name and hands the message to each of its
// components that is a HostMessageReceiver.
class JavaBridge {
 public:
  JavaBridge();
  ~JavaBridge();
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // The host; null until one is installed. With the setting "host.application" = "simulated" a
  // SimulatedHost is installed on first use.
  std::shared_ptr<JavaHost> host();
  void SetHost(std::shared_ptr<JavaHost> host);
  bool HasHost() { return host() != nullptr; }

  // Queues a message; `delayFrames` holds it back that many extra frames (the simulated host's late
  // messages).
  void SendMessage(std::string target, std::string method, std::string argument, int delayFrames = 0);
  // Delivers the messages that are due; the frame hook calls it.
  size_t Pump();
  size_t Pending() const;

  struct Delivered {
    std::string target, method;
    int64_t frame;
    bool received;
  };
  // What the pump delivered so far (target, method, frame, whether a receiver knew it).
  const std::vector<Delivered>& delivered() const { return delivered_; }

 private:
  struct Message {
    std::string target, method, argument;
    int delayFrames;
    int64_t dueFrame;  // -1 until the pump first sees it
  };
  std::shared_ptr<JavaHost> host_;
  bool hostResolved_ = false;
  mutable std::mutex mutex_;
  std::vector<Message> queue_;
  std::vector<Delivered> delivered_;
  int hook_ = 0;
};

}  // namespace engine
