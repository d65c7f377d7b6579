#pragma once
#include <functional>
#include <memory>
#include <string>

#include "View/Setting/CustomValidator.h"
#include "engine/core/component.h"

namespace engine {
class Text;
}

// A one-line text field: selected, it takes the typed characters through its validator, Backspace
// removes the last character, and Return (or Escape) ends the editing with `onEndEdit`.
class NameInputField : public engine::Component {
 public:
  engine::Text* textComponent = nullptr;
  bool interactable = false;
  std::unique_ptr<CustomValidator> validator;  // set by the template
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  void set_text(const std::string& t);
  bool isFocused() const { return focused_; }
  void Select();
  void DeactivateInputField();

 protected:
  void Update() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
  float blink_ = 0;
};
