#pragma once
#include <memory>
#include <vector>

#include "Event/IArg.h"
#include "InfoStructures/MusicInfo.h"
#include "UIList/UIComponent.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture;
class Transform;
}  // namespace engine
class AudioVisualization2D;
class LightFlow;

// One song of the song list: cover, title, singer, difficulty and stars; a preview of its audio; the
// cash and ad unlocks of a locked song; and the start of the song.
class MusicItem : public UIComponent {
 public:
  MusicInfo _info;
  int index = -1;
  engine::Image* BotBg = nullptr;
  engine::RawImage* albumIcon = nullptr;
  engine::Text* musicName = nullptr;
  engine::Text* singerName = nullptr;
  engine::CanvasGroup* beforeunlock = nullptr;
  engine::CanvasGroup* afterunlock = nullptr;
  engine::Text* beforeDifficulty = nullptr;
  engine::Text* afterDifficulty = nullptr;
  engine::Image* unlockMask = nullptr;
  std::vector<engine::Image*> stars;
  engine::GameObject* btnplay = nullptr;
  engine::GameObject* playingObj = nullptr;
  engine::GameObject* playingText = nullptr;
  AudioVisualization2D* audioVisualization2D = nullptr;
  std::vector<LightFlow*> lightFlows;
  std::vector<engine::Color> bgColors = {
      {0.612f, 0.839f, 0.549f, 1}, {0.796f, 0.682f, 0.933f, 1}, {0.98f, 0.608f, 0.482f, 1}};
  engine::GameObject* cashBtn = nullptr;
  engine::GameObject* adBtn = nullptr;
  engine::Text* adText = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Tween tw;

  static constexpr float kNameWidth = 350;

  void OnInit() override;
  void SetData(int idx) override;
  void OnRefresh();
  void StatusCheck(const MusicInfo& info);
  void UpdatePlayStatus(ArgPtr arg);
  void EnterAnim(ArgPtr arg);
  // The preview: plays the song's audio as looping music (loading it first when needed).
  void ClickPlay();
  void SetClip(engine::AudioClipPtr clip);
  // Shows the cover when the item still shows the song the texture is named after.
  void SetCover(std::shared_ptr<engine::Texture> texture);
  // Unlocks a locked song by a rewarded ad or for the constant "114" in cash (taken once, when the
  // coins land and the balance still covers it), then starts it.
  void UnlockMusic(bool unlockByAd, engine::Transform* btn);
  void MusicPlayClick();
  void ChangeLanguage(ArgPtr arg);
  engine::RectTransform* Rect_Transform();

  // Starts a level from the song list: the play view under the prepare overlay, the home views and
  // the list hidden.
  static void StartLevel(int levelId);
  static engine::Color DifficultyColor(const std::string& key);

 private:
  const MusicModeInfo* ShownMode() const;
  void Press(float scale);
  engine::RectTransform* rect_ = nullptr;
  bool unlocking_ = false;
};
