#pragma once
#include <string>

#include "engine/core/component.h"

namespace Kovrin {

// The SDK's own toast overlay on the persistent object "KOVRIN_TOAST_GUI": one toast at a time, a
// new one replacing the last, shown for its duration in unscaled time. The game's toasts use its
// own alert view; this overlay keeps the text for a debug drawer to show.
class KovrinToastGui : public engine::Component {
 public:
  static KovrinToastGui* Instance();
  // Shows `text` for `duration` seconds and answers the toast's number (1, 2, ...).
  int Show(const std::string& text, bool blocksRaycasts, float duration);
  // The toast on screen, or "" when none is.
  const std::string& CurrentText() const;
  int count() const { return count_; }

 private:
  std::string text_;
  double until_ = 0;
  int count_ = 0;
};

}  // namespace Kovrin
