/*
 * Shows an award in one of two frames and can grant it at the same time. Each entry point first
 * runs Init, which finds the parts once, and then compares award.type with Avatar: lower types use
 * the item frame, Avatar its own frame, and higher types have no frame. Grants go through
 * ItemManager from SetItem alone. Instances can come from a pool, so the setters must overwrite
 * whatever an earlier award left behind.
 */
#include "View/Reward/AwardItem.h"

#include <algorithm>

#include "Base/CoroutineManager.h"
#include "Config/ItemInfoConfig.h"
#include "Config/NumParse.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/AwardType.h"
#include "Main/GameArt.h"
#include "Main/ItemManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

engine::GameObject* Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return c ? c->gameObject() : nullptr;
}

std::string X(int n) { return "x" + std::to_string(n); }

}  // namespace

void AwardItem::Init() {
  // Both Awake and the setters call this, so a setter also works on an object that has not woken
  // yet.
  if (init) return;
  normalItem = Child(transform(), "normalItem");
  avatarItem = Child(transform(), "AvatarItem");
  normalMask = Child(transform(), "normalItem/Mask");
  adSign = Child(transform(), "normalItem/adSign");
  if (auto* go = Child(transform(), "normalItem/AwardImage")) image = go->GetComponent<engine::Image>();
  if (auto* go = Child(transform(), "AvatarItem/AvatarImg")) avatarImg = go->GetComponent<engine::Image>();
  text = gameObject()->GetComponentInChildren<engine::Text>(true);
  init = true;
}

// Keeps the two frames exclusive: true shows the item frame, false the avatar frame.
void AwardItem::ShowFrame(bool item) {
  if (normalItem) normalItem->SetActive(item);
  if (avatarItem) avatarItem->SetActive(!item);
}

void AwardItem::SetIcon(int id) {
  if (!image) return;
  const ItemInfoConfig* row = ItemInfoConfig::GetConfig(id);
  // With no config row or a blank icon name the sprite is cleared, so a reused item does not keep
  // its former icon.
  if (row && !NumParse::IsBlank(row->Items_IconFileName))
    image->set_sprite(ItemManager::GetItemIcon(id));
  else
    image->set_sprite(nullptr);
}

void AwardItem::SetItem(const Award& award, const std::string& sceneName, ViewCoinFlyEffect* coinFlyEffect,
                        const std::vector<CoinFlyEffectInfo>* infos, bool ifAddNow) {
  Init();
  if (adSign) adSign->SetActive(false);
  if (text) text->gameObject()->SetActive(true);
  // Tested before the type, so a nonzero coin takes this branch for any award type.
  if (award.coin != 0) {
    ShowFrame(true);
    SetIcon(award.id);
    if (text) text->set_text(X(award.count));
    if (coinFlyEffect && infos && !infos->empty()) {
      // Granted before the delay starts; the animation only moves the label, so cutting it short
      // loses nothing.
      if (ifAddNow) ItemManager::AddItemStatus(award.type, award.id, award.count + award.coin, sceneName);
      engine::Ref<engine::Text> label(text);
      engine::Ref<ViewCoinFlyEffect> effect(coinFlyEffect);
      engine::Ref<engine::Image> icon(image);
      // Copied because infos belongs to the caller and may be gone when the delayed call runs. The
      // Refs above cover the same gap for the widgets.
      std::vector<CoinFlyEffectInfo> coins = *infos;
      int count = award.count, coin = award.coin;
      // At most five label steps, by integer division: coin 23 gives 23 / 5 = 4, coin 3 gives 3 /
      // 3 = 1. The max keeps the divisor at 1 for a negative coin.
      int step = coin / std::max(1, std::min(coin, 5));
      CoroutineManager::DelayInvoke(
          [=] {
            if (!effect || !icon) return;
            effect->ShowStepTwo(
                coins, icon->transform(), nullptr,
                [=](int i) {
                  if (label) label->set_text(X(count + i * step));
                },
                [=] {
                  // Writes the exact total, which the rounded steps can miss: with count 10 and
                  // coin 23, five steps of 4 reach 30, not 33.
                  if (label) label->set_text(X(count + coin));
                },
                0, false);
          },
          0.5f);
    }
    return;
  }
  if (award.type == static_cast<int>(AwardType::Avatar)) {
    ShowFrame(false);
    if (avatarImg) avatarImg->set_sprite(GameArt::AtlasSprite("Avatars/" + std::to_string(award.id)));
    // An avatar is granted by its id, with an amount of 0 instead of award.count.
    if (ifAddNow) ItemManager::AddItemStatus(award.type, award.id, 0, sceneName);
    return;
  }
  // Types above Avatar hide both frames and return before any grant, even with ifAddNow.
  if (award.type > static_cast<int>(AwardType::Avatar)) {
    if (normalItem) normalItem->SetActive(false);
    if (avatarItem) avatarItem->SetActive(false);
    return;
  }
  ShowFrame(true);
  SetIcon(award.id);
  if (ifAddNow) {
    // A skin, like an avatar, is granted with amount 0, though its count is still shown below.
    if (award.type == static_cast<int>(AwardType::Skin))
      ItemManager::AddItemStatus(award.type, award.id, 0, sceneName);
    else
      ItemManager::AddItemStatus(award.type, award.id, award.count, sceneName);
  }
  if (text) text->set_text(X(award.count));
}

void AwardItem::SetShowItem(const Award& award) {
  Init();
  if (adSign) adSign->SetActive(false);
  if (award.type == static_cast<int>(AwardType::Avatar)) {
    ShowFrame(false);
    if (avatarImg) avatarImg->set_sprite(GameArt::AtlasSprite("Avatars/" + std::to_string(award.id)));
    return;
  }
  // Unlike SetItem, this leaves the frames as they were for types above Avatar.
  if (award.type > static_cast<int>(AwardType::Avatar)) return;
  ShowFrame(true);
  SetIcon(award.id);
  // ShowX counts in this overload alone: a count of 5 reads "x5" or plain "5".
  if (text) text->set_text(ShowX ? X(award.count) : std::to_string(award.count));
}

void AwardItem::SetShowItem(const Award& award, bool received) {
  Init();
  if (adSign) adSign->SetActive(false);
  // Brightness for the avatar picture or the count label. The 1 matters too, as it undoes the grey
  // of an earlier received award.
  float f = received ? 0.4f : 1.f;
  if (award.type == static_cast<int>(AwardType::Avatar)) {
    ShowFrame(false);
    if (avatarImg) {
      avatarImg->set_sprite(GameArt::AtlasSprite("Avatars/" + std::to_string(award.id)));
      avatarImg->set_color({f, f, f, 1});
    }
  } else if (award.type <= static_cast<int>(AwardType::Avatar)) {
    ShowFrame(true);
    SetIcon(award.id);
    if (text) {
      text->set_text(X(award.count));
      text->set_color({f, f, f, 1});
    }
  }
  // The mask sits under normalItem, so it is visible only while the item frame is.
  if (normalMask) normalMask->SetActive(received);
}
