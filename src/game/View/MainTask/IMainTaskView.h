#pragma once
#include "AdditionalFunctions/LiveView.h"

// What the main task chain asks of the task list view ("Prefab/View/MainTask/MainTaskView") while
// that view exists: the view implements this beside UIView and registers itself when it is created
// (LiveView<IMainTaskView>::Set(this)).
class IMainTaskView {
 public:
  virtual ~IMainTaskView() = default;
  // Shows the row that offers the next chapter.
  virtual void OpenNextItem() = 0;
};

// The task list view while it exists, else null.
inline IMainTaskView* LiveMainTaskView() { return LiveView<IMainTaskView>::Get(); }
