/*
 * Switches between the shop, album and room pages, slides the tabs to match, and plays or starts
 * the newest song from the panel above the bar. OnInit looks up the template's nodes by path and
 * binds the callbacks; OnShow fills the song panel and picks the first page. A press or release
 * only moves the tabs, while a click closes the old page, stores the new one in
 * navigationSelection and opens its views. That field is shared by the page switch, the back
 * action and the disc player, and RunClose reads it to find the page to close, so it may change
 * only after RunClose.
 */
#include "View/Main/NavigationView.h"

#include <cctype>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "View/Feature/FeatureManager.h"
#include "View/Main/RoomCalls.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Set at the end of OnInit and cleared in OnDestroy, so it can be null and callers have to test
// it.
NavigationView* NavigationView::Inst = nullptr;

namespace {

// Finds a component by node path. A path that is not in the template gives null instead of an
// error, which is why the code below tests nearly every widget before use.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::RectTransform* Rect(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->rectTransform() : nullptr;
}

void TrackButton(const char* value) { SdkHelper::Track("UE", "button", value); }

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so a Chinese name
// can be cut after any of its characters. The unsigned parameter also keeps std::isalnum within
// its valid range.
bool IsAlnum(unsigned char c) { return c >= 0x80 || std::isalnum(c); }

// Byte offsets of the characters of a UTF-8 text.
std::vector<size_t> CharStarts(const std::string& s) {
  // Continuation bytes have the form 10xxxxxx and are skipped. "a月b" is the bytes 61 E6 9C 88 62,
  // so the result is 0, 1, 4.
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
  return at;
}

}  // namespace

void NavigationView::OnDestroy() {
  // If a newer view has already registered itself, its pointer is left alone.
  if (Inst == this) Inst = nullptr;
}

