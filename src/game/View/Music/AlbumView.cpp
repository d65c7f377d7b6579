/*
 * Turns drags and arrow clicks on the album strip into calls on MusicListView, which holds the
 * current album id; no id is kept here. A "SetAlbum" event leads to StartArrow, which clears the
 * old pulse through StopArrow and builds a new one, while starting a drag hides the arrows until
 * StartArrow runs again. When MusicListView::Instance is null, drags and clicks change no album
 * and no arrow is shown.
 */
#include "View/Music/AlbumView.h"

#include "Config/PianoAlbumConfig.h"
#include "Event/EventManager.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicListView.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace {

engine::Image* ImageAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void SetAlpha(engine::Image* image, float a) {
  engine::Color c = image->color();
  c.a = a;
  image->set_color(c);
}

}  // namespace

void AlbumView::Awake() {
  if (engine::Transform* content = transform()->Find("Viewport/Content"))
    albumListrt = content->gameObject()->rectTransform();
  left = ImageAt(transform(), "Viewport/leftArrow");
  right = ImageAt(transform(), "Viewport/rightArrow");
  engine::Ref<AlbumView> self(this);
  EventManager::AddListener(
      "SetAlbum",
      [self](ArgPtr a) {
        if (self) self->StartArrow(a);
      },
      gameObject());
}

void AlbumView::OnBeginDrag(engine::PointerEventData&) {
  if (albumListrt) pos = albumListrt->anchoredPosition().x;
  StopArrow();
}

void AlbumView::OnEndDrag(engine::PointerEventData&) {
  // The flag is true when the content ended at a larger x than it began: 40 after a start at 0
  // passes true, no movement passes false.
  if (MusicListView::Instance && albumListrt)
    MusicListView::Instance->AlbumPointerUp(albumListrt, albumListrt->anchoredPosition().x > pos);
}

void AlbumView::StopArrow() {
  // The first call, from a drag or from StartArrow, wires the clicks; init keeps later calls from
  // adding the handlers again.
  if (!init) {
    init = true;
    engine::Ref<AlbumView> self(this);
    for (auto [image, add] : {std::pair{left, false}, std::pair{right, true}})
      if (auto* button = image ? image->gameObject()->GetComponent<UIButton>() : nullptr)
        button->AddClick([self, add = add] {
          if (self) self->SetAlbum(add);
        });
  }
  if (sq.IsActive()) sq.Kill();
  for (engine::Image* image : {left, right})
    if (image) image->gameObject()->SetActive(false);
}

void AlbumView::StartArrow(ArgPtr) {
  StopArrow();
  MusicListView* view = MusicListView::Instance;
  if (!view) return;
  const bool showLeft = left && PianoAlbumConfig::GetConfig(view->ChangeAlbumId() - 1);
  const bool showRight = right && PianoAlbumConfig::GetConfig(view->ChangeAlbumId() + 1);
  if (!showLeft && !showRight) return;
  sq = engine::NewSequence();
  if (showLeft) {
    left->gameObject()->SetActive(true);
    SetAlpha(left, 0.3f);
    sq.Append(engine::TweenFade(left, 1.f, 1.3f));
    sq.Append(engine::TweenFade(left, 0.3f, 1.3f));
  }
  if (showRight) {
    right->gameObject()->SetActive(true);
    SetAlpha(right, 0.3f);
    // These fades are inserted at fixed times, 0 and 1.3 s, so they run beside the left arrow's
    // appended ones; a loop lasts 2.6 s with one arrow or both.
    sq.Insert(0, engine::TweenFade(right, 1.f, 1.3f));
    sq.Insert(1.3f, engine::TweenFade(right, 0.3f, 1.3f));
  }
  sq.SetLoops(-1);
  sq.SetTarget(gameObject());
}

void AlbumView::SetAlbum(bool add) {
  MusicListView* view = MusicListView::Instance;
  if (!view) return;
  view->SetChangeAlbumId(view->ChangeAlbumId() + (add ? 1 : -1));
  view->OnRefresh();
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(true));
}
