#pragma once
#include <memory>

#include "Event/IArg.h"
#include "UIList/UIComponent.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class Texture;
}  // namespace engine
class SelfRotation;

// One album tab of the song list's strip: the album's name, its cleared songs (or how to unlock it),
// the cover of its first song on a record that turns while the album is selected, and a lock.
class AlbumItem : public UIComponent {
 public:
  int AlbumNo = 0;  // 0 before data
  engine::Text* albumName = nullptr;
  engine::Text* songsCleared = nullptr;
  engine::RawImage* coverImage = nullptr;
  engine::RawImage* lilcoverImage = nullptr;
  engine::GameObject* lockImg = nullptr;
  SelfRotation* selfRotation = nullptr;

  void OnInit() override;
  // Album id = 101 + index.
  void SetData(int index) override;
  void Refresh(ArgPtr arg);
  // Selects this album (the tab's button).
  void SetAlbumNo();

 private:
  void SetCover(const std::shared_ptr<engine::Texture>& texture);
};