void NavigationView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  all_width =
      AppManager::inst && AppManager::inst->mainCanvas ? std::abs(AppManager::inst->mainCanvas->sizeDelta().x) : 720.f;
  // A canvas of zero width would collapse all the tabs, so it falls back to 720 as well.
  if (all_width <= 0) all_width = 720;
  // On a canvas 720 wide this gives 432 for the selected tab, 288 for the other and about 3 for
  // the line between them.
  selection_width = 0.6f * all_width;
  no_selection_width = 0.4f * all_width;
  line_width = all_width * 0.004167f;

  // Left to right order of the tabs. The same index is used for selectionBgImgs and
  // selectionIconImgs, and IconAndTextAnim takes 0 as the shop and 1 as the album, so a change of
  // order has to be made in all of them.
  selections = {NavigationSelection::Shop, NavigationSelection::Album};
  selectionBtns[NavigationSelection::Shop] = At<UIButton>(root, "rect_shop/btn_shop");
  selectionBtns[NavigationSelection::Album] = At<UIButton>(root, "rect_album/btn_album");
  selectionBgImgs = {At<engine::Image>(root, "rect_shop/btn_shop/bg"),
                     At<engine::Image>(root, "rect_album/btn_album/bg")};
  shopIcon = At<engine::Image>(root, "rect_shop/btn_shop/icon");
  img_room_icon = At<engine::Image>(root, "rect_album/btn_album/img_room_icon");
  selectionIconImgs = {shopIcon, img_room_icon};
  shopLabel = At<engine::Text>(root, "rect_shop/btn_shop/Text");
  albumLabel = At<engine::Text>(root, "rect_album/btn_album/Text");
  shopLock = At<engine::Image>(root, "rect_shop/btn_shop/lock");
  albumLock = At<engine::Image>(root, "rect_album/btn_album/lock");
  albumExtra = At<engine::Image>(root, "rect_album/btn_album/extra");
  img_cloud = At<engine::Image>(root, "rect_album/btn_album/img_cloud");
  albumCd = At<SelfRotation>(root, "rect_album/btn_album/img_room_icon/rotate_cd");
  topStrip = Rect(root, "bar/top");
  indicator = Rect(root, "bar/point");
  lineLeft = Rect(root, "bar/line_left");
  lineRight = Rect(root, "bar/line_right");
  for (engine::RectTransform* r : {topStrip, indicator}) {
    if (!r) continue;
    r->set_sizeDelta({selection_width, r->sizeDelta().y});
  }
  if (indicator && indicator->childCount() > 0) {
    // The arrow gets the full width of its parent, the same as the selected tab.
    auto* first = indicator->GetChild(0)->gameObject()->rectTransform();
    first->set_sizeDelta({selection_width, first->sizeDelta().y});
  }
  canvasGroup_TaskAllCompleteTip = At<engine::CanvasGroup>(root, "TaskAllCompleteTip");

  rect_play = Rect(root, "rect_play");
  // Stars that are not found are left out, so the list holds no null entries.
  for (const char* s : {"rect_play/star1", "rect_play/star2", "rect_play/star3"})
    if (auto* img = At<engine::Image>(root, s)) stars.push_back(img);
  cover = At<engine::RawImage>(root, "rect_play/cover");
  songName = At<engine::Text>(root, "rect_play/song_name");
  singerName = At<engine::Text>(root, "rect_play/singer_name");
  difficulty = At<engine::Text>(root, "rect_play/difficulty");
  playBtn = At<UIButton>(root, "rect_play/btn_quick_level_bg");
  discBtn = At<UIButton>(root, "rect_play/disc");
  discOuter = At<SelfRotation>(root, "rect_play/disc");
  discInner = At<SelfRotation>(root, "rect_play/disc/inner");
  if (engine::Transform* t = root->Find("rect_play/disc/play_icon")) playIcon = t->gameObject();
  if (engine::Transform* t = root->Find("rect_play/disc/pause_icon")) pauseIcon = t->gameObject();
  discParticles = At<engine::ParticleSystem>(root, "rect_play/disc/particles");

  // The callbacks below keep this reference instead of a bare pointer and test it before each use,
  // because they can be called after the view is gone.
  engine::Ref<NavigationView> self(this);
  // Down slides the tabs towards the pressed one, up slides them back to the current page, and
  // only the click changes the page.
  auto bind = [self](UIButton* b, NavigationSelection s, std::function<void(NavigationView*)> click) {
    if (!b) return;
    b->AddBtnDown([self, s] {
      if (self) self->OnClickDown(s);
    });
    b->AddBtnUp([self] {
      if (self) self->OnClickCancel();
    });
    b->AddClick([self, click] {
      if (self) click(self.Get());
    });
  };
  bind(selectionBtns[NavigationSelection::Shop], NavigationSelection::Shop,
       [](NavigationView* v) { v->OnClickShopUp(false); });
  bind(selectionBtns[NavigationSelection::Album], NavigationSelection::Album,
       [](NavigationView* v) { v->OnClickAlbumUp(false); });
  // While the shop is locked its tab button is not interactable, so this button on the lock is
  // what answers the tap, with the unlock info.
  if (auto* lockBtn = At<UIButton>(root, "rect_shop/btn_shop/lock"))
    lockBtn->AddClick(
        [] { ViewManager::OpenView(ViewType::FeatureUnlockInfoView, std::make_shared<StringArg>("shop")); });
  if (auto* room = At<UIButton>(root, "btn_room"))
    room->AddClick([self] {
      if (self) self->OnClickRoomUp(false);
    });
  if (discBtn)
    discBtn->AddClick([self] {
      if (self) self->OnPlayMusic(false);
    });
  if (playBtn)
    playBtn->AddClick([self] {
      if (self) self->OnClickEnterLevel();
    });
  // Only the shop and the album have a close step here. Room and None have no entry, so RunClose
  // does nothing for them.
  selectionCloseFuns[NavigationSelection::Shop] = [self] {
    if (self) self->OnCloseShop();
  };
  selectionCloseFuns[NavigationSelection::Album] = [self] {
    if (self) self->OnCloseAlbum();
  };

  EventManager::AddListener(
      "navigation_close_click",
      [self](ArgPtr a) {
        auto* on = ArgAs<BoolArg>(a);
        if (self && on) self->SetBtnEnable(on->value);
      },
      gameObject());
  // Locks and colours are worked out again once the tutorial is over.
  EventManager::AddListener(
      "guide_end",
      [self](ArgPtr) {
        if (self) self->OnRefresh();
      },
      gameObject());
  // With None, the first page choice in OnShow cannot be mistaken for a tap on the page already
  // open.
  navigationSelection = NavigationSelection::None;
  Inst = this;
}

