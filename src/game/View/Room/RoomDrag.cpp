/*
 * Pans and zooms the room's layers from touches and the mouse wheel, and tweens the same layers
 * for programmed camera moves. Initialize puts the character layer in slot 0, and
 * RefreshDragRoomObjs then puts the room in slot 1, so they run in that order. Opening or hiding a
 * view makes SetInputDrag compare the open views with a few permitted sets, and Update reads input
 * just while InputDrag is on. Layer 0 is the reference for zoom and position, and WeightLimits
 * must follow a zoom change before positions are clamped.
 */
#include "View/Room/RoomDrag.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/ChapterConfig.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/MotionWidgets.h"
#include "View/Guide/GuideManager.h"
#include "View/Music/MusicNeighbours.h"
#include "View/Room/ITypeSelectView.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/render/display.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"

RoomDrag* RoomDrag::Instance = nullptr;

namespace {

constexpr const char* kTypeSelectView = "Prefab/View/Room/TypeSelectView";
constexpr const char* kAlertView = "Prefab/View/Other/AlertView";
constexpr const char* kPlayView = "Prefab/PianoGameView";

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void RoomDrag::Awake() { Instance = this; }

void RoomDrag::OnDestroy() {
  // The check keeps a newer RoomDrag that has already taken the slot from being cleared by the old
  // one's destruction.
  if (Instance == this) Instance = nullptr;
}

// Callers test the result, since an index past the end gives null and so does a slot filled with a
// null room.
engine::RectTransform* RoomDrag::Layer(size_t i) const {
  return i < dragTargets.size() ? dragTargets[i].Get() : nullptr;
}

void RoomDrag::LoadLimits() {
  int chapter = RoomManager::inst ? RoomManager::inst->shownChapter : 101;
  // Chapter rows are keyed by 100000 plus the chapter number, so chapter 101 reads row 100101.
  const ChapterConfig* row = ChapterConfig::GetConfig(100000 + chapter);
  // The three ranges are taken together or not at all: a missing row or one short list leaves the
  // earlier values in place.
  if (!row || row->ud_range.size() < 2 || row->lr_range.size() < 2 || row->scale_range.size() < 2) return;
  UD_Range = {row->ud_range[0], row->ud_range[1]};
  LR_Range = {row->lr_range[0], row->lr_range[1]};
  scaleRange = {row->scale_range[0], row->scale_range[1]};
  LR_Range_Temp = LR_Range;
  UD_Range_Temp = UD_Range;
}

void RoomDrag::WeightLimits(float s) {
  float span = scaleRange.y - scaleRange.x;
  float f = span > 0 ? (s - scaleRange.x) / span : 0;
  LR_Range_Temp = {LR_Range.x * f * s, LR_Range.y * f * s};
  UD_Range_Temp = {UD_Range.x * f * s, UD_Range.y * f * s};
}

void RoomDrag::Initialize() {
  // Initialize may run again, and the flag keeps a second pair of listeners from being added.
  if (!listening_) {
    listening_ = true;
    EventManager::AddListener(
        "open_view", [this](ArgPtr) { EnentCloseDrag(); }, gameObject());
    EventManager::AddListener(
        "hide_view", [this](ArgPtr) { EnentOpenDrag(); }, gameObject());
  }
  // Converts screen pixels to a 720 wide layout: on a screen 1440 pixels wide the factor is 0.5.
  // The lower bound of 1 prevents a division by zero.
  DistanceFactor = 720.f / static_cast<float>(std::max(1, engine::Screen::width()));
  dragTargets.clear();
  if (engine::Transform* roleSkin = transform()->Find("RoleSkin"))
    dragTargets.emplace_back(static_cast<engine::RectTransform*>(roleSkin));
  LoadLimits();
}

void RoomDrag::EnentOpenDrag() { SetInputDrag(); }
void RoomDrag::EnentCloseDrag() { SetInputDrag(); }

void RoomDrag::RefreshDragRoomObjs(engine::RectTransform* room) {
  // Keeps slot 0 and drops the previous room. If RoleSkin was not found, this creates an empty
  // slot 0, so the room still lands at index 1.
  dragTargets.resize(1);
  dragTargets.emplace_back(room);
  LoadLimits();
  // The new room adopts the pan and zoom of layer 0, otherwise the two layers would be out of line
  // from the start.
  if (engine::RectTransform* layer0 = Layer(0); layer0 && room) {
    room->set_anchoredPosition(layer0->anchoredPosition());
    room->set_localScale(layer0->localScale());
  }
  isInitialize = true;
}

void RoomDrag::SetInputDrag() {
  const auto& open = ViewManager::openList();
  std::set<std::string> views(open.begin(), open.end());
  auto is = [&](std::initializer_list<const char*> set) {
    // Both sizes are compared so that a view opened twice fails the match: A, A, B has two
    // distinct names but three entries. Order does not matter.
    if (views.size() != set.size() || open.size() != set.size()) return false;
    for (const char* v : set)
      if (!views.count(v)) return false;
    return true;
  };
  // The type select view permits dragging just while its SkinType is 1; in its other mode the room
  // stays still.
  bool furnitureMode = false;
  if (ITypeSelectView* t = LiveTypeSelectView()) furnitureMode = t->SkinType() == 1;
  InputDrag = is({ViewType::MainView, ViewType::RoomView, ViewType::NavigationView}) ||
              (furnitureMode && is({ViewType::RoomView, kTypeSelectView})) ||
              is({ViewType::MainView, ViewType::RoomView, kAlertView, ViewType::NavigationView});
  speed = {0, 0};
  bool playing = ViewManager::IsOpenView(kPlayView) || ViewManager::IsOpenView(ViewType::MusicListView);
  AudioManager* audio = AudioManager::inst;
  if (InputDrag) {
    if (!playing && audio &&
        (!ViewManager::IsOpenView(ViewType::NavigationView) || !MusicNeighbours::DiscPreviewPlaying()))
      audio->PlayerBackMusicRank(RoomManager::inst ? RoomManager::inst->shownChapter : 101);
    if (audio) audio->SetBackMusicVolume(1, 0.3f);
    // A programmed move may have changed the zoom while dragging was off, so the layers and limits
    // are brought back in step here.
    OnRefreshRange();
  } else if (!playing && audio) {
    audio->SetBackMusicVolume(0.5f, 0.3f);
  }
}

void RoomDrag::SetInputDrag(bool input) {
  // With a finger already down, the drag starts from where the pointer is now; a stale
  // mousePosition would make the room jump on the next move.
  if (input && engine::Input::State().PressedCount() > 0) {
    speed = {0, 0};
    engine::Vector2 p = engine::Input::mousePosition();
    mousePosition = {p.x, p.y, 0};
  }
  InputDrag = input;
  speed = {0, 0};
}

void RoomDrag::OnRefreshRange() {
  engine::RectTransform* layer0 = Layer(0);
  if (!layer0) return;
  float z = layer0->localScale().x;
  for (size_t i = 0; i < LayerCount(); ++i)
    if (engine::RectTransform* l = Layer(i)) {
      // Only the size is copied from layer 0. A layer mirrored by a negative x scale keeps its
      // sign, so -1 becomes -1.2 when layer 0 is at 1.2.
      float x = l->localScale().x < 0 ? -std::fabs(z) : std::fabs(z);
      l->set_localScale({x, std::fabs(z), std::fabs(z)});
    }
  WeightLimits(std::fabs(z));
}

void RoomDrag::OnScaleToValue(float v) {
  for (size_t i = 0; i < LayerCount(); ++i) {
    engine::RectTransform* l = Layer(i);
    if (!l) continue;
    float x = l->localScale().x < 0 ? -v : v;
    engine::Tween t = engine::TweenScale(l, engine::Vector3{x, v, v}, 0.3f);
    // The callback hangs on layer 0 alone, so the limits are refreshed once, from the layer whose
    // zoom they are computed from.
    if (i == 0) t.OnComplete([this] { OnRefreshRange(); });
  }
}

void RoomDrag::OnFocusingZero() {
  for (size_t i = 0; i < LayerCount(); ++i)
    if (engine::RectTransform* l = Layer(i)) engine::TweenAnchorPos(l, {0, 0}, 0.3f);
}

void RoomDrag::ObjectToCenter(engine::RectTransform* rect, bool dialogue, std::function<void()> action) {
  engine::RectTransform* layer0 = Layer(0);
  if (!rect || !layer0) {
    // The action still runs after the usual 0.3 seconds, so a caller's sequence goes on when there
    // is nothing to centre on.
    if (action) CoroutineManager::TweenDelayInvoke(std::move(action), 0.3f);
    return;
  }
  // The wallpaper is treated apart, whether rect is the piece itself or an object following it:
  // instead of a close-up, the whole room is centred at zoom 0.8.
  bool wallpaper = rect->gameObject()->name() == "pos_1_墙纸左下";
  if (!wallpaper)
    if (auto* follow = rect->gameObject()->GetComponent<PositionFollowing>())
      wallpaper = follow->target && follow->target->gameObject()->name() == "pos_1_墙纸左下";
  // Dragging stays off after the move, until one of the SetInputDrag overloads turns it on again.
  InputDrag = false;
  speed = {0, 0};
  if (wallpaper) {
    for (size_t i = 0; i < LayerCount(); ++i)
      if (engine::RectTransform* l = Layer(i)) {
        float x = l->localScale().x < 0 ? -0.8f : 0.8f;
        engine::TweenScale(l, engine::Vector3{x, 0.8f, 0.8f}, 0.3f);
        engine::TweenAnchorPos(l, {0, 0}, 0.3f);
      }
    if (action) CoroutineManager::TweenDelayInvoke(std::move(action), 0.3f);
    return;
  }
  // The anchored position that brings rect to the screen centre at the present zoom.
  engine::RectTransform* canvas = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
  engine::Vector3 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f, 0};
  engine::Vector3 r = rect->position(), l0 = layer0->position();
  // Shifts layer 0 by the distance from rect to the centre. With the centre at x 540, rect at 900
  // and the layer at 300, the target is -60: a shift of -360 carries rect from 900 to 540.
  engine::Vector3 world{centre.x - r.x + l0.x, centre.y - r.y + l0.y, 0};
  engine::Vector2 local{world.x, world.y};
  if (canvas)
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvas, engine::RectTransformUtility::WorldToScreenPoint(world), &local);
  LoadLimits();
  // In a dialogue the zoom goes past the limit that pinching obeys: a maximum of 1.5 becomes 2.7.
  float zoom = scaleRange.y * (dialogue ? 1.8f : 1.f);
  float sy = layer0->localScale().y;
  // The offset was measured at the present zoom and grows with it: -60 at scale 1 becomes -90 at
  // zoom 1.5. A scale near zero skips the step to avoid dividing by it.
  if (std::fabs(sy) > 1e-6f) local = {local.x * zoom / sy, local.y * zoom / sy};
  if (rect->gameObject()->name() != "role") local.y += 159.2f;
  for (size_t i = 0; i < LayerCount(); ++i)
    if (engine::RectTransform* l = Layer(i)) {
      engine::TweenAnchorPos(l, local, 0.3f);
      engine::TweenScale(l, engine::Vector3{zoom, zoom, zoom}, 0.3f);
    }
  if (action) CoroutineManager::TweenDelayInvoke(std::move(action), 0.3f);
}

