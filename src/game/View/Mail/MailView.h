#pragma once
#include "Main/UIView.h"
#include "View/Mail/MailViewCalls.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class UIList;

// The mail list: every mail as a recycled row, the number of new mails, "claim all" and "delete
// read" (after a confirmation). Opened from the home screen without an argument (the mailbox is
// ordered afresh) or by the detail screen with one (the list keeps its scroll position).
class MailView : public UIView, public IMailListView {
 public:
  static constexpr const char* kPath = "Prefab/View/Mail/MailView";
  static constexpr const char* kItemPath = "Prefab/View/Mail/MailItem";
  static MailView* Instance;

  UIList* uiList = nullptr;
  engine::RectTransform* uiListRectTransform = nullptr;
  engine::Text* unreadText = nullptr;
  engine::GameObject* alertText = nullptr;
  engine::GameObject* tipsBg = nullptr;
  float posY = 0;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;
  void OnClickBack() override;

  // IMailListView
  void RebindMails(int count) override;
  void ScrollToTop() override;

  // Whether "delete read" would remove a mail: a done mail of a kind that allows it.
  static bool HasRemovableMail();

 protected:
  void OnDestroy() override;
};
