/*
 * Drives a character anchor along a chapter's path points with tweens. Binding places the anchor
 * at point 0 and starts the first leg; each leg's completion calls Arrive, which starts the next
 * leg at once or idles first with two timers, one for a gesture and one for the next leg. The
 * index idx names the point being walked to or stood at, and the three tween handles are what Stop
 * kills. Play resumes by stepping idx back one, so the interrupted leg is aimed again from
 * wherever the anchor stands.
 */
#include "Role/RoleMove.h"

#include <cmath>

#include "Base/AppManager.h"
#include "Role/AnimController.h"
#include "View/Guide/GuideManager.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"

using Framework::RoleAnim;

namespace {

// Without an AppManager the walk counts as allowed.
bool RoleMoveOpen() { return !AppManager::inst || AppManager::inst->openRoleMove; }

}  // namespace

// The strings are state names handed to the controller by Gesture. An unknown chapter gets the
// empty list, which Gesture must test for.
const std::vector<std::string>& RoleMove::IdleGestures(int chapter) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> c101 = {"angry",      "happy",     "lookClothing", "lookHand",
                                                "lookPlants", "lookShoes", "sad"};
  static const std::vector<std::string> c102 = {"drink_start_tonoloop",
                                                "happy_start_tonoloop",
                                                "lookClothing",
                                                "lookPlants",
                                                "lookShoes",
                                                "sad",
                                                "speak",
                                                "surprise",
                                                "think",
                                                "weak"};
  static const std::vector<std::string> c103 = {"good",     "happy",  "lookClothing", "lookPlants", "lookShoes",
                                                "openArms", "palmUp", "sad",          "speak"};
  return chapter == 101 ? c101 : chapter == 102 ? c102 : chapter == 103 ? c103 : none;
}

// Role, chapter and controller are stored even when no path is found, but bound_ turns true only
// once a non-empty path is loaded, and CanWalk and OnEnable rely on that.
void RoleMove::RefreshRoleAndBengineWalk(engine::RectTransform* anchor, Framework::AnimController* controller) {
  role = anchor;
  chapter_ = RoomManager::inst ? RoomManager::inst->shownChapter : 0;
  skeletonGraphic = nullptr;
  if (anchor)
    if (engine::Transform* child = anchor->Find("role" + std::to_string(chapter_) + "(Clone)"))
      skeletonGraphic = child->gameObject()->GetComponent<engine::SkeletonGraphic>();
  animTest = controller;
  bound_ = false;
  IdleGestures(chapter_);  // made now rather than at the first pause
  MovePath* config = MovePath::Get();
  // Chapter 101 uses paths[0], so chapter 103 needs at least three entries; chapters up to 100
  // would give a negative index.
  if (!anchor || static_cast<int>(config->paths.size()) < chapter_ - 100 || chapter_ <= 100) return;
  idx = 0;
  pathValues = config->paths[static_cast<size_t>(chapter_ - 101)].path;
  if (pathValues.empty()) return;
  bound_ = true;
  anchor->set_anchoredPosition(pathValues[0].pos);
  SetDepth(pathValues[0].end_top);
  StartMove(false);
}

// Checked at the start of every leg, so a change of the switch or the preference takes effect at
// the next leg. The minimum of two points also keeps the wrap in StartMove from recursing forever.
bool RoleMove::CanWalk() const {
  if (!RoleMoveOpen() || !bound_ || pathValues.size() < 2) return false;
  return engine::PlayerPrefs::GetBool("CleanRoom_" + std::to_string(chapter_), false);
}

// Measures the angle from the positive x axis in degrees. With speed 7.5, d = (3, 4) gives -53 and
// pace 6.5, d = (-3, -4) gives 127 and pace 7.5, and the other directions, exact horizontals and
// verticals included, get 5.5. Speed must stay above 2, since StartMove divides by the result.
float RoleMove::PaceFor(engine::Vector2 d) const {
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  float a = 0;
  if (len >= 1e-15f) {
    // The clamp keeps rounding from pushing the ratio outside acos's domain, which would give NaN.
    a = std::acos(std::max(-1.f, std::min(1.f, d.x / len))) * 180.f / 3.14159265f;
    if (d.y > 0) a = -a;  // upwards is negative
  }
  if (a > -90 && a < 0) return speed - 1;
  if (a > 90 && a < 180) return speed;
  return speed - 2;
}

