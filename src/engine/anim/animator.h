#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // the same as the short hash: layers have no sub-machines
  std::string name;
  // Passes played: 0 at the start, 1 at the end of the first pass; grows past 1.
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return n == name; }
};

// An animator stand-in: states by name with a length, per layer (the first state added to a layer
// is its default), transitions by trigger from any state and on a state's end, Play by name or
// hash at a normalised time, speed. Advanced in Update by the scaled (or unscaled) frame time while
// enabled; re-enabling starts every layer again at its default state unless
// keepAnimatorStateOnDisable is set.
class Animator : public Component {
 public:
  static int StringToHash(const std::string& name);

  void AddState(const std::string& name, float length, bool loop = false, int layer = 0, float speed = 1);
  void AddTrigger(const std::string& trigger, const std::string& toState, int layer = 0);
  void AddExitTransition(const std::string& fromState, const std::string& toState, int layer = 0);

  // Switches at once. layer -1: the first layer that has the state. normalizedTime left out: a state
  // already playing goes on, another starts at 0. An unknown state is logged and ignored.
  void Play(const std::string& stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
  // Triggers stay set until a transition uses them (or ResetTrigger). An unknown name is logged.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool HasState(int layer, int stateHash) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  // Advances by dt seconds (before speed); Update calls it with the frame time.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    int hash;
    float length;
    bool loop;
    float speed;
  };
  struct Transition {
    int trigger;  // 0 for an exit transition
    int from;     // state index for an exit transition
    int to;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;
    int current = 0;
    float time = 0;  // seconds into the current state (× its speed)
  };
  Layer& LayerAt(int layer);
  int FindState(const Layer& l, int hash) const;
  void Enter(Layer& l, int state, float seconds);
  bool KnownTrigger(int hash) const;

  std::vector<Layer> layers_;
  std::vector<int> triggers_;  // set triggers, by hash
};

}  // namespace engine