void NavigationView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  // Resets the disc and musicPlay before a page is chosen, so each showing starts in the stopped
  // state.
  StopDisc();
  // Kept so that LanguageChange can rewrite the difficulty of the song on show.
  newestLevel_ = MusicManager::Instance().GetNewestSong(0, false);
  SetInfo(newestLevel_);
  if (canvasGroup_TaskAllCompleteTip) canvasGroup_TaskAllCompleteTip->alpha = 0;
  auto* text = ArgAs<StringArg>(arg);
  // No argument means the album. A text other than the three names opens no page and leaves the
  // selection at None. Passing true marks the switch as made by code, so it is not tracked as a
  // button press.
  if (!arg) {
    OnClickAlbumUp(true);
  } else if (text && text->value == "Shop") {
    OnClickShopUp(true);
  } else if (text && text->value == "Album") {
    OnClickAlbumUp(true);
  } else if (text && text->value == "Room") {
    OnClickRoomUp(true);
  }
  OnRefresh();
}

void NavigationView::OnRefresh() {
  // This one flag drives the shop's button, lock, icon and label together. The album below is
  // always unlocked.
  bool shop = FeatureManager::GetFeatureUnlock(FeatureName::shop, false);
  engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  if (UIButton* b = selectionBtns[NavigationSelection::Shop]) b->interactable = shop;
  if (shopLock) shopLock->gameObject()->SetActive(!shop);
  if (shopIcon) shopIcon->set_color(shop ? engine::Color::white() : grey);
  if (shopLabel) shopLabel->set_color(shop ? engine::Color::white() : grey);
  if (UIButton* b = selectionBtns[NavigationSelection::Album]) b->interactable = true;
  if (albumLock) albumLock->gameObject()->SetActive(false);
  if (albumExtra) albumExtra->gameObject()->SetActive(false);
  if (albumLabel) albumLabel->set_color(engine::Color::white());
}

// Without this reset, the next OnShow for the same page would take the "already selected" exit and
// not open its views. The page's close step is not run here.
void NavigationView::OnHide() { navigationSelection = NavigationSelection::None; }

void NavigationView::OnClickBack() {
  // Back leads from any page to the room, and does nothing in the room itself.
  if (navigationSelection != NavigationSelection::Room) OnClickRoomUp(false);
}

void NavigationView::SetBtnEnable(bool on) {
  for (auto& [s, b] : selectionBtns)
    if (b) b->interactable = on;
}

// Returns -1 for Room and None, which have no tab.
int NavigationView::TabIndex(NavigationSelection s) const {
  for (size_t i = 0; i < selections.size(); ++i)
    if (selections[i] == s) return static_cast<int>(i);
  return -1;
}

// Picks the close step by the current navigationSelection, so it has to be called before the new
// page is stored there.
void NavigationView::RunClose() {
  auto it = selectionCloseFuns.find(navigationSelection);
  if (it != selectionCloseFuns.end() && it->second) it->second();
}

