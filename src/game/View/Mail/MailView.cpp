/*
 * Shows the mailbox held by MailManager and passes the player's claim and delete requests to it.
 * OnInit wires the buttons once and registers the view for others to reach; OnShow then either has
 * the mailbox refreshed or rebinds the rows at the old scroll position. The "ChangeMailStatus"
 * event leads to OnRefresh, which redraws from the current list. The view keeps no copy of the
 * mails, so a change in their number needs RebindMails as well as a redraw.
 */
#include "View/Mail/MailView.h"

#include <memory>

#include "Config/MailConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Mail/MailManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

MailView* MailView::Instance = nullptr;

namespace {

UIButton* Button(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<UIButton>() : nullptr;
}

}  // namespace

// Counts a mail with status 2 whose config row has a Mail_Type other than 0. A mail without a
// config row doesn't count, so a mailbox of such mails brings up the alert instead of the
// confirmation.
bool MailView::HasRemovableMail() {
  for (const Mail& m : MailManager::Mails()) {
    if (m.status != 2) continue;
    const MailConfig* row = MailConfig::GetConfig(m.mailId);
    if (row && row->Mail_Type != 0) return true;
  }
  return false;
}

void MailView::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MailView::OnInit() {
  UIView::OnInit();
  Instance = this;
  // From here on LiveMailListView returns this view, even while it is hidden.
  LiveView<IMailListView>::Set(this);
  EventManager::AddListener(
      "ChangeMailStatus", [this](ArgPtr) { OnRefresh(); }, gameObject());
  uiList = gameObject()->GetComponentInChildren<UIList>(true);
  if (uiList) uiListRectTransform = uiList->RectTransform();
  engine::Transform* root = transform();
  if (UIButton* back = Button(root, "returnbtn")) {
    back->AddClick([this] { OnClickBack(); });
    back->AddBothBtnDownAndUp(true);
  }
  if (engine::Transform* t = root->Find("TipsBg")) tipsBg = t->gameObject();
  if (UIButton* del = Button(root, "Delete Read"))
    del->AddClick([this] {
      // Checked at the click, since the mailbox may have changed since the view was created.
      if (HasRemovableMail()) {
        if (tipsBg) tipsBg->SetActive(true);
      } else {
        ViewManager::OpenView(ViewType::AlertView,
                              std::make_shared<StringArg>(WordConfig::GetValue("浮窗_无可删除邮件")));
      }
    });
  if (UIButton* claim = Button(root, "Claim All")) claim->AddClick([] { MailManager::ClaimAll(); });
  // Captures nothing but the view, so the handlers below can keep their own copies after OnInit
  // returns.
  auto hideTips = [this] {
    if (tipsBg) tipsBg->SetActive(false);
  };
  if (UIButton* close = Button(root, "TipsBg/Close")) close->AddClick(hideTips);
  if (tipsBg)
    if (auto* own = tipsBg->GetComponent<UIButton>()) own->AddClick(hideTips);
  if (UIButton* confirm = Button(root, "TipsBg/Confirm"))
    confirm->AddClick([this, hideTips] {
      MailManager::DeleteAll();
      // The size is read after the deletion; the earlier number would bind rows for mails that are
      // gone.
      RebindMails(static_cast<int>(MailManager::Mails().size()));
      hideTips();
    });
  if (engine::Transform* t = root->Find("CountBg"))
    unreadText = t->gameObject()->GetComponentInChildren<engine::Text>();
  if (engine::Transform* t = root->Find("NoMailAlert")) alertText = t->gameObject();
#ifdef QUILL_DEV_BUILD
  if (engine::Transform* page = root->Find("MailTestPage"))
    if (UIButton* test = Button(root, "TestBtn")) {
      engine::Ref<engine::GameObject> pageObj(page->gameObject());
      test->AddClick([pageObj] {
        if (pageObj) pageObj->SetActive(true);
      });
    }
#endif
}

void MailView::RebindMails(int count) {
  if (uiList) uiList->BindItems(kItemPath, count);
}

void MailView::ScrollToTop() {
  // Keeps x and resets y to the top of the list.
  if (uiListRectTransform) uiListRectTransform->set_anchoredPosition({uiListRectTransform->anchoredPosition().x, 0});
}

void MailView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  EventManager::Dispatch(EventName::navigation_close_click, std::make_shared<BoolArg>(false));
  // An argument means a return from the detail screen. The rows are bound first, then the saved
  // position is restored, and then the rows are refreshed for that position.
  if (arg) {
    RebindMails(static_cast<int>(MailManager::Mails().size()));
    if (uiListRectTransform)
      uiListRectTransform->set_anchoredPosition({uiListRectTransform->anchoredPosition().x, posY});
    if (uiList) uiList->RefreshItem();
  } else {
    MailManager::RefreshMail();
  }
  OnRefresh();
}

void MailView::OnRefresh() {
  const auto& mails = MailManager::Mails();
  if (alertText) alertText->SetActive(mails.empty());
  if (uiList) uiList->RefreshAllItem();
  int fresh = 0;
  // Adds one for each mail with status 0: statuses 0, 2, 0 give 2.
  for (const Mail& m : mails) fresh += m.status == 0;
  if (unreadText) unreadText->set_text(WordConfig::GetValue("未读邮件") + ":" + std::to_string(fresh));
}

void MailView::OnHide() {
  UIView::OnHide();
  EventManager::Dispatch(EventName::navigation_close_click, std::make_shared<BoolArg>(true));
  // Remembered for the next OnShow that comes with an argument.
  if (uiListRectTransform) posY = uiListRectTransform->anchoredPosition().y;
}

void MailView::OnClickBack() { ViewManager::HideView(kPath, false, false); }
