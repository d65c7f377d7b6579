/*
 * Fills the monthly card's cell from ShopManager's shared state and handles its purchase. Init
 * copies the config first, because the price and the name of the payment event both come from it.
 * A click only starts the payment; the days are added when that event reaches OnPayFinish, which
 * stores them, redraws the button state and opens the reward view. The gift of a first card waits
 * in a per-frame update until the main view is in front.
 */
#include "View/Shop/MonthlyPack.h"

#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/UpdateEvent.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopManager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
const engine::Color kGreen{121 / 255.f, 233 / 255.f, 91 / 255.f, 1};
}

void MonthlyPack::Init() {
  ShopManager* shop = ShopManager::inst;
  if (!shop) return;
  config = shop->MonthlyConfig;
  if (shop->InitSuccess) {
    if (daysText) daysText->set_text(std::to_string(shop->MonthlyDays));
    if (priceText) priceText->set_text(shop->GetPriceByConfigID(config.id));
  }
  std::string diamonds = "0", second;
  bool haveSecond = false;
  for (const Award& a : shop->monthlyDailyAward) {
    // The first 1001 entry gives the diamonds and the first other currency gives the second text:
    // 1001 x100, 1001 x50 and 1002 x5 show "x100" and "x5". Without another currency the second
    // text is a bare "x".
    if (a.type != 101) continue;
    if (a.id == 1001 && diamonds == "0") diamonds = std::to_string(a.count);
    if (a.id != 1001 && !haveSecond) {
      second = std::to_string(a.count);
      haveSecond = true;
    }
  }
  if (dailyDiamondText) dailyDiamondText->set_text("x" + diamonds);
  if (dailySecondText) dailySecondText->set_text("x" + second);
  if (btn_buy) btn_buy->AddClick([this] { OnClickBuy(); });
  // Init may run again on the same cell; the flag keeps one payment from reaching OnPayFinish
  // twice and adding 60 days.
  if (!listening_) {
    listening_ = true;
    EventManager::AddListener(
        "pay_success" + config.product_id, [this](ArgPtr a) { OnPayFinish(a); }, gameObject());
    EventManager::AddListener(
        EventName::ChangeLanguage, [this](ArgPtr) { WriteBuyDiamonds(); }, gameObject());
  }
  ShowBuyState();
  if (totalValueText) totalValueText->set_text(std::to_string(shop->monthlyAllValue.count));
  WriteBuyDiamonds();
}

void MonthlyPack::WriteBuyDiamonds() {
  if (!buyDiamondText || !ShopManager::inst) return;
  int count = 0;
  for (const Award& a : ShopManager::inst->monthlyBuyAward)
    if (a.id == 1001) {
      count = a.count;
      break;
    }
  buyDiamondText->set_text(std::to_string(count) + " " + WordConfig::GetValue("PurchaseRewards_desc1"));
}

void MonthlyPack::ShowBuyState() {
  int days = ShopManager::inst ? ShopManager::inst->MonthlyDays : 0;
  if (obj_maskParent) obj_maskParent->SetActive(true);
  // StackCount gives 1 even for 0 days, so the test of days further down decides whether the stack
  // text shows: 30 days read "(1/2)", 45 read "(2/2)" with the button disabled.
  int stack = StackCount(days);
  engine::Image* img = btn_buy ? btn_buy->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (stack == 2) {
    if (img) img->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Shop/按钮(置灰)"));
    if (btn_buy) btn_buy->interactable = false;
    if (obj_maskParent) obj_maskParent->SetActive(false);
  } else {
    if (img) img->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Shop/按钮1"));
    if (btn_buy) btn_buy->interactable = true;
  }
  if (days != 0) {
    if (daysText) daysText->set_color(kGreen);
    if (stackText) {
      stackText->gameObject()->SetActive(true);
      stackText->set_text("(" + std::to_string(stack) + "/2)");
    }
  } else {
    if (daysText) {
      daysText->set_color(engine::Color::white());
      // With no card running, the cell shows the 30 days a purchase gives, in white, instead of 0.
      daysText->set_text("30");
    }
    if (img) img->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Shop/按钮1"));
    if (stackText) stackText->gameObject()->SetActive(false);
  }
}

void MonthlyPack::OnClickBuy() { Kovrin::KovrinSdk::Instance()->Pay(3, config.product_id, "", ""); }

void MonthlyPack::OnPayFinish(ArgPtr) {
  ShopManager* shop = ShopManager::inst;
  if (!shop) return;
  // The shared count is raised before ShowBuyState runs, since that method reads it back from the
  // manager.
  shop->MonthlyDays += 30;
  int days = shop->MonthlyDays;
  if (daysText) {
    daysText->set_text(std::to_string(days));
    engine::Ref<engine::GameObject> text(daysText->gameObject());
    engine::Text* t = daysText;
    // The text shrinks to zero width, turns green while it cannot be seen, then widens again. The
    // Ref is tested before the raw pointer is used, as the text may be gone by then.
    engine::TweenScaleX(t->transform(), 0.f, 0.25f).OnComplete([text, t, days] {
      if (!text) return;
      t->set_text(std::to_string(days));
      t->set_color(kGreen);
      engine::TweenScaleX(t->transform(), 1.f, 0.25f);
    });
  }
  engine::SecurePrefs::SetInt("Monthly_Subscription_Day", days);
  ShowBuyState();
  if (StackCount(days) == 1) {  // the first card: no days were left before
    shop->MonthlyIssue = [] {
      if (ShopManager::inst) ShopManager::inst->IssueFirstMonthlyGift();
    };
    // The update has to end itself, but its handle exists only after AddUpdateEvent returns, so
    // the callback reads it from this shared slot. The handle is weak, so the callback does not
    // keep its own event alive.
    auto self = std::make_shared<std::weak_ptr<UpdateEvent>>();
    *self = CoroutineManager::AddUpdateEvent(
        [self] {
          if (!ShopManager::inst || !ViewManager::IsMainViewFront()) return;
          // The gift is taken out and the slot cleared before the call, so it is issued only once;
          // a moved-from function is not guaranteed to be empty.
          if (auto issue = std::move(ShopManager::inst->MonthlyIssue)) {
            ShopManager::inst->MonthlyIssue = nullptr;
            issue();
          }
          if (auto e = self->lock()) e->set_end(true);
        },
        nullptr, -1);
  }
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("商城", shop->monthlyBuyAward));
}
