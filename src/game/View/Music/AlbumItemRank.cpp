/*
 * Highlights an album's entry while it is the one selected in MusicListView. Awake finds the parts
 * and listens for "AlbumChange"; SetData assigns the album and its picture, then calls Refresh to
 * apply the highlight without waiting for an event.
 */
#include "View/Music/AlbumItemRank.h"

#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicArt.h"
#include "View/Music/MusicListView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

void AlbumItemRank::Awake() {
  // Each part is searched for only if it is still null, so a reference assigned beforehand is
  // kept.
  if (!coverImage) coverImage = gameObject()->GetComponentInChildren<engine::Image>(true);
  if (!selfRotation) selfRotation = gameObject()->GetComponentInChildren<SelfRotation>(true);
  if (!particle) particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!button) button = gameObject()->GetComponent<UIButton>();
  engine::Ref<AlbumItemRank> self(this);
  EventManager::AddListener(
      "AlbumChange",
      [self](ArgPtr a) {
        if (self) self->Refresh(a);
      },
      gameObject());
}

void AlbumItemRank::SetData(int chapter) {
  AlbumNo = chapter;
  MusicArt::Register();
  // Pictures are numbered from 1: chapter 103 loads the one ending in 3.
  if (coverImage) ImageExtensions::LoadSprite(coverImage, "MusicList/专辑" + std::to_string(chapter - 100));
  Refresh(nullptr);
}

void AlbumItemRank::Refresh(ArgPtr) {
  const bool selected = MusicListView::Instance && AlbumNo == MusicListView::Instance->ChangeAlbumId();
  // Both scales are written out, so an entry that loses the selection returns to normal size.
  transform()->set_localScale(selected ? engine::Vector3{1.1f, 1.1f, 1} : engine::Vector3{1, 1, 1});
  if (selfRotation) selfRotation->SetRotate(selected);
  if (particle) particle->gameObject()->SetActive(selected);
}
