/*
 * Shows one child skeleton at a time and slides their shared parent between two points. Swap picks
 * a child and starts the run, while SaveIndex picks one and stops it. A finished run reverses
 * toEnd and schedules the next through wait_, so tweener and wait_ form one loop and are killed
 * together. Init has to come first, because it fills the skeleton list.
 */
#include "View/Room/RobotSwap.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace {

const char* LoopOf(int child) { return child == 0 ? "坦克扫地" : child == 1 ? "瓢虫扫地" : "xunhuan飞船02"; }

}  // namespace

void RobotSwap::Init() {
  target = gameObject()->rectTransform();
  index = -1;
  startPos = {173.4f, -49.1f};
  endPos = {318.4f, 21.9f};
  pauseTime = 1.25f;
  singleRunTime = 3;
  toEnd = true;
  skeletons.clear();
  for (engine::Transform* child : transform()->children()) {
    // A child without a skeleton still gets an entry, so list positions keep matching child
    // positions.
    skeletons.emplace_back(child->gameObject()->GetComponent<engine::SkeletonGraphic>());
    child->gameObject()->SetActive(false);
  }
}

void RobotSwap::Show(int order) {
  if (index >= 0 && index < transform()->childCount()) transform()->GetChild(index)->gameObject()->SetActive(false);
  // Orders count from 1 and children from 0, so order 3 shows child 2. An order out of range
  // leaves index at -1, which RobotStartUp takes as nothing to move.
  index = order - 1;
  if (index < 0 || index >= static_cast<int>(skeletons.size())) {
    index = -1;
    return;
  }
  transform()->GetChild(index)->gameObject()->SetActive(true);
  engine::SkeletonGraphic* s = skeletons[static_cast<size_t>(index)].Get();
  if (order == 3)
    PlayRigAnim(s, "qifei飞船01", false, [this] { ShipSwap(); });
  else
    PlayRigAnim(s, LoopOf(index), true, nullptr);
}

void RobotSwap::Swap(int order) {
  if (!gameObject()->activeInHierarchy()) return;
  Show(order);
  RobotStartUp();
}

void RobotSwap::SaveIndex(int order) {
  if (!gameObject()->activeInHierarchy()) return;
  tweener.Kill();
  wait_.Kill();
  Show(order);
}

void RobotSwap::ShipSwap() {
  if (index < 0 || index >= static_cast<int>(skeletons.size())) return;
  PlayRigAnim(skeletons[static_cast<size_t>(index)].Get(), "xunhuan飞船02", true, nullptr);
}

void RobotSwap::PlayRigAnim(engine::SkeletonGraphic* skeleton, const std::string& animation, bool loop,
                            std::function<void()> complete) {
  if (!skeleton || !skeleton->IsValid()) return;
  auto current = skeleton->state()->GetCurrent(0);
  // A loop that is already playing carries on without a jump; a one-shot restarts on each call.
  if (current && current->loop && current->name() == animation) return;
  auto entry = skeleton->state()->SetAnimation(0, animation, loop);
  if (!entry) return;
  skeleton->Refresh();
  // The handler belongs to this one-shot entry: it runs once, when the entry completes.
  if (!loop && complete) entry->Complete.Add([complete](engine::TrackEntry&) { complete(); });
}

void RobotSwap::RobotStartUp() {
  tweener.Kill();
  wait_.Kill();
  if (!gameObject()->activeInHierarchy() || index < 0) return;
  engine::RectTransform* rect = target.Get();
  if (!rect) return;
  auto face = [this](int child, float x) {
    if (child < transform()->childCount()) transform()->GetChild(child)->set_localScale({x, 1, 1});
  };
  if (toEnd) {
    // Only child 1 mirrors with the direction; children 0 and 2 keep scales -1 and 1 both ways.
    face(0, -1), face(1, 1), face(2, 1);
  } else {
    face(0, -1), face(1, -1), face(2, 1);
  }
  // Movement resumes 1.5 s after an arrival: 1.25 s of wait_ plus this 0.25 s delay. toEnd changes
  // only on completion, so an interrupted run later heads for the same end.
  tweener = engine::TweenAnchorPos(rect, toEnd ? endPos : startPos, singleRunTime)
                .SetEase(engine::Ease::Linear)
                .SetDelay(0.25f)
                .SetTarget(this)
                .OnComplete([this] {
                  toEnd = !toEnd;
                  wait_ = engine::DelayedCall(pauseTime, [this] { RobotStartUp(); }).SetTarget(this);
                });
}

void RobotSwap::SwapRestart() {
  if (!gameObject()->activeInHierarchy() || index < 0 || index >= static_cast<int>(skeletons.size())) return;
  engine::GameObject* shown = transform()->GetChild(index)->gameObject();
  shown->SetActive(false);
  shown->SetActive(true);
  // LoopOf gives the ship its hovering loop here, so it does not take off again.
  PlayRigAnim(skeletons[static_cast<size_t>(index)].Get(), LoopOf(index), true, nullptr);
  RobotStartUp();
}

void RobotSwap::Pause() {
  wait_.Kill();
  tweener.Kill();
}

void RobotSwap::OnDisable() {
  Pause();
  disable = true;
}

void RobotSwap::OnEnable() {
  // The flag separates a return after OnDisable from the first enabling, when no variant has been
  // chosen yet.
  if (disable) {
    disable = false;
    SwapRestart();
  }
}