void RoomDrag::OnScaleToMax() {
  for (size_t i = 0; i < LayerCount(); ++i)
    if (engine::RectTransform* l = Layer(i)) {
      float v = scaleRange.y, x = l->localScale().x < 0 ? -v : v;
      engine::TweenScale(l, engine::Vector3{x, v, v}, 0.3f);
    }
}

void RoomDrag::OnScaleToMin() {
  for (size_t i = 0; i < LayerCount(); ++i)
    if (engine::RectTransform* l = Layer(i)) {
      float v = scaleRange.x;
      // The smallest zoom leaves no room to pan, since its limits are zero, so the layers also
      // return to the centre.
      engine::TweenAnchorPos(l, {0, 0}, 0.3f);
      engine::TweenScale(l, engine::Vector3{v, v, v}, 0.3f);
    }
}

float RoomDrag::AmendScaleValue(float v) const { return Clamp(v, scaleRange); }
float RoomDrag::AmendTargetXValue(float x) const { return Clamp(x, LR_Range_Temp); }
float RoomDrag::AmendTargetYValue(float y) const { return Clamp(y, UD_Range_Temp); }

void RoomDrag::SetScaleByScrollWheel(float dir) {
  for (size_t i = 0; i < LayerCount(); ++i) {
    engine::RectTransform* l = Layer(i);
    if (!l) continue;
    // One wheel step is 0.03 × 2.5 = 0.075 of zoom, so 1.0 becomes 1.075 or 0.925 before clamping.
    float s = Clamp(l->localScale().x + scaleFactor * 2.5f * dir, scaleRange);
    l->set_localScale({s, s, s});
    WeightLimits(s);
    float span = scaleRange.y - scaleRange.x;
    // The same weight as in WeightLimits scales the position: at the largest zoom it stays, at the
    // smallest it lands on the centre.
    float f = span > 0 ? (s - scaleRange.x) / span : 0;
    engine::Vector2 p = l->anchoredPosition();
    l->set_anchoredPosition({p.x * f, p.y * f});
  }
}

