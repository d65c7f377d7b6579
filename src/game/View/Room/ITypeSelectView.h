#pragma once
#include "AdditionalFunctions/LiveView.h"

// What the room's camera asks of the edit mode ("Prefab/View/Room/TypeSelectView") while that view
// exists: the view implements this beside UIView and registers itself when it is created
// (LiveView<ITypeSelectView>::Set(this)).
class ITypeSelectView {
 public:
  virtual ~ITypeSelectView() = default;
  // 1 while it shows the furniture bubbles, 2 the clothing bubbles.
  virtual int SkinType() const = 0;
};

inline ITypeSelectView* LiveTypeSelectView() { return LiveView<ITypeSelectView>::Get(); }
