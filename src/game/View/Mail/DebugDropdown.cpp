/*
 * Steps through a list of options on a button's taps, showing the current one as its caption.
 * SetOptions goes back to the first option without calling onValueChanged; a tap does call it.
 */
#include "View/Mail/DebugDropdown.h"

#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void DebugDropdown::Awake() {
  if (auto* button = gameObject()->GetOrAddComponent<UIButton>()) button->AddClick([this] { Next(); });
  captionText = gameObject()->GetComponentInChildren<engine::Text>();
}

void DebugDropdown::SetOptions(std::vector<std::string> list) {
  options = std::move(list);
  value = 0;
  RefreshShownValue();
}

void DebugDropdown::Next() {
  if (options.empty()) return;
  // Three options give 0, 1, 2, 0. The empty list has returned above, since a remainder by zero is
  // undefined.
  value = (value + 1) % static_cast<int>(options.size());
  RefreshShownValue();
  if (onValueChanged) onValueChanged(value);
}

void DebugDropdown::RefreshShownValue() {
  if (captionText) captionText->set_text(options.empty() ? std::string() : options[static_cast<size_t>(value)]);
}
