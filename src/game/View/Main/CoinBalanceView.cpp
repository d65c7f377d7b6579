/*
 * Tells the player that a currency has run short and offers a way to get more. OnShow reads the
 * currency from a BalanceViewArg and sets the play button to match: a shop section for diamonds,
 * cash and note material, or the newest song for music coins. Another currency skips the popup and
 * goes to the shop. The jumpTo flag links ToShop with OnHide, which refreshes MissPanel unless the
 * player left for the shop.
 */
#include "View/Main/CoinBalanceView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/WordConfig.h"
#include "Main/AwardType.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideManager.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/MissPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace {

// Accepts a null root, so if "panel" is missing the lookups in OnInit give null instead of
// crashing.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void CoinBalanceView::OnInit() {
  UIView::OnInit();
  engine::Transform* panel = transform()->Find("panel");
  closeBtn = At<UIButton>(panel, "CloseBtn");
  playBtn = At<UIButton>(panel, "PlayBtn");
  playText = At<engine::Text>(panel, "PlayBtn/Text");
  title = At<engine::Text>(panel, "Title");
  description = At<engine::Text>(panel, "other_Description");
  if (engine::Transform* block = panel ? panel->Find("coin_BalanceInfo") : nullptr) {
    levelBlock = block->gameObject();
    levelText = At<engine::Text>(block, "Level");
  }
  engine::Ref<CoinBalanceView> self(this);
  if (closeBtn) {
    closeBtn->AddBothBtnDownAndUp(true);
    closeBtn->AddClick([self] {
      if (self) self->OnClickClose();
    });
  }
}

void CoinBalanceView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  // Reset on each showing, or an earlier trip to the shop would still suppress the MissPanel
  // refresh.
  jumpTo = false;
  if (levelBlock) levelBlock->SetActive(true);
  // While the tutorial still has to show this popup, it is left only through its play button.
  bool tutorial = AppManager::inst && AppManager::inst->useGuide;
  if (closeBtn && tutorial && !GuideManager::IsGuideComplete(16400)) closeBtn->gameObject()->SetActive(false);
  auto* balance = ArgAs<BalanceViewArg>(arg);
  // Without a balance argument the texts and the play button stay as they were.
  if (!balance) return;
  engine::Ref<CoinBalanceView> self(this);
  // Shared by the currencies other than music coins: the description takes the place of the level
  // block.
  auto others = [this] {
    if (levelBlock) levelBlock->SetActive(false);
    if (description) description->gameObject()->SetActive(true);
  };
  switch (balance->CurrencyID) {
    case CurrencyID::Diamond:
    case CurrencyID::Cash: {
      others();
      int section = balance->CurrencyID == CurrencyID::Diamond ? 101 : 103;
      // The section is captured by value, because the click comes long after this method has
      // returned.
      if (playBtn)
        playBtn->AddClick([self, section] {
          if (self) self->ToShop(section);
        });
      SdkHelper::Track("UE", "view_show", balance->CurrencyID == CurrencyID::Diamond ? "钻石不足" : "绿钞不足");
      break;
    }
    case CurrencyID::MusicCoin: {
      if (levelBlock) levelBlock->SetActive(true);
      if (description) description->gameObject()->SetActive(false);
      int newest = MusicManager::Instance().GetNewestSong(0, false);
      // The hundreds of the level id are the first number and the remainder the second, so 203
      // reads "2-3".
      if (levelText) levelText->set_text(std::to_string(newest / 100) + "-" + std::to_string(newest % 100));
      if (playText) playText->set_text(WordConfig::GetValue("TastDesc4"));
      if (playBtn)
        playBtn->AddClick([self] {
          if (self) self->OnClickPlay();
        });
      SdkHelper::Track("UE", "view_show", "金币不足");
      break;
    }
    case CurrencyID::NoteMaterial:
      others();
      if (playBtn)
        playBtn->AddClick([self] {
          if (self) self->ToShop(104);
        });
      break;
    default:
      others();
      ViewManager::HideView(kPath);
      ViewManager::OpenView(ViewType::ShopView, std::make_shared<IntArg>(101));
      break;
  }
  if (title) title->set_text(balance->title);
  if (description) description->set_text(balance->description);
}

// The flag has to be set before the view is hidden, because OnHide reads it. The shop is opened
// first, and the popup is hidden afterwards only if it is still open.
void CoinBalanceView::ToShop(int section) {
  jumpTo = true;
  ViewManager::OpenView(ViewType::ShopView, std::make_shared<IntArg>(section));
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
}

void CoinBalanceView::OnClickPlay() {
  // Asked for again at the click, so the song started is the newest at that moment. It is handed
  // to the game manager before EnterGame opens.
  int newest = MusicManager::Instance().GetNewestSong(0, false);
  if (PianoGameManager::Instance) {
    PianoGameManager::Instance->clickByMusicList = false;
    PianoGameManager::Instance->SetNowSongLevelId(newest);
  }
  ViewManager::OpenView(ViewType::EnterGame);
}

void CoinBalanceView::OnClickClose() {
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
}

void CoinBalanceView::OnClickBack() {
  // Back works only while the close button is active. When the tutorial has hidden that button,
  // back does nothing either.
  if (closeBtn && closeBtn->gameObject()->activeSelf()) OnClickClose();
}

void CoinBalanceView::OnHide() {
  if (!jumpTo && MissPanel::Instance) MissPanel::Instance->Refresh();
  // Undoes the hiding done for the tutorial, so the next showing starts with the button visible
  // and decides afresh.
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
}
