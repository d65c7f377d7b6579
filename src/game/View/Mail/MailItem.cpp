/*
 * Shows the mail at one mailbox index as a list row and opens it on a tap. OnInit finds the child
 * widgets and hooks up the button, SetData fills those widgets from MailManager::Mails(), and
 * Click acts on the index that SetData stored. The row keeps an index and no copy of the mail, so
 * after the mailbox is reordered SetData must run again before a tap opens the right mail.
 */
#include "View/Mail/MailItem.h"

#include <memory>
#include <vector>

#include "Base/AssetManager.h"
#include "Config/MailConfig.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailView.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

void MailItem::OnInit() {
  if (auto* button = gameObject()->GetOrAddComponent<UIButton>()) {
    button->AddClick([this] { Click(); });
    engine::Transform* t = transform();
    button->AddBtnDown([this, t] {
      // A quick tap is released before the 0.1 s shrink ends; killing the running tween first
      // keeps two tweens from driving the scale at once.
      if (tw.IsActive()) tw.Kill(false);
      tw = engine::TweenScale(t, 0.95f, 0.1f);
    });
    button->AddBtnUp([this, t] {
      if (tw.IsActive()) tw.Kill(false);
      tw = engine::TweenScale(t, 1.f, 0.1f);
    });
  }
  auto find = [this](const char* path) -> engine::GameObject* {
    engine::Transform* t = transform()->Find(path);
    // A missing child leaves its field null, and SetData then skips that widget.
    return t ? t->gameObject() : nullptr;
  };
  if (auto* go = find("Date")) dateText = go->GetComponent<engine::Text>();
  if (auto* go = find("MailTitle")) titleText = go->GetComponent<engine::Text>();
  alertImg = find("Alert");
  unreadBg = find("UnreadBg");
  if (auto* go = find("GiftBox")) giftBox = go->GetComponent<engine::Image>();
}

void MailItem::FitTitle(engine::Text* text, const std::string& title, float width) {
  if (!text) return;
  text->set_text(title);
  std::vector<char32_t> cps;
  engine::DecodeUtf8(title, cps);
  // Short titles start one character below their length so that the first cut drops something: 8
  // characters start at 7, 14 start at 10. A one-character title gives 0 and stays whole however
  // wide it is.
  int n = cps.size() <= 10 ? static_cast<int>(cps.size()) - 1 : 10;
  while (n > 0 && text->preferredWidth() > width) {
    std::string cut;
    for (int k = 0; k < n; ++k) engine::AppendUtf8(cut, cps[static_cast<size_t>(k)]);
    text->set_text(cut + "...");
    --n;
  }
}

void MailItem::SetData(int index) {
  idx = index;
  const auto& mails = MailManager::Mails();
  // An index outside the mailbox leaves the widgets as they were.
  if (index < 0 || index >= static_cast<int>(mails.size())) return;
  const Mail& m = mails[static_cast<size_t>(index)];
  if (dateText) dateText->set_text(m.time.ToShortDateString());
  const MailConfig* row = MailConfig::GetConfig(m.mailId);
  FitTitle(titleText, row ? WordConfig::GetValue(row->Mail_Title) : std::string());
  if (unreadBg) unreadBg->SetActive(m.status < 2);
  if (alertImg) alertImg->SetActive(m.status == 0);
  if (giftBox)
    giftBox->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(m.status < 2 ? "Mail/未领取" : "Mail/已领取"));
}

void MailItem::Click() {
  auto& mails = MailManager::Mails();
  if (idx < 0 || idx >= static_cast<int>(mails.size())) return;
  Mail& m = mails[static_cast<size_t>(idx)];
  if (m.status != 2) {
    // Opening a mail with awards moves it to 1, where it still counts as unchecked until claimed;
    // one without awards goes straight to 2. The save does not sort, since the detail view is
    // opened with the same idx.
    m.status = m.awards && !m.awards->empty() ? 1 : 2;
    MailManager::SaveNow(false);
  }
  if (MailView::Instance) MailView::Instance->OnRefresh();
  ViewManager::OpenView(MailDetailView::kPath, std::make_shared<IntArg>(idx));
  ViewManager::HideView(MailView::kPath, false, false);
}
