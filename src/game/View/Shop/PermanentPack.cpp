/*
 * Shows one permanent pack and sells it. Init keeps the config row, hooks up the button and the
 * product's payment event, and fills in the icon, counts and price. The click only starts the
 * payment; PaySuccess opens the reward view when the event comes, reading the awards again from
 * the same text that Init displayed.
 */
#include "View/Shop/PermanentPack.h"

#include "Base/AssetManager.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopAwardText.h"
#include "View/Shop/ShopManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void PermanentPack::Init(const std::string&, const PayConfig& c) {
  config = c;
  if (auto* button = gameObject()->GetComponent<UIButton>()) button->AddClick([this] { OnClickPay(); });
  EventManager::AddListener(
      "pay_success" + c.product_id, [this](ArgPtr a) { PaySuccess(a); }, gameObject());
  if (img_icon) img_icon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(c.icon_path));
  for (const Award& a : ShopAwardText::ReadPack(c.award, "row " + std::to_string(c.id)).awards) {
    // Any id other than 1001 goes to the second text; if two awards share a text, the later count
    // stays.
    engine::Text* target = a.id == 1001 ? diamondText : secondText;
    if (target) target->set_text(std::to_string(a.count));
  }
  if (priceText && ShopManager::inst) priceText->set_text(ShopManager::inst->GetPriceByConfigID(c.id));
}

void PermanentPack::OnClickPay() { Kovrin::KovrinSdk::Instance()->Pay(2, config.product_id, "", ""); }

void PermanentPack::PaySuccess(ArgPtr) {
  std::vector<Award> list = ShopAwardText::ReadPack(config.award, "row " + std::to_string(config.id)).awards;
  // A wrong number of awards is logged, yet a list of one or three is still shown; only an empty
  // one opens no view.
  if (list.size() != 2) {
    engine::Log::Error("shop: the permanent pack " + std::to_string(config.id) + " needs two awards: " + config.award);
    if (list.empty()) return;
  }
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("商城", list));
}
