/*
 * Runs the row that leads into the next chapter and supplies the sparkle loop it shares with the
 * task rows. A tap moves the room first, then the task chain if its open list is empty, hides the
 * list and announces the new chapter. With a room template that announcement waits for the room's
 * refresh event; without one it goes out at once.
 */
#include "View/MainTask/MainTaskNextItem.h"

#include <memory>

#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/MainTask/GuideHold.h"
#include "View/MainTask/MainTask.h"
#include "View/MainTask/MainTaskView.h"
#include "View/Room/RoomManager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace {

template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

engine::Tween StartTaskSparkle(engine::ParticleSystem* star) {
  // The loop can outlive the particle system, so each round checks the Ref first.
  engine::Ref<engine::ParticleSystem> ref(star);
  auto restart = [ref] {
    if (engine::ParticleSystem* ps = ref.Get()) {
      ps->Stop();
      ps->Clear();
      ps->Play();
    }
  };
  engine::Sequence s = engine::NewSequence();
  s.AppendCallback(restart);
  s.AppendInterval(2.216f);
  // Bursts come at 0.65 s, 2.866 s, 5.082 s and so on. The loop never ends by itself, so the
  // caller must keep the returned tween and kill it.
  s.SetLoops(-1).SetDelay(0.65f);
  return s;
}

void MainTaskNextItem::Init() {
  engine::Transform* root = transform();
  Icon = At<engine::Image>(root, "headBack/head");
  if (engine::Transform* light = root->Find("obj_light")) obj_light = light->gameObject();
  star = At<engine::ParticleSystem>(root, "obj_light/星星");
  engine::Ref<MainTaskNextItem> self(this);
  if (auto* button = At<UIButton>(root, "purchase")) {
    button->AddBothBtnDownAndUp(false);
    button->AddClick([self] {
      if (self) self->OnClickNext();
    });
  }
}

void MainTaskNextItem::OnDisable() { tweenerStar.Kill(); }

void MainTaskNextItem::OnRefresh() {
  int chapter = MainTask::inst ? MainTask::inst->chapter : 101;
  if (Icon) {
    // Other chapters have no head here and keep the icon already shown.
    if (chapter == 101)
      ImageExtensions::LoadSprite(Icon, "Chapter102/Atlas/Cloth102.spriteatlas[鳄鱼落魄头像]");
    else if (chapter == 102)
      ImageExtensions::LoadSprite(Icon, "Chapter103/Atlas/Cloth103.spriteatlas[落魄鲨鱼]");
  }
  if (obj_light) obj_light->SetActive(true);
  tweenerStar.Kill();
  tweenerStar = StartTaskSparkle(star);
}

void MainTaskNextItem::OnClickNext() {
  MainTask* chain = MainTask::inst;
  if (!chain) return;
  // Must precede InitNextTask, which moves the chain's chapter on: from 101 the room gets 102, but
  // afterwards the same sum would give 103.
  if (RoomManager::inst) RoomManager::inst->SetChapter(chain->chapter + 1);
  // The chain moves only when no open task is left and the next chapter is at most 103; otherwise
  // chain->chapter below is still the old one.
  if (chain->chapter + 1 <= 103 && chain->GetTaskCount() == 0) chain->InitNextTask();
  if (ViewManager::IsOpenView(MainTaskView::kPath)) ViewManager::HideView(MainTaskView::kPath);
  RefreshNavigationUnlessHeld("enter_new_room", chain->chapter);
  if (!engine::Templates::Has(ViewType::RoomView)) {
    // No room in this build to rebuild: the new chapter is entered at once.
    EventManager::Dispatch("enter_new_room", std::make_shared<IntArg>(chain->chapter));
    return;
  }
  // The listener needs its own handle, which exists only after AddListener returns, hence the
  // shared slot. It holds a weak pointer so that the listener doesn't keep itself alive.
  auto reg = std::make_shared<std::weak_ptr<EventListener>>();
  *reg = EventManager::AddListener(
      "room_refresh_finish",
      [reg](ArgPtr) {
        auto self = reg->lock();
        if (!self || !self->obj) return;
        // Clearing obj makes this fire once: a later room refresh stops at the test above.
        self->obj = nullptr;
        int now = MainTask::inst ? MainTask::inst->chapter : 0;
        EventManager::Dispatch("enter_new_room", std::make_shared<IntArg>(now));
      },
      gameObject());
  // Opened after the listener is added, so a refresh that finishes at once is not missed.
  ViewManager::OpenView(ViewType::RoomView);
}
