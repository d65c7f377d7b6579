#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// Reveals `words` in `myText` one character (code point) per step while `writting`; a step comes
// once `charsPerSecond` seconds (the pause between two characters) have passed, at most one per
// frame. Markup is shown at once: a revealed "<" jumps to one past the text's last ">".
class TypewriterEffect : public engine::Component {
 public:
  float charsPerSecond = 0.05f;
  std::string words;
  float timer = 0;
  engine::Text* myText = nullptr;
  int currentPos = 0;
  bool writting = false;

  void Clean();
  void StartWrite() { writting = true; }
  void OnFinish() { currentPos = 99999; }
  void StartEffect() {}
  void OnStartWriter();

 protected:
  void Start() override { timer = 0; }
  void Update() override { OnStartWriter(); }

 private:
  void Show(size_t codePoints);
  std::string cachedFor_;
  std::vector<size_t> starts_;  // byte offset of each code point of `words`
};
