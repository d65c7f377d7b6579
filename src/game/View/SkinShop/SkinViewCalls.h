#pragma once
#include "AdditionalFunctions/LiveView.h"

// What a skin switch asks of the views it concerns, while they exist: each view implements its
// interface beside UIView and registers itself when it is created (LiveView<I>::Set(this)).

// The skin shop ("Prefab/View/SkinShop/SkinShopView"): the skin the player has chosen in it.
class ISkinShopView {
 public:
  virtual ~ISkinShopView() = default;
  virtual int ChosenSkinId() const = 0;
};

// The play view ("Prefab/PianoGameView") with its play state.
class ISkinnedPlayView {
 public:
  virtual ~ISkinnedPlayView() = default;
  // Destroys the judgement line's first effect object and the background and night effects, and
  // forgets them.
  virtual void RemoveSkinEffects() = 0;
  // PianoGameManager.SetGameSkin, then PianoGameView.InitPrefab: the selected skin's background,
  // effects and tile pools.
  virtual void ApplySelectedSkin() = 0;
};

inline ISkinShopView* LiveSkinShopView() { return LiveView<ISkinShopView>::Get(); }
inline ISkinnedPlayView* LiveSkinnedPlayView() { return LiveView<ISkinnedPlayView>::Get(); }
