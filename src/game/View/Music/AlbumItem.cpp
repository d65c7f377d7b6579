/*
 * Shows one album in a selectable list and passes a tap on to the song list. SetData gives the
 * item its album and starts loading the cover, while Refresh redraws the texts, lock and rotation
 * from the config and the current selection. Tapping changes the selection in MusicListView and
 * sends "AlbumChange", which brings each listening item back through Refresh, so the old selection
 * stops turning as the new one starts.
 */
#include "View/Music/AlbumItem.h"

#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Returns null for a null root, a missing path or a missing component; the users of these fields
// check for it.
template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void AlbumItem::OnInit() {
  engine::Transform* root = transform();
  albumName = Part<engine::Text>(root, "AlbumName");
  songsCleared = Part<engine::Text>(root, "ClearedSong");
  coverImage = Part<engine::RawImage>(root, "Disc/Label/Cover");
  lilcoverImage = Part<engine::RawImage>(root, "lilCover");
  lockImg = root->Find("lock") ? root->Find("lock")->gameObject() : nullptr;
  selfRotation = Part<SelfRotation>(root, "Disc");
  engine::Ref<AlbumItem> self(this);
  if (auto* button = gameObject()->GetComponent<UIButton>())
    button->AddClick([self] {
      if (self) self->SetAlbumNo();
    });
  EventManager::AddListener(
      "AlbumChange",
      [self](ArgPtr a) {
        if (self) self->Refresh(a);
      },
      gameObject());
}

void AlbumItem::SetData(int index) {
  AlbumNo = 101 + index;
  MusicManager& catalogue = MusicManager::Instance();
  // The cover comes from the album's first level: index 2 gives album 103 and level id 3 * 100 + 1
  // = 301.
  const std::string song = catalogue.LevelIdToMusicInfo((AlbumNo % 100) * 100 + 1).musicId;
  engine::Ref<AlbumItem> self(this);
  const int album = AlbumNo;
  if (auto cover = catalogue.GetCoverInfo(song))
    catalogue.CoverLoader.LoadTextureAsync(cover, [self, album](std::shared_ptr<engine::Texture> t) {
      // Loading finishes later, when the item may be gone or bound to another album. Comparing the
      // number captured at the start keeps a late cover off the wrong album.
      if (self && self->AlbumNo == album) self->SetCover(t);
    });
  Refresh(nullptr);
}

void AlbumItem::SetCover(const std::shared_ptr<engine::Texture>& texture) {
  if (coverImage) coverImage->set_texture(texture);
  if (lilcoverImage) lilcoverImage->set_texture(texture);
}

void AlbumItem::Refresh(ArgPtr) {
  // An AlbumNo of 0 means no data yet, so an event arriving before SetData changes nothing.
  const PianoAlbumConfig* album = AlbumNo ? PianoAlbumConfig::GetConfig(AlbumNo) : nullptr;
  if (!album) return;
  const bool unlocked = album->Unlock();
  if (albumName) albumName->set_text(WordConfig::GetValue(album->album_name));
  if (lockImg) lockImg->SetActive(!unlocked);
  const bool selected = MusicListView::Instance && MusicListView::Instance->ChangeAlbumId() == AlbumNo;
  if (selfRotation) selfRotation->SetRotate(selected);
  if (songsCleared) {
    if (unlocked)
      songsCleared->set_text(WordConfig::GetValue("专辑_已完成歌曲描述") + ": " +
                             std::to_string(album->finishLevelCount()) + "/" +
                             std::to_string(album->albumlevel_maxnum));
    else
      songsCleared->set_text(WordConfig::GetValue("专辑_解锁描述" + std::to_string(AlbumNo - 100)));
  }
}

void AlbumItem::SetAlbumNo() {
  MusicListView* view = MusicListView::Instance;
  if (!view || !AlbumNo) return;
  // The id is set before the refresh and the event, because listeners ask the view for the
  // selected album instead of reading it from the argument.
  view->SetChangeAlbumId(AlbumNo);
  view->OnRefresh();
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(true));
}