void NavigationView::OnClickAlbumUp(bool begin) {
  // A second tap on the open album only replays the icon animation.
  if (navigationSelection == NavigationSelection::Album) {
    IconAndTextAnim(TabIndex(NavigationSelection::Album));
    return;
  }
  if (!begin) TrackButton("导航_专辑");
  // The flag is handed to the song list as a BoolArg of true; without it, or without a game
  // manager, the list gets a null argument.
  bool byList = PianoGameManager::Instance && PianoGameManager::Instance->clickByMusicList;
  ViewManager::OpenView(ViewType::MusicListView, byList ? std::make_shared<BoolArg>(true) : nullptr);
  RunClose();
  // The room has no entry in selectionCloseFuns, so its panel is hidden by a direct call here and
  // in OnClickShopUp.
  OnCloseRoom();
  ViewManager::OpenView(ViewType::MainView);
  navigationSelection = NavigationSelection::Album;
  SetBtnTranInfo(NavigationSelection::Album);
  // The small disc turns only while the album is the current page; OnCloseAlbum stops it.
  if (albumCd) albumCd->SetRotate(true);
}

void NavigationView::OnClickShopUp(bool begin) {
  // With all tasks complete the shop is not opened, even when OnShow asks for it: the tip is shown
  // and the current page stays.
  if (MainTask::inst && MainTask::inst->IsAllComplete()) {
    if (canvasGroup_TaskAllCompleteTip) {
      // Killing the running fade lets a repeated tap start over at full alpha. The tip then holds
      // for 0.5 s and fades for 0.3 s, 0.8 s in all.
      tipTween.Kill();
      canvasGroup_TaskAllCompleteTip->alpha = 1;
      tipTween = engine::TweenFade(canvasGroup_TaskAllCompleteTip, 0, 0.3f).SetDelay(0.5f);
    }
    return;
  }
  if (navigationSelection == NavigationSelection::Shop) return;
  if (!begin) TrackButton("导航_任务");
  RunClose();
  OnCloseRoom();
  navigationSelection = NavigationSelection::Shop;
  SetBtnTranInfo(NavigationSelection::Shop);
  ViewManager::OpenView(ViewType::ShopView);
}

void NavigationView::OnClickRoomUp(bool begin) {
  if (navigationSelection == NavigationSelection::Room) return;
  if (!begin) TrackButton("导航_主页");
  RoomCalls::SetInputDrag(true);
  // Coming from the album, this also hides MainView, so it is opened again further down.
  RunClose();
  navigationSelection = NavigationSelection::Room;
  SetBtnTranInfo(NavigationSelection::Room);
  if (rect_play) rect_play->gameObject()->SetActive(true);
  // The room under the home overlay (the album's close step hid the overlay).
  if (!ViewManager::IsOpenView(ViewType::RoomView) && engine::Templates::Has(ViewType::RoomView))
    ViewManager::OpenView(ViewType::RoomView);
  if (!ViewManager::IsOpenView(ViewType::MainView)) ViewManager::OpenView(ViewType::MainView);
  RoomCalls::RecomputeInputDrag();
}

// Shows the pressed tab as selected without touching navigationSelection, so OnClickCancel still
// knows which layout to go back to.
void NavigationView::OnClickDown(NavigationSelection selection) {
  RoomCalls::SetInputDrag(false);
  if (selection != navigationSelection) SetBtnTranInfo(selection);
}

void NavigationView::OnClickCancel() {
  // OnClickDown turned room dragging off for the press; it comes back only if the room is still
  // the current page.
  if (navigationSelection == NavigationSelection::Room) RoomCalls::SetInputDrag(true);
  if (navigationSelection != NavigationSelection::None) {
    // Tells IconAndTextAnim that the tabs are only sliding back, so that returning to the album
    // does not play its cloud again.
    cancel = true;
    SetBtnTranInfo(navigationSelection);
  }
}

void NavigationView::OnCloseShop() {
  if (ViewManager::IsOpenView(ViewType::ShopView)) ViewManager::HideView(ViewType::ShopView);
}

// The album page is the song list plus the home overlay, so both views are hidden.
void NavigationView::OnCloseAlbum() {
  if (albumCd) albumCd->SetRotate(false);
  if (ViewManager::IsOpenView(ViewType::MusicListView)) ViewManager::HideView(ViewType::MusicListView);
  if (ViewManager::IsOpenView(ViewType::MainView)) ViewManager::HideView(ViewType::MainView);
}

