/*
 * Runs named, timed states on independent layers. States and transitions are set up first;
 * transitions refer to states by index, so both ends must already exist on the layer. SetTrigger
 * only records a request, and Advance, called from Update, acts on it before moving time. Play, by
 * contrast, switches at once. Every switch goes through Enter, which sets the layer's current
 * state and its time together.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/device/log.h"
#include "engine/loop/time.h"

namespace engine {

// Bytes are read as unsigned char so that non-ASCII names hash alike whether char is signed or
// not; the multiplication wraps modulo 2^32.
int Animator::StringToHash(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// A negative index means layer 0. Asking for layer 2 first also creates empty layers 0 and 1,
// which is why readers test for empty states. Growth may move the layers, so don't keep the
// reference across another call.
Animator::Layer& Animator::LayerAt(int layer) {
  if (layer < 0) layer = 0;
  if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
  return layers_[static_cast<size_t>(layer)];
}

int Animator::FindState(const Layer& l, int hash) const {
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

void Animator::AddState(const std::string& name, float length, bool loop, int layer, float stateSpeed) {
  Layer& l = LayerAt(layer);
  int hash = StringToHash(name);
  if (FindState(l, hash) >= 0) {
    Log::Warning("Animator state added twice: " + name);
    return;
  }
  l.states.push_back({name, hash, std::max(0.f, length), loop, stateSpeed});
}

// The -1 stored as the source means the transition is taken from whatever state is current.
void Animator::AddTrigger(const std::string& trigger, const std::string& toState, int layer) {
  Layer& l = LayerAt(layer);
  int to = FindState(l, StringToHash(toState));
  if (to < 0) {
    Log::Error("Animator has no state " + toState);
    return;
  }
  l.transitions.push_back({StringToHash(trigger), -1, to});
}

void Animator::AddExitTransition(const std::string& fromState, const std::string& toState, int layer) {
  Layer& l = LayerAt(layer);
  int from = FindState(l, StringToHash(fromState)), to = FindState(l, StringToHash(toState));
  if (from < 0 || to < 0) {
    Log::Error("Animator has no state " + (from < 0 ? fromState : toState));
    return;
  }
  l.transitions.push_back({0, from, to});
}

void Animator::Enter(Layer& l, int state, float seconds) {
  l.current = state;
  l.time = seconds;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// A negative layer searches them all and stops at the first match. Negative infinity marks a time
// left out; otherwise 0.5 on a 2 s state enters it at 1 s, restarting it even if it is current.
void Animator::Play(int hash, int layer, float normalizedTime) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
    Layer& l = layers_[i];
    int s = FindState(l, hash);
    if (s < 0) continue;
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
      if (s != l.current) Enter(l, s, 0);
    } else {
      Enter(l, s, normalizedTime * l.states[static_cast<size_t>(s)].length);
    }
    return;
  }
  Log::Warning("Animator.Play: state could not be found (" + std::to_string(hash) + ") on " + GetName());
}

// A trigger exists only through a transition that uses it, so AddTrigger has to come before
// SetTrigger.
bool Animator::KnownTrigger(int hash) const {
  for (auto& l : layers_)
    for (auto& t : l.transitions)
      if (t.trigger == hash) return true;
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  int h = StringToHash(name);
  if (!KnownTrigger(h)) {
    Log::Warning("Parameter '" + name + "' does not exist.");
    return;
  }
  // Setting a trigger twice before it is used still stores it once and causes one switch.
  if (std::find(triggers_.begin(), triggers_.end(), h) == triggers_.end()) triggers_.push_back(h);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, StringToHash(name)); }

bool Animator::GetTrigger(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), StringToHash(name)) != triggers_.end();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.states.empty()) return info;
  const State& s = l.states[static_cast<size_t>(l.current)];
  info.shortNameHash = info.fullPathHash = s.hash;
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  info.speed = s.speed;
  // Time is not wrapped: 3 s into a 2 s state gives 1.5. A state without length reports 1, which
  // avoids dividing by zero.
  info.normalizedTime = s.length > 0 ? l.time / s.length : 1.f;
  return info;
}

bool Animator::HasState(int layer, int stateHash) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() &&
         FindState(layers_[static_cast<size_t>(layer)], stateHash) >= 0;
}

void Animator::OnEnable() {
  if (keepAnimatorStateOnDisable) return;
  for (auto& l : layers_) Enter(l, 0, 0);
  triggers_.clear();
}

void Animator::Update() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float dt) {
  for (auto& l : layers_) {
    if (l.states.empty()) continue;
    // A set trigger takes the first transition that uses it.
    for (auto& t : l.transitions) {
      if (t.trigger == 0) continue;
      auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
      if (it == triggers_.end()) continue;
      // Removed as it is taken, so one SetTrigger causes one switch. The break allows one
      // triggered switch per layer in a call; other set triggers wait.
      triggers_.erase(it);
      Enter(l, t.to, 0);
      break;
    }
    State* s = &l.states[static_cast<size_t>(l.current)];
    l.time += dt * speed * s->speed;
    // End of a pass: an exit transition takes over with the time left.
    for (int guard = 0; guard < 64; ++guard) {
      s = &l.states[static_cast<size_t>(l.current)];
      if (s->length <= 0 ? l.time < 0 : l.time < s->length) break;
      const Transition* exit = nullptr;
      for (auto& t : l.transitions)
        if (t.trigger == 0 && t.from == l.current) exit = &t;
      // Without an exit the state stays current and its time keeps growing, so normalizedTime can
      // pass 1.
      if (!exit) break;
      float left = l.time - s->length;
      Enter(l, exit->to, left);
    }
  }
}

}  // namespace engine
