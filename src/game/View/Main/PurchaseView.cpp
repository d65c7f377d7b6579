/*
 * Runs a popup that sells either energy or a booster pack for diamonds. OnInit finds the widgets
 * once, OnShow picks the mode from its argument, and ShowEnergy or ShowBooster fills the matching
 * panel. The price label is more than display: OnClickPurchase reads the amount to charge back out
 * of its text. purchaseType carries the mode from the show through the purchase to OnHide, which
 * undoes the panel and size changes for the next show.
 */
#include "View/Main/PurchaseView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AssetManager.h"
#include "Config/BoosterConfig.h"
#include "Config/ConstConfig.h"
#include "Config/ItemInfoConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/Award.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Main/BalanceViewArg.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Yields null when the root, the path or the component is missing, so every widget found this way
// is tested before use.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* Obj(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void PurchaseView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  // The widgets are looked up below this node. Without it they all stay null and the popup has
  // nothing to fill or click.
  engine::Transform* content = root->Find("ContentBg");
  if (content) contentBg = content->gameObject()->rectTransform();
  hideBtn = At<UIButton>(content, "hide");
  title = At<engine::Text>(content, "Title");
  purchase = At<UIButton>(content, "purchase");
  // Image on the same object as the purchase button. Its colour is what tells the two modes apart:
  // orange for energy, green for a booster.
  purchaseImg = At<engine::Image>(content, "purchase");
  priceText = At<engine::Text>(content, "purchase/Text");
  diamond = At<engine::Text>(content, "diamond");
  hpPanel = Obj(content, "HP");
  hpCount = At<engine::Text>(content, "HP/purchaseTime");
  hpAmount = At<engine::Text>(content, "HP/Text");
  boosterPanel = Obj(content, "Booster");
  boosterTitle = At<engine::Text>(content, "Booster/Title");
  boosterIcon = At<engine::Image>(content, "Booster/itemIcon");
  boosterCount = At<engine::Text>(content, "Booster/itemCount");
  boosterDescription = At<engine::Text>(content, "Booster/itemDescription");
  // Constant 106 is also the amount OnClickPurchase puts in the award, so the label and the award
  // agree.
  if (hpAmount) hpAmount->set_text("x" + ConstConfig::GetString("106"));

  // The callbacks hold this reference and test it before each call, since they may run after the
  // view is gone.
  engine::Ref<PurchaseView> self(this);
  if (hideBtn) {
    hideBtn->AddBothBtnDownAndUp(true);
    hideBtn->AddClick([self] {
      if (self) self->OnClickHide();
    });
  }
  if (purchase)
    purchase->AddClick([self] {
      if (self) self->OnClickPurchase();
    });
  if (auto* add = At<UIButton>(content, "diamond/add")) {
    add->AddClick([] { ViewManager::OpenView(ViewType::ShopView, std::make_shared<IntArg>(101)); });
    if (auto* scale = add->gameObject()->GetComponent<UIScale>()) {
      // UIScale gets its press and release by hand from the button's own down and up events.
      add->AddBtnDown([scale] { scale->OnPointerDown(); });
      add->AddBtnUp([scale] { scale->OnPointerUp(); });
    }
  }
  EventManager::AddListener(
      "change_currency",
      [self](ArgPtr a) {
        if (self) self->OnChangeCurrency(a);
      },
      gameObject());
}

void PurchaseView::OnChangeCurrency(ArgPtr) {
  if (diamond) diamond->set_text(std::to_string(Currency::GetAmount(CurrencyID::Diamond)));
}

void PurchaseView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  busy_ = false;
  // Fills the balance at once, because the listener runs only when a change is announced.
  OnChangeCurrency(nullptr);
  auto* texts = ArgAs<StringArrayArg>(arg);
  // No argument, or an empty list, means energy.
  if (!texts || texts->value.empty()) {
    ShowEnergy();
    return;
  }
  purchaseType = texts->value[0];
  if (purchaseType != "Booster") return;
  // The id arrives as text in the second entry. A missing or non-numeric one ends the show with a
  // log line.
  std::optional<int> id = texts->value.size() > 1 ? NumParse::TryInt(texts->value[1]) : std::nullopt;
  if (!id) {
    engine::Log::Error("PurchaseView: a booster purchase without a booster id");
    return;
  }
  ShowBooster(*id);
}

void PurchaseView::ShowEnergy() {
  if (title) title->set_text(WordConfig::GetValue("PowerDesc3"));
  SdkHelper::Track("UE", "view_show", "体力不足");
  purchaseType = "HP";
  if (hpPanel) hpPanel->SetActive(true);
  // The free purchase depends on whether the key exists, not on its value, so a stored 0 no longer
  // counts as free.
  bool bought = engine::SecurePrefs::HasKey(kCountKey);
  int n = engine::SecurePrefs::GetInt(kCountKey, 0);
  if (!bought) {
    if (priceText) priceText->set_text("Free");
    if (hpCount) hpCount->set_text("");
  } else if (n < 10) {
    std::vector<std::string> prices = ConstConfig::GetStringArray("107");
    // The count is the index into the price list. After the free purchase it is 1, so the next
    // price is entry 1, the second in the list.
    if (priceText) priceText->set_text(static_cast<size_t>(n) < prices.size() ? prices[static_cast<size_t>(n)] : "");
    if (hpCount) hpCount->set_text("<color=#4b3406>(" + std::to_string(n) + "/10)</color>");
  } else {
    if (hpCount) hpCount->set_text("<color=#d23228>(10/10)</color>");
  }
  if (purchaseImg) purchaseImg->set_color({0.918f, 0.686f, 0.333f, 1});
}

