#pragma once
#include "AdditionalFunctions/LiveView.h"

// What the mailbox asks of the views that show it, while they exist: each view implements its
// interface beside UIView and registers itself when it is created (LiveView<I>::Set(this)).

// The home screen ("Prefab/View/Main/MainView"): its mail button's red dot.
class IMailRedPoint {
 public:
  virtual ~IMailRedPoint() = default;
  virtual void SetMailRedPoint(bool show) = 0;
};

// The mail list ("Prefab/View/Mail/MailView"): its recycled list.
class IMailListView {
 public:
  virtual ~IMailListView() = default;
  virtual void RebindMails(int count) = 0;
  virtual void ScrollToTop() = 0;
};

// The home screen while it is open, else null.
IMailRedPoint* OpenMailRedPoint();
// The mail list once created (open or hidden), else null.
inline IMailListView* LiveMailListView() { return LiveView<IMailListView>::Get(); }