// Only the quick-play panel goes away; RoomView itself is not hidden here.
void NavigationView::OnCloseRoom() {
  if (rect_play) rect_play->gameObject()->SetActive(false);
  RoomCalls::RecomputeInputDrag();
}

// ---- tab layout ----

void NavigationView::SetBtnTranInfo(NavigationSelection selection) {
  // Killed without completing, so the new tweens start from wherever the tabs are at that moment
  // and a quick second press does not make them jump.
  btn_sequence.Kill();
  icon_sequence.Kill();
  btn_sequence = engine::NewSequence();
  // Running left edge of the next tab. On a canvas 720 wide, selecting the shop puts it at 0 with
  // 432 and the album at 435 with 288; selecting the album gives 0 with 288 and 291 with 432. For
  // the room both are 288 wide, at 0 and 291.
  float x = 0;
  for (size_t i = 0; i < selections.size(); ++i) {
    NavigationSelection s = selections[i];
    UIButton* btn = selectionBtns[s];
    engine::RectTransform* rt = btn ? btn->rectTransform() : nullptr;
    engine::Image* bg = i < selectionBgImgs.size() ? selectionBgImgs[i] : nullptr;
    engine::RectTransform* bgRt = bg ? bg->gameObject()->rectTransform() : nullptr;
    // Everything is inserted at time 0, so all the moves run side by side.
    if (rt) btn_sequence.Insert(0, engine::TweenAnchorPosX(rt, x, 0.2f));
    // This x is relative to the tab, so the background stays at the tab's left edge. Its width is
    // tweened in step with the button's.
    if (bgRt) btn_sequence.Insert(0, engine::TweenAnchorPosX(bgRt, 0, 0.2f));
    if (s == selection) {
      IconAndTextAnim(static_cast<int>(i));
      if (rt) btn_sequence.Insert(0, engine::TweenSizeDeltaX(rt, selection_width, 0.2f));
      if (bgRt) btn_sequence.Insert(0, engine::TweenSizeDeltaX(bgRt, selection_width, 0.2f));
      if (topStrip) btn_sequence.Insert(0, engine::TweenAnchorPosX(topStrip, x, 0.1f));
      if (indicator) btn_sequence.Insert(0, engine::TweenAnchorPosX(indicator, x, 0.1f));
      // The lines enclose the selected tab. With the album at 291 they end at 288 and 723; with
      // the shop at 0 they end at -3 and 432. One of the two therefore always lands outside the
      // visible bar.
      if (lineLeft) btn_sequence.Insert(0, engine::TweenAnchorPosX(lineLeft, x - line_width, 0.1f));
      if (lineRight) btn_sequence.Insert(0, engine::TweenAnchorPosX(lineRight, x + selection_width, 0.1f));
      x += selection_width + line_width;
    } else {
      if (rt) btn_sequence.Insert(0, engine::TweenSizeDeltaX(rt, no_selection_width, 0.2f));
      if (bgRt) btn_sequence.Insert(0, engine::TweenSizeDeltaX(bgRt, no_selection_width, 0.2f));
      engine::Image* icon = i < selectionIconImgs.size() ? selectionIconImgs[i] : nullptr;
      // Undoes the 1.3 scale that IconAndTextAnim left on the icon when it was selected.
      if (icon) btn_sequence.Insert(0, engine::TweenScale(icon->transform(), 1.f, 0.2f));
      x += no_selection_width + line_width;
      if (s == NavigationSelection::Album && img_cloud) {
        // Back to the starting point, so the next selection of the album plays the cloud from zero
        // size at y 80.
        img_cloud->transform()->set_localScale({0, 0, 0});
        engine::RectTransform* c = img_cloud->gameObject()->rectTransform();
        c->set_anchoredPosition({c->anchoredPosition().x, 80});
      }
    }
  }
  // Neither tab highlighted in the room: the strip and its point leave the bar.
  bool none = selection == NavigationSelection::Room || selection == NavigationSelection::None;
  for (engine::RectTransform* r : {topStrip, indicator})
    if (r) r->gameObject()->SetActive(!none);
}

