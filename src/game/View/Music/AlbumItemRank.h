#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine
class SelfRotation;
class UIButton;

// The album tab of the album leaderboard view: the album's record, turning and sparkling (and a
// little larger) while it is the song list's selected album.
class AlbumItemRank : public engine::Component {
 public:
  int AlbumNo = 0;
  engine::Image* coverImage = nullptr;
  SelfRotation* selfRotation = nullptr;
  engine::ParticleSystem* particle = nullptr;
  UIButton* button = nullptr;

  // Shows the sprite "MusicList/专辑{album - 100}" and refreshes.
  void SetData(int chapter);
  void Refresh(ArgPtr arg);

 protected:
  void Awake() override;
};