// Needs two touches, which Update checks before calling.
void RoomDrag::ApplyPinch() {
  const engine::InputState& in = engine::Input::State();
  const engine::Touch& a = in.GetTouch(0);
  const engine::Touch& b = in.GetTouch(1);
  speed = {0, 0};
  currentDistance = Length({a.position.x - b.position.x, a.position.y - b.position.y});
  bool aEnded = a.phase == engine::TouchPhase::Ended || a.phase == engine::TouchPhase::Canceled;
  bool bEnded = b.phase == engine::TouchPhase::Ended || b.phase == engine::TouchPhase::Canceled;
  if (b.phase == engine::TouchPhase::Began) {
    // The second finger's landing records distance, zoom and layer positions. Later moves are
    // computed from this snapshot, not from the previous frame, so rounding does not build up.
    initialDistance = scaleDistanceLast = currentDistance;
    initScale = Layer(0) ? Layer(0)->localScale().x : 1;
    poss.clear();
    for (size_t i = 0; i < LayerCount(); ++i)
      poss.push_back(Layer(i) ? Layer(i)->anchoredPosition() : engine::Vector2{});
  } else if ((a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved) && !aEnded && !bEnded) {
    // Fingers 200 apart at the start and 250 now give 1.25, so a starting zoom of 1 becomes 1.25.
    // A zero starting distance counts as no change.
    float r = initialDistance > 0 ? currentDistance / initialDistance : 1;
    for (size_t i = 0; i < LayerCount(); ++i) {
      engine::RectTransform* l = Layer(i);
      if (!l) continue;
      float s = Clamp(r * initScale, scaleRange);
      l->set_localScale({s, s, s});
      // Must come before the clamping below, which uses the limits of the new zoom.
      WeightLimits(s);
      engine::Vector2 start = i < poss.size() ? poss[i] : l->anchoredPosition();
      l->set_anchoredPosition({Clamp(r * start.x, LR_Range_Temp), Clamp(r * start.y, UD_Range_Temp)});
    }
  } else if (aEnded != bEnded) {
    // When one finger lifts, the other carries on as a drag. Its position becomes the new start,
    // so the room does not jump.
    drag = true;
    speed = {0, 0};
    engine::Vector2 p = aEnded ? b.position : a.position;
    mousePosition = {p.x, p.y, 0};
  }
  scaleDistanceLast = currentDistance;
}