void NavigationView::IconAndTextAnim(int index) {
  // Completing the old animation puts icon and cloud at their end values before the new one
  // starts. This matters for the direct call from OnClickAlbumUp; SetBtnTranInfo has already
  // killed the sequence.
  icon_sequence.Kill(true);
  icon_sequence = engine::NewSequence();
  engine::Image* icon = index >= 0 && static_cast<size_t>(index) < selectionIconImgs.size()
                            ? selectionIconImgs[static_cast<size_t>(index)]
                            : nullptr;
  engine::Text* label = index == 0 ? shopLabel : albumLabel;
  // The shop has no cloud to skip, so a pending cancel is dropped here.
  if (index == 0) cancel = false;
  if (icon) {
    engine::Transform* t = icon->transform();
    // Three steps of 0.02, 0.04 and 0.04 s stretch the icon first in width, then in height, and
    // leave it at 1.3 after 0.1 s.
    icon_sequence.Append(engine::TweenScale(t, engine::Vector3{1.3f, 1.1f, 1}, 0.02f));
    icon_sequence.Append(engine::TweenScale(t, engine::Vector3{1.25f, 1.2f, 1}, 0.04f));
    icon_sequence.Append(engine::TweenScale(t, engine::Vector3{1.3f, 1.3f, 1}, 0.04f));
  }
  if (label) {
    // The label swells alongside the icon and is back at normal size after 0.16 s.
    icon_sequence.Insert(0, engine::TweenScale(label->transform(), 1.15f, 0.04f));
    icon_sequence.Insert(0.04f, engine::TweenScale(label->transform(), 1.f, 0.12f));
  }
  if (index == 0 && icon) {
    engine::Transform* t = icon->transform();
    // The shake starts just after the scaling has ended at 0.1 s. Its four turns of 0.04 s finish
    // at 0.28 s with the icon upright.
    float at = 0.12f;
    for (float deg : {2.f, -2.f, 2.f, 0.f}) {
      icon_sequence.Insert(at, engine::TweenLocalRotateZ(t, deg, 0.04f));
      at += 0.04f;
    }
  }
  if (index == 1) {
    if (cancel) {
      cancel = false;
      return;
    }
    if (img_cloud) {
      engine::Transform* t = img_cloud->transform();
      engine::RectTransform* c = img_cloud->gameObject()->rectTransform();
      // The cloud grows to 0.7 within 0.2 s while it rises to y 200, and begins to flatten at 0.14
      // s. Its fade-out ends at 0.58 s, before the rise (0.6 s) and the flattening (0.94 s), so
      // their ends are not seen.
      icon_sequence.Insert(0, engine::TweenScale(t, 0.7f, 0.2f));
      icon_sequence.Insert(0.14f, engine::TweenScaleY(t, 0.f, 0.8f));
      icon_sequence.Insert(0, engine::TweenAnchorPosY(c, 200, 0.6f));
      icon_sequence.Insert(0, engine::TweenFade(img_cloud, 1, 0.04f));
      icon_sequence.Insert(0.44f, engine::TweenFade(img_cloud, 0, 0.14f));
    }
  }
}

// ---- quick play ----