void PurchaseView::ShowBooster(int id) {
  purchaseType = "Booster";
  if (title) title->set_text(WordConfig::GetValue("道具购买弹窗_标题"));
  boosterId = id;
  if (boosterPanel) boosterPanel->SetActive(true);
  // The booster panel needs a taller background. OnHide sets it back to 500, the height energy is
  // shown with.
  if (contentBg) contentBg->set_sizeDelta({contentBg->sizeDelta().x, 600});
  const BoosterConfig* row = BoosterConfig::GetConfig(id);
  if (!row) {
    engine::Log::Error("PurchaseView: no booster row " + std::to_string(id));
    return;
  }
  if (boosterTitle) boosterTitle->set_text(WordConfig::GetValue(row->name));
  // Item rows for boosters sit at 3000 plus the last two digits of the id: 203 % 100 is 3, giving
  // item 3003.
  if (const ItemInfoConfig* item = ItemInfoConfig::GetConfig(3000 + id % 100); item && boosterIcon)
    boosterIcon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(item->Items_IconFileName));
  if (boosterCount) boosterCount->set_text("x" + std::to_string(row->saleNum));
  if (boosterDescription) boosterDescription->set_text(WordConfig::GetValue(row->describe));
  if (priceText) priceText->set_text(std::to_string(row->price));
  if (purchaseImg) purchaseImg->set_color({0.424f, 0.816f, 0.498f, 1});
}

void PurchaseView::OnClickPurchase() {
  if (busy_) return;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::点击音效, 1);
  bool energy = purchaseType == "HP";
  int n = engine::SecurePrefs::GetInt(kCountKey, 0);
  int price = 0;
  // Only energy with no stored count skips the price and stays at 0. Everything else must have a
  // non-negative number in the label, or nothing is bought.
  if (!(energy && !engine::SecurePrefs::HasKey(kCountKey))) {
    std::optional<int> shown = priceText ? NumParse::TryInt(priceText->text()) : std::nullopt;
    if (!shown || *shown < 0) {
      engine::Log::Error("PurchaseView: the price \"" + (priceText ? priceText->text() : std::string()) +
                         "\" is not a number; nothing bought");
      return;
    }
    price = *shown;
  }
  // The limit is tested before the balance, so a player at ten purchases sees the limit message
  // even when short of diamonds.
  if (energy && n >= 10) {
    ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("PowerDesc4")));
    return;
  }
  if (Currency::GetAmount(CurrencyID::Diamond) < price) {
    ViewManager::OpenView(ViewType::CoinBalanceView,
                          std::make_shared<BalanceViewArg>(CurrencyID::Diamond, WordConfig::GetValue("Tips"),
                                                           WordConfig::GetValue("DiamondsInsufficient")));
    return;
  }
  engine::PrefsGroup group;  // the price, the grant and the count are stored together
  // A price of 0 goes through without touching the currency. A failed payment returns before busy_
  // is set, so the player can tap again.
  if (price > 0 && !Currency::SubAmount(CurrencyID::Diamond, price)) return;
  busy_ = true;
  if (energy) {
    ViewManager::OpenView(
        ViewType::GetRewardView,
        std::make_shared<AwardArrayArg>(
            "商城", std::vector<Award>{Award(AwardType::Hp, CurrencyID::Hp, ConstConfig::GetInt("106"), 0)}));
    // Writing the count also creates the key, which ends the free offer: the first purchase stores
    // 1.
    engine::SecurePrefs::SetInt(kCountKey, n + 1);
  } else if (purchaseType == "Booster") {
    if (const BoosterConfig* row = BoosterConfig::GetConfig(boosterId)) {
      PianoGameBoosterManager::Instance().AddAmount(boosterId, row->saleNum);
      // Set before the event goes out, so that a BuyBooster listener reading clickedId finds the
      // booster just bought.
      PianoGameBoosterManager::Instance().clickedId = boosterId;
      EventManager::Dispatch("BuyBooster");
    }
  }
  OnClickHide();
}

void PurchaseView::OnClickHide() {
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
}

void PurchaseView::OnHide() {
  if (contentBg) contentBg->set_sizeDelta({contentBg->sizeDelta().x, 500});
  if (hpPanel) hpPanel->SetActive(false);
  if (boosterPanel) boosterPanel->SetActive(false);
  // purchaseType still holds the mode of this show here, so the event goes out only after a
  // booster popup, whether or not anything was bought.
  if (purchaseType == "Booster") EventManager::Dispatch("PrepareViewShow");
}