void RoleMove::StartMove(bool isResume) {
  if (!CanWalk()) return;
  engine::RectTransform* anchor = role.Get();
  if (!anchor) return;
  idx += 1;
  // After the last point the index goes to 0 and the nested call raises it to 1, so the walk heads
  // for point 1 next; point 0 serves only as the starting place.
  if (idx >= static_cast<int>(pathValues.size())) {
    idx = 0;
    StartMove(false);
    return;
  }
  const PathValue& target = pathValues[static_cast<size_t>(idx)];
  engine::Vector2 from = anchor->anchoredPosition();
  engine::Vector2 d{target.pos.x - from.x, target.pos.y - from.y};
  float pace = PaceFor(d);
  bool atTarget = std::fabs(d.x) <= 0.001f && std::fabs(d.y) <= 0.001f;
  // A walk resumed while standing on its point has already turned there, so the flips are not
  // applied a second time.
  bool flip = !(isResume && atTarget);
  if (!atTarget) ChangeState("walk");
  if (target.start_flip && flip) Mirror();
  if (target.auto_flip && flip) {
    // A negative x scale faces right. The scale is read after the start_flip mirror, so this
    // corrects the facing only if it is still wrong.
    float sx = anchor->localScale().x;
    if ((d.x > 0 && sx > 0) || (d.x < 0 && sx < 0)) Mirror();
  }
  move.Kill();
  float distance = std::sqrt(d.x * d.x + d.y * d.y);
  int point = idx;
  // Pace is in units per tenth of a second: 75 units at pace 7.5 take 1 second. A start_flip leg
  // waits 0.2 seconds after the turn before moving.
  move = engine::TweenAnchorPos(anchor, target.pos, distance / pace * 0.1f)
             .SetEase(engine::Ease::Linear)
             .SetDelay(target.start_flip ? 0.2f : 0.f)
             .SetTarget(this)
             .OnComplete([this, point, flip] { Arrive(point, flip); });
}

void RoleMove::Arrive(int point, bool flipAllowed) {
  if (point < 0 || point >= static_cast<int>(pathValues.size())) return;
  const PathValue& p = pathValues[static_cast<size_t>(point)];
  // When a resumed arrival has end_flip, neither the mirror nor the depth is touched.
  if (!p.end_flip) {
    SetDepth(p.end_top);
  } else if (flipAllowed) {
    Mirror();
    SetDepth(p.end_top);
  }
  // Pauses of 2 or less are skipped and the walk goes straight on.
  if (!p.pause || p.time <= 2) {
    StartMove(false);
    return;
  }
  ChangeState("idle");
  idle.Kill();
  Standby.Kill();
  // With a time of 10, the gesture comes between 3 and 6 seconds and the next leg at 10.
  std::uniform_real_distribution<float> when(0.3f * p.time, 0.6f * p.time);
  idle = engine::DelayedCall(when(random_), [this] { Gesture(); }).SetTarget(this);
  Standby = engine::DelayedCall(p.time, [this] { StartMove(false); }).SetTarget(this);
}

void RoleMove::Gesture() {
  const std::vector<std::string>& names = IdleGestures(chapter_);
  if (names.empty()) {
    ChangeState("");
    return;
  }
  // The bounds are inclusive, and size() - 1 would wrap around for an empty list, hence the return
  // above.
  std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
  ChangeState(names[pick(random_)]);
}

void RoleMove::ChangeState(const std::string& name) {
  if (Framework::AnimController* c = animTest.Get()) c->ChangeState(name);
}

void RoleMove::SetDepth(float z) {
  if (engine::RectTransform* anchor = role.Get()) {
    engine::Vector3 p = anchor->localPosition();
    anchor->set_localPosition({p.x, p.y, z});
  }
}

void RoleMove::Mirror() {
  if (engine::RectTransform* anchor = role.Get()) {
    engine::Vector3 s = anchor->localScale();
    anchor->set_localScale({-s.x, s.y, s.z});
  }
}

void RoleMove::Play() {
  if (!RoleMoveOpen()) return;
  if (GuideManager::inst && GuideManager::inst->Guiding) return;
  WaitAnim();
}

// StartMove adds one again, so idx 3 becomes 2 and then 3: the same point is targeted. At 0 there
// is nothing to step back from and the walk heads for point 1.
void RoleMove::WaitAnim() {
  if (idx > 0) idx -= 1;
  StartMove(true);
}

void RoleMove::Pause() {
  if (!RoleMoveOpen()) return;
  Stop();
  // Only the walk state is replaced by idle; a gesture in progress is left to the controller.
  if (Framework::AnimController* c = animTest.Get())
    if (c->CurrentID() == RoleAnim::walk) c->ChangeState(RoleAnim::idle);
}

void RoleMove::Stop() {
  move.Kill();
  idle.Kill();
  Standby.Kill();
}

void RoleMove::OnEnable() {
  if (bound_) Play();
}

void RoleMove::OnDisable() { Pause(); }

// Calls Stop rather than Pause, so the tweens, whose callbacks hold this, are killed even while
// walking is switched off.
void RoleMove::OnDestroy() { Stop(); }