std::string NavigationView::FitName(engine::Text* label, const std::string& full, float limit) {
  if (!label) return full;
  // The label measures the text it currently holds, so each candidate is written to it before the
  // width is compared. The dots are thus part of the measured width.
  label->set_text(full);
  std::string shown = full;
  std::vector<size_t> chars = CharStarts(full);
  size_t length = chars.size();
  // Number of characters given up at the end. For "Hello (x)" with 9 characters, the first round
  // looks at position 7, finds "x" and tries "Hello (x...". If that is too wide, i is 2, the
  // search from position 6 skips the bracket and the space, and the result is "Hello...".
  size_t i = 1;
  while (label->preferredWidth() > limit && i < length) {
    // The last letter or digit at or before position length - 1 - i.
    long pos = static_cast<long>(length) - 1 - static_cast<long>(i);
    while (pos >= 0 && !IsAlnum(static_cast<unsigned char>(full[chars[static_cast<size_t>(pos)]]))) --pos;
    // No letter or digit is left to end on, so the last text tried stays, even if it is too wide.
    if (pos < 0) break;
    // The cut is made at a character's starting byte, so a multi-byte character is not split.
    size_t end = static_cast<size_t>(pos) + 1 < length ? chars[static_cast<size_t>(pos) + 1] : full.size();
    shown = full.substr(0, end) + "...";
    label->set_text(shown);
    // Since the position found is at most length - 1 - i, this raises i by one or more each round,
    // and the loop has to end. At the least, the first character and the dots remain.
    i = length - static_cast<size_t>(pos);
  }
  return shown;
}

// Reads the digit in the word key, not the translated text, so the colour does not depend on the
// language. "1" is looked for first, and a key with neither digit, or an empty one, gets the hard
// colour.
engine::Color NavigationView::DifficultyColor(const std::string& key) {
  if (key.find('1') != std::string::npos) return easyColor;
  if (key.find('2') != std::string::npos) return normalColor;
  return hardColor;
}

void NavigationView::SetDifficulty(int levelId) {
  if (!difficulty) return;
  MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(levelId);
  bool hard = PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard;
  const std::optional<MusicModeInfo>& mode = hard ? info.hardMode : info.modeInfo;
  // A song without data for the chosen mode gives an empty key; the label is then cleared and no
  // word is looked up.
  std::string key = mode ? mode->difficulty : std::string();
  difficulty->set_text(key.empty() ? std::string() : WordConfig::GetValue(key));
  difficulty->set_color(DifficultyColor(key));
}

void NavigationView::SetInfo(int levelId) {
  MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(levelId);
  // The limit of 200 is the width of the label's box in the template.
  FitName(songName, info.musicName, 200);
  FitName(singerName, info.singerName, 500);
  SetDifficulty(levelId);
  for (engine::Image* star : stars) ImageExtensions::LoadSprite(star, "Settlement/星星_无色");
  MusicManager& songs = MusicManager::Instance();
  if (auto c = songs.GetCoverInfo(info.musicId); c && cover) {
    // The texture can arrive after the view is gone, so the callback holds a reference to the
    // image and tests it.
    engine::Ref<engine::RawImage> image(cover);
    songs.CoverLoader.LoadTextureAsync(c, [image](std::shared_ptr<engine::Texture> tex) {
      if (image) image->set_texture(std::move(tex));
    });
  }
}

// Of the song's texts only the difficulty goes through WordConfig, so only that one is written
// again.
void NavigationView::LanguageChange(ArgPtr) { SetDifficulty(newestLevel_); }

// Resets only the look of the disc and the musicPlay flag. The music and the particles are handled
// by OnPlayMusic.
void NavigationView::StopDisc() {
  if (discOuter) discOuter->SetRotate(false);
  if (discInner) discInner->SetRotate(false);
  if (playIcon) playIcon->SetActive(true);
  if (pauseIcon) pauseIcon->SetActive(false);
  musicPlay = false;
}

