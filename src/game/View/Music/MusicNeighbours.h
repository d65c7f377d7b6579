#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

// The calls the song lists make into the home screen (its navigation bar's disc preview and its cash
// counter's coin flight). Each call names the operation it stands for.
class MusicNeighbours {
 public:
  // NavigationView.Inst.musicPlay: the bar's disc preview of the newest song is playing.
  static bool DiscPreviewPlaying();
  // NavigationView.OnPlayMusic(true): stops the disc preview.
  static void StopDiscPreview();
  // Five cash coins fly from the home screen's cash icon to `target` with the home view's
  // "FlyEffectGroup/cashFlyEffect"; `landed` runs once the last has landed. The home view installs
  // the flight (SetCashFlight); without one, `landed` runs at once.
  static void FlyCash(engine::Transform* target, std::function<void()> landed);
  using CashFlight = std::function<void(engine::Transform* target, std::function<void()> landed)>;
  static void SetCashFlight(CashFlight flight);
};
