/*
 * Fills a task card from one config row, lights it when the balance covers the cost, and spends
 * that cost after a coin flight. OnInit has to run first because it looks up the child parts;
 * SetData then copies the row, wires the button and calls OnRefresh, which draws from that copy. A
 * click runs begin, the flight, the spending and success, in that order. A part that was not found
 * stays null and its step is skipped.
 */
#include "View/WinCloth/MainTaskItemWin.h"

#include <string>

#include "Base/AssetManager.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Tool/UIButton.h"
#include "View/MainTask/MainTask.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void MainTaskItemWin::OnInit() {
  engine::Transform* t = transform();
  btn_purchase = Part<UIButton>(t, "purchase");
  if (btn_purchase) btn_purchase->interactable = false;
  img_purchase = Part<engine::Image>(t, "purchase");
  txt_cost = Part<engine::Text>(t, "purchase/Text");
  img_icon = Part<engine::Image>(t, "iconBack/icon");
  if (engine::Transform* c = t->Find("purchase/Image")) coinIcon = c->gameObject();
  txt_free = Part<engine::Text>(t, "purchase/showText");
  if (engine::Transform* l = t->Find("obj_light")) obj_light = l->gameObject();
  stars = Part<engine::ParticleSystem>(t, "obj_light/星星");
  txt_name = Part<engine::Text>(t, "name");
}

// An unknown id returns before anything is touched, so the card keeps its previous task. The row
// is copied into config first because OnRefresh and the later payment both read it from there.
void MainTaskItemWin::SetData(int id) {
  const MainTaskConfig* row = MainTaskConfig::GetConfig(id);
  if (!row) return;
  config = *row;
  const bool free = config.cost == 0;
  if (txt_free) {
    txt_free->gameObject()->SetActive(free);
    txt_free->set_text(WordConfig::GetValue("TaskDesc_C103_33"));
  }
  if (txt_cost) txt_cost->gameObject()->SetActive(!free);
  if (coinIcon) coinIcon->SetActive(!free);
  if (btn_purchase) btn_purchase->AddClick([this] { OnClickFinish(); });
  OnRefresh();
  // The old timer is stopped before the balance is checked, so a card reused for a task the player
  // can't afford doesn't go on replaying the stars.
  if (tweenerStar.IsActive()) tweenerStar.Kill(false);
  if (Currency::GetAmount(1003) >= config.cost) {
    if (obj_light) obj_light->SetActive(true);
    auto restart = [this] {
      if (!stars) return;
      stars->Simulate(0, true, true);
      stars->Play();
    };
    // The delayed call does nothing itself and serves as an endless timer. The stars first play
    // after 0.65 s, then again every 2.216 s, so the second burst comes at about 2.87 s.
    tweenerStar = engine::DelayedCall(2.216f, [] {});
    tweenerStar.SetDelay(0.65f).SetLoops(-1).OnStart(restart).OnStepComplete(restart).SetTarget(gameObject());
  } else if (obj_light) {
    obj_light->SetActive(false);
  }
}

void MainTaskItemWin::OnRefresh() {
  if (txt_name) txt_name->set_text(WordConfig::GetValue(config.name));
  if (txt_cost) txt_cost->set_text(std::to_string(config.cost));
  if (!img_icon) return;
  // Without a live MainTask the card falls back to chapter 101, whose art uses plain folder paths;
  // other chapters read theirs from a sprite atlas.
  const int c = MainTask::inst ? MainTask::inst->chapter : 101;
  const std::string ch = std::to_string(c);
  if (!config.icon_path.empty()) {
    ImageExtensions::LoadSprite(img_icon, config.icon_path);
    return;
  }
  switch (config.taskType) {
    case 1: {
      const FurnitureConfig* f = FurnitureConfig::GetConfig(config.target);
      if (!f) return;
      auto paths = NumParse::Split(f->icon_path, ';', false);
      auto icons = NumParse::Split(f->icon, ';', false);
      const std::string base = icons.empty() ? std::string() : icons[0];
      // An empty first path or "--" counts as no path, and the name is built instead: an icon of
      // "sofa" in chapter 101 gives "Furniture101/sofa1".
      if (!paths.empty() && !paths[0].empty() && paths[0] != "--")
        ImageExtensions::LoadSprite(img_icon, paths[0]);
      else if (c == 101)
        ImageExtensions::LoadSprite(img_icon, "Furniture" + ch + "/" + base + "1");
      else
        ImageExtensions::LoadSprite(img_icon, "Chapter" + ch + "/Atlas/Furniture" + ch + ".spriteatlas[" + base + "1]");
      if (auto s = img_icon->sprite()) {
        float w = s->rect().width, h = s->rect().height;
        // Very long pictures are tiled instead of stretched. 300 by 50 is tiled, but 250 by 50 is
        // not, since the long side must exceed five times the short one.
        bool tiled = std::max(w, h) > 5 * std::min(w, h);
        img_icon->set_type(tiled ? engine::Image::Type::Tiled : engine::Image::Type::Simple);
      }
      break;
    }
    case 2: {
      const ClothingConfig* cloth = ClothingConfig::GetConfig(config.target);
      if (!cloth) return;
      if (c == 101)
        ImageExtensions::LoadSprite(img_icon, "Cloth" + ch + "/" + cloth->icon + "1");
      else
        ImageExtensions::LoadSprite(img_icon,
                                    "Chapter" + ch + "/Atlas/Cloth" + ch + ".spriteatlas[" + cloth->icon + "1]");
      break;
    }
    case 3:
      ImageExtensions::LoadSprite(img_icon, "Room/扫把");
      break;
    case 4:
      ImageExtensions::LoadSprite(img_icon, "Main/clean_role");
      break;
    default:
      break;
  }
}

void MainTaskItemWin::OnClickFinish() {
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(static_cast<SoundEffectName>(7), 1);
  if (begin) begin();
  WinClothView* popup = WinClothView::Inst;
  engine::Transform* from = popup ? popup->transform()->Find("task/coin/Image") : nullptr;
  ViewCoinFlyEffect* fly = popup ? popup->viewCoinFlyEffect : nullptr;
  // Spending and success share one callback, so success runs after the coins are deducted, whether
  // or not a flight is shown.
  auto pay = [this] {
    Currency::SubAmount(1003, config.cost);
    if (success) success();
  };
  // With no popup, start point or button there is nothing to fly between, so the payment is made
  // at once and the flow still goes on.
  if (!fly || !from || !btn_purchase) {
    pay();
    return;
  }
  fly->Show(from->position(), btn_purchase->transform(), 5, nullptr, nullptr, pay);
}

// The star timer loops without end, so it is killed here. Enabling the card again doesn't restart
// it; SetData does.
void MainTaskItemWin::OnDisable() {
  if (tweenerStar.IsActive()) tweenerStar.Kill(false);
}
