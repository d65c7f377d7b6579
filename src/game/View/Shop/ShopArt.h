#pragma once

// The placeholder art of the shop, mail, sign-in and skin shop screens, drawn in code on first
// request: the shop's buttons ("Shop/按钮1", greyed "Shop/按钮(置灰)"), the icons the shop table names
// ("Shop/monthly_card", "Shop/pack_starter", ...), cell backgrounds, badges and masks, the mail
// states ("Mail/未领取", "Mail/已领取"), the sign-in day cards and the skins' tile pictures
// ("Skin/{id}短块").
namespace ShopArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace ShopArt
