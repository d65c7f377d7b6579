/*
 * Edits one line of text from the engine's keyboard input. Select starts the editing, Update
 * applies the frame's typing and Backspace, and DeactivateInputField ends it and hands the text to
 * onEndEdit. Show redraws after changes and adds a blinking caret while focused.
 */
#include "View/Setting/NameInputField.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

void NameInputField::set_text(const std::string& t) {
  text_ = t;
  Show();
}

void NameInputField::Select() {
  if (!interactable) return;
  focused_ = true;
  blink_ = 0;
  Show();
}

void NameInputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callback, so a set_text from it draws no caret and a repeated call returns
  // early.
  focused_ = false;
  interactable = false;
  Show();
  if (onEndEdit) onEndEdit(text_);
}

void NameInputField::Show() {
  if (!textComponent) return;
  // The caret changes every half second: blink_ 0.3 gives 0 and shows it, 0.7 gives 1 and hides
  // it.
  bool caret = focused_ && static_cast<int>(blink_ * 2) % 2 == 0;
  textComponent->set_text(caret ? text_ + "|" : text_);
}

void NameInputField::Update() {
  if (!focused_) return;
  blink_ += engine::Time::unscaledDeltaTime();
  const std::string& typed = engine::Input::inputString();
  if (!typed.empty()) {
    std::vector<char32_t> cps;
    engine::DecodeUtf8(typed, cps);
    int pos = CustomValidator::CodePoints(text_);
    for (char32_t ch : cps) {
      if (validator) {
        char32_t ok = validator->Validate(text_, pos, ch);  // appends it unless the field inserts
        if (ok != 0 && validator->fieldInserts) CustomValidator::Append(text_, ok);
      } else if (ch >= 0x20) {
        CustomValidator::Append(text_, ch);
      }
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !text_.empty()) {
    std::vector<char32_t> cps;
    engine::DecodeUtf8(text_, cps);
    // Removes a whole code point, so a multi-byte character is never cut in the middle.
    cps.pop_back();
    text_.clear();
    for (char32_t c : cps) CustomValidator::Append(text_, c);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    DeactivateInputField();
    return;
  }
  Show();
}
