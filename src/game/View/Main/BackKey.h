#pragma once
#include <string>

#include "engine/core/component.h"

// Escape on the desktop as the back action of the view it sits on: while that view is the front
// view, a press of Escape runs the view manager's back tap (hiding the view or calling OnClickBack).
class BackKey : public engine::Component {
 public:
  std::string viewPath;

 protected:
  void Update() override;
};
