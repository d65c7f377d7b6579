/*
 * Sets up the chests and progress bar of an album and connects them to the "AlbumChange" event.
 * Init gathers the chests and the preview popup's parts, numbers and places the chests, then
 * registers the listeners that reload them. The album id is not stored here but read from the
 * owning MusicListView, so it must be updated there before the event is sent.
 */
#include "View/Music/AlbumAwardPanel.h"

#include "Config/PianoAlbumConfig.h"
#include "Event/EventManager.h"
#include "Tool/TipClose.h"
#include "View/Music/AlbumAwardItem.h"
#include "View/Music/MusicListView.h"
#include "View/Reward/AwardItem.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

void AlbumAwardPanel::Init() {
  MusicListView* owner = gameObject()->GetComponentInParent<MusicListView>();
  view = owner;
  cg = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!cg) cg = gameObject()->AddComponent<engine::CanvasGroup>();
  albumAwardItems.clear();
  // Children without a chest component, such as other decoration, are skipped, so they do not
  // affect the numbering.
  for (int i = 0; i < transform()->childCount(); ++i)
    if (auto* chest = transform()->GetChild(i)->gameObject()->GetComponent<AlbumAwardItem>())
      albumAwardItems.push_back(chest);
  TipClose* popup = nullptr;
  if (engine::Transform* t = owner ? owner->transform()->Find("AwardPanel") : nullptr) {
    popup = t->gameObject()->GetComponent<TipClose>();
    if (t->childCount() > 0) albumAwardItemsRt = t->GetChild(0)->gameObject()->rectTransform();
    awardShowItems = t->gameObject()->GetComponentsInChildren<AwardItem>(true);
  }
  width = gameObject()->rectTransform()->rect().width;

  engine::Ref<AlbumAwardPanel> self(this);
  for (size_t k = 0; k < albumAwardItems.size(); ++k) {
    AlbumAwardItem* chest = albumAwardItems[k];
    engine::RectTransform* rt = chest->gameObject()->rectTransform();
    // On a panel 600 wide the chests land at 200, 400 and 600, matching the thirds used by
    // AlbumAwardItem::Threshold.
    rt->set_anchoredPosition({width / 3 * static_cast<float>(k + 1), rt->anchoredPosition().y});
    // Numbers start at 1, since they choose the reward column and form part of the saved claim
    // key.
    chest->Init(popup, static_cast<int>(k) + 1);
    engine::Ref<AlbumAwardItem> ref(chest);
    EventManager::AddListener(
        "AlbumChange",
        [ref](ArgPtr a) {
          if (ref) ref->SetInfo(a);
        },
        chest->gameObject());
  }
  if (engine::Transform* bar = transform()->Find("progress")) progress = bar->gameObject()->rectTransform();
  EventManager::AddListener(
      "AlbumChange",
      [self](ArgPtr a) {
        if (self) self->UpdateProgress(a);
      },
      gameObject());
}

int AlbumAwardPanel::AlbumId() const { return view ? view->ChangeAlbumId() : 0; }

void AlbumAwardPanel::UpdateProgress(ArgPtr) {
  if (!progress) return;
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(AlbumId());
  float share = 0;
  // A missing album or a level count of zero leaves the bar empty and avoids dividing by zero.
  // With 4 of 10 levels cleared and a width of 600, the fill is 240 wide.
  if (album && album->albumlevel_maxnum > 0)
    share = static_cast<float>(album->finishLevelCount()) / static_cast<float>(album->albumlevel_maxnum);
  progress->set_sizeDelta({width * share, progress->sizeDelta().y});
}