void NavigationView::OnPlayMusic(bool byCode) {
  bool acted = true;
  if (musicPlay) {
    // With the bar open on the album page, a call that is not made by code leaves the song
    // playing.
    if (!byCode && ViewManager::IsOpenView(kPath) && navigationSelection == NavigationSelection::Album) return;
    // Goes back to the background music of the current chapter, or of 101 when there is no task
    // object.
    if (AudioManager::inst) AudioManager::inst->PlayerBackMusicRank(MainTask::inst ? MainTask::inst->chapter : 101);
    StopDisc();
    if (discParticles) discParticles->Stop();
  } else if (!down_task) {
    MusicManager& songs = MusicManager::Instance();
    MusicInfo info = songs.LevelIdToMusicInfo(MusicManager::Instance().GetNewestSong(0, false));
    std::shared_ptr<MusicClipInfo> clip = songs.GetClipInfo(info.musicId);
    if (clip) {
      // Marks a load as pending, so another tap meanwhile does not start a second one.
      down_task = true;
      int serial = ++loadSerial_;
      engine::Ref<NavigationView> self(this);
      // Clears the pending mark only if no later load has begun since; a late callback of an older
      // load has a smaller serial and changes nothing.
      auto finished = [self, serial] {
        if (self && self->loadSerial_ == serial) self->down_task = false;
      };
      songs.ClipLoader.LoadClipAsync(
          clip,
          [self, finished](engine::AudioClipPtr loaded) {
            // Runs before the checks below, so the pending mark is cleared even if the clip is
            // then dropped.
            finished();
            // Much can change while the clip loads. It is dropped if the view is gone or closed, a
            // song is already marked as playing, or the player has left the room page, so that
            // music does not start on another page.
            if (!self || self->musicPlay || !ViewManager::IsOpenView(kPath) ||
                self->navigationSelection != NavigationSelection::Room || !AudioManager::inst)
              return;
            AudioManager::inst->PlayBackMusic(std::move(loaded), true, 1);
            if (self->discOuter) self->discOuter->SetRotate(true);
            if (self->discInner) self->discInner->SetRotate(true);
            if (self->playIcon) self->playIcon->SetActive(false);
            if (self->pauseIcon) self->pauseIcon->SetActive(true);
            self->musicPlay = true;
            if (self->discParticles) self->discParticles->Play();
          },
          {}, 0, finished);
    } else {
      // Without clip data nothing was started, so the language listener is not added either.
      acted = false;
    }
  } else {
    ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("Tips_downloading")));
    MusicManager& songs = MusicManager::Instance();
    MusicInfo info = songs.LevelIdToMusicInfo(songs.GetNewestSong(0, false));
    if (AudioManager::inst) AudioManager::inst->PlayBackMusic(songs.ClipLoader.GetClip(info.musicId), true, 1);
    musicPlay = true;
    if (playIcon) playIcon->SetActive(false);
    if (pauseIcon) pauseIcon->SetActive(true);
    if (discParticles) discParticles->Play();
  }
  // The flag lets the listener be added once, on the first call that does something; otherwise
  // every tap on the disc would add another.
  if (acted && !listensLanguage_) {
    listensLanguage_ = true;
    engine::Ref<NavigationView> self(this);
    EventManager::AddListener(
        "ChangeLanguage",
        [self](ArgPtr a) {
          if (self) self->LanguageChange(a);
        },
        gameObject());
  }
}

void NavigationView::OnClickEnterLevel() {
  SdkHelper::Track("UE", {Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("首页")),
                          Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue(std::string("进入关卡"))});
  engine::Ref<engine::GameObject> input = AppManager::inst ? AppManager::inst->eventObj : nullptr;
  // Input is off during the bounce, so a second tap cannot start the level twice. It is turned on
  // again when the tween completes.
  if (input) input->SetActive(false);
  if (!rect_play) return;
  float y = rect_play->anchoredPosition().y;
  // Two yoyo loops of 0.1 s move the panel down by 10 and back, so after 0.2 s it is at its old
  // place and the level starts. The callback captures only the input object, not the view, which
  // HideAllView is about to hide.
  engine::TweenAnchorPosY(rect_play, y - 10, 0.1f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([input] {
    if (input) input->SetActive(true);
    int level = MusicManager::Instance().GetNewestSong(0, false);
    if (PianoGameManager::Instance) {
      // The manager gets the song before PianoGameView and PianoPrepareView are opened, so it is
      // in place when they are shown.
      PianoGameManager::Instance->clickByMusicList = false;
      PianoGameManager::Instance->SetNowSongLevelId(level);
    }
    ViewManager::HideAllView(false);
    ViewManager::OpenView(ViewType::PianoGameView);
    ViewManager::OpenView(ViewType::PianoPrepareView);
  });
}