void RoomDrag::Update() {
  if (LayerCount() == 0 || !InputDrag) return;
  if (GuideManager::inst && GuideManager::inst->Guiding) return;
  const engine::InputState& in = engine::Input::State();
  float wheel = in.mouseScrollDelta().y;
  // Just the sign of the wheel counts, so a frame zooms by one step however far the wheel turned.
  if (wheel != 0) SetScaleByScrollWheel(wheel > 0 ? 1.f : -1.f);
  int count = in.touchCount();
  if (count == 1 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
    drag = true;
    if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::点击音效, 1);
    speed = {0, 0};
    engine::Vector2 p = in.GetTouch(0).position;
    mousePosition = {p.x, p.y, 0};
  } else if (count == 1 && in.GetTouch(0).phase == engine::TouchPhase::Moved) {
    // Until a touch start or the end of a pinch has set drag, a moving finger pans nothing.
    if (!drag) {
      speed = {0, 0};
      return;
    }
    engine::Vector2 p = engine::Input::mousePosition();
    // On a 720 wide screen with speedScale 50 and a frame of 0.02 seconds, k is 1, so 10 pixels of
    // finger travel pan the room by 10 units.
    float k = DistanceFactor * speedScale * engine::Time::deltaTime();
    speed = {(p.x - mousePosition.x) * k, (p.y - mousePosition.y) * k};
    mousePosition = {p.x, p.y, 0};
    for (size_t i = 0; i < LayerCount(); ++i)
      if (engine::RectTransform* l = Layer(i)) {
        engine::Vector2 a = l->anchoredPosition();
        l->set_anchoredPosition({Clamp(a.x + speed.x, LR_Range_Temp), Clamp(a.y + speed.y, UD_Range_Temp)});
      }
  } else {
    speed = {0, 0};
  }
  if (count == 2) ApplyPinch();
}
