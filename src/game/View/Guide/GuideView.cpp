/*
 * Points the player at one control on the main canvas. OnInit caches the child nodes, and later
 * code checks each for null. OnShow reads four strings, places the head and the text, and gives
 * the target's path to PlaceLater, which tries PlaceOnTarget once a frame until the target is
 * found or the tries run out. PlaceOnTarget moves the circle, lets ArrowLookTarget set the arrow
 * and restarts the pulse. The counter shown_ ties waiting tries to their showing.
 */
#include "View/Guide/GuideView.h"

#include <cmath>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

GuideView* GuideView::Inst = nullptr;

namespace {

constexpr float kPi = 3.14159265358979f;

// Paths are relative to the main canvas; without an app or a canvas the result is null, which
// counts as a target not found.
engine::Transform* UnderCanvas(const std::string& path) {
  AppManager* app = AppManager::inst;
  engine::RectTransform* canvas = app ? app->mainCanvas.Get() : nullptr;
  return canvas ? canvas->Find(path) : nullptr;
}

}  // namespace

void GuideView::OnInit() {
  UIView::OnInit();
  Inst = this;
  engine::Transform* t = transform();
  if (engine::Transform* b = t->Find("btn_force_click_ui"))
    btn_force_click_ui = b->gameObject()->GetComponent<UIButton>();
  t_riggui_circle = t->Find("circle");
  t_arrowParent = t->Find("arrow");
  if (engine::Transform* h = t->Find("Tip/img_head")) img_head = h->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* x = t->Find("Tip/TextParent")) texts_parent = x->gameObject();
  if (engine::Transform* x = t->Find("Tip/TextParent/txt_guideText"))
    txt_guideText = x->gameObject()->GetComponent<engine::Text>();
  if (btn_force_click_ui) {
    btn_force_click_ui->AddClick([] {});  // the tutorial message is its only action
    btn_force_click_ui->gameObject()->SetActive(false);
  }
}

void GuideView::OnDestroy() {
  // Another GuideView may have set Inst in its OnInit meanwhile, so only the view's own entry is
  // cleared.
  if (Inst == this) Inst = nullptr;
}

void GuideView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  auto* a = ArgAs<StringArrayArg>(arg);
  // With fewer than four strings nothing is moved, and shown_ stays as it is, so tries already
  // waiting go on.
  if (!a || a->value.size() < 4) return;
  const std::string& root = a->value[0];
  const std::string& button = a->value[1];
  const std::string& code = a->value[2];
  const std::string& key = a->value[3];
  // A button of "--" means there is no single control, so the root path itself becomes the target.
  const std::string target = button == "--" ? root : button;

  // The head's parent also holds the text frame, so moving it shifts both together.
  engine::RectTransform* block = img_head ? img_head->transform()->parent()->gameObject()->rectTransform() : nullptr;
  if (block && !code.empty()) {
    float y = 0;
    bool place = true;
    // The first letter of the code picks the height, for example 'M' gives y -100. Any other
    // letter leaves the block where it was last placed.
    switch (code[0]) {
      case 'T':
        y = TopY;
        break;
      case 'M':
        y = MidY;
        break;
      case 'S':
        y = MidBottomY;
        break;
      case 'B':
        y = BottomY;
        break;
      default:
        place = false;
    }
    if (place) block->set_anchoredPosition({block->anchoredPosition().x, y});
  }
  if (img_head) {
    engine::RectTransform* head = img_head->rectTransform();
    // The view can be shown again with the head already moved, so the sign is dropped first: from
    // either -265 or 265, a second letter 'L' gives -265 unmirrored, and anything else gives 265
    // mirrored.
    float x = std::fabs(head->anchoredPosition().x);
    if (code.size() > 1 && code[1] == 'L') {
      head->set_anchoredPosition({-x, head->anchoredPosition().y});
      head->set_localScale({1, 1, 1});
    } else {
      head->set_anchoredPosition({x, head->anchoredPosition().y});
      head->set_localScale({-1, 1, 1});
    }
  }
  if (key == "--") {
    if (texts_parent) texts_parent->SetActive(false);
    if (txt_guideText) txt_guideText->set_text("--");
  } else {
    if (texts_parent) texts_parent->SetActive(true);
    if (txt_guideText) txt_guideText->set_text(WordConfig::GetValue(key));
  }
  // The target's rectangle is laid out by the next frame.
  ++shown_;
  PlaceLater(target, shown_, kPlaceTries);
}

void GuideView::PlaceLater(const std::string& target, int shown, int tries) {
  // The view may be gone by the next frame, so the callback tests this reference before using it.
  engine::Ref<GuideView> self(this);
  CoroutineManager::DelayFrameInvoke(
      [self, target, shown, tries] {
        // A later showing places its own target; one not built yet is looked for again.
        if (!self || self->shown_ != shown) return;
        // The count includes the current try, so kPlaceTries of 120 means at most 120 tries, one
        // per frame; after that the pointer stays as it was.
        if (!self->PlaceOnTarget(target) && tries > 1) self->PlaceLater(target, shown, tries - 1);
      },
      1);
}

void GuideView::ShowPointer(bool on) {
  if (t_riggui_circle) t_riggui_circle->gameObject()->SetActive(on);
  if (t_arrowParent) t_arrowParent->gameObject()->SetActive(on);
}

bool GuideView::PlaceOnTarget(const std::string& targetPath) {
  engine::Transform* target = UnderCanvas(targetPath);
  if (!target || !t_riggui_circle) return false;
  ShowPointer(true);
  t_riggui_circle->set_position(target->position());
  ArrowLookTarget(target);
  // For this one name the circle moves right by half the target's sizeDelta width, for example by
  // 100 for 200. ArrowLookTarget makes the same shift for the arrow, so the two have to change
  // together.
  if (target->gameObject()->name() == "btn_task_par") {
    if (engine::RectTransform* r = target->gameObject()->rectTransform()) {
      engine::Vector3 p = t_riggui_circle->position();
      t_riggui_circle->set_position({p.x + std::fabs(r->sizeDelta().x) * 0.5f, p.y, p.z});
    }
  }
  // The old pulse loops without end, so it is stopped before the scale is reset; otherwise two
  // tweens would drive the same circle. The new one swings between 1 and 1.12, half a second each
  // way.
  if (circlePulse.IsActive()) circlePulse.Kill(false);
  t_riggui_circle->set_localScale({1, 1, 1});
  circlePulse = engine::TweenScale(t_riggui_circle, 1.12f, 0.5f);
  circlePulse.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(gameObject());
  return true;
}

void GuideView::ArrowLookTarget(engine::Transform* target) {
  if (!t_arrowParent || !target) return;
  // UI world space is screen pixels, so positions are the screen points.
  engine::Vector3 from = t_arrowParent->position(), to = target->position();
  float dx = to.x - from.x, dy = to.y - from.y;
  // atan2 measures from the right while the arrow points up at angle 0, hence the 90 taken off: a
  // target straight to the right gives -90. With no distance there is no direction, and the arrow
  // stays upright.
  float angle = (dx == 0 && dy == 0) ? 0.f : std::atan2(dy, dx) * 180.f / kPi - 90.f;
  t_arrowParent->set_localEulerAngles({0, 0, angle});
  bool taskBar = target->gameObject()->name() == "btn_task_par";
  // From (0, 0) to (300, 400) the length is 500, so the arrow moves 485 and stops at (291, 388).
  // It starts from wherever the last placement left it, and closer than the margin the result is
  // negative and moves it back.
  float distance = std::sqrt(dx * dx + dy * dy) - (taskBar ? 25.f : 15.f);
  float rad = (angle + 90.f) * kPi / 180.f;  // the arrow's up direction
  t_arrowParent->set_position({from.x + std::cos(rad) * distance, from.y + std::sin(rad) * distance, from.z});
  // The shift comes after the turn and does not change the angle.
  if (taskBar) {
    if (engine::RectTransform* r = target->gameObject()->rectTransform()) {
      engine::Vector3 p = t_arrowParent->position();
      t_arrowParent->set_position({p.x + std::fabs(r->sizeDelta().x) * 0.5f, p.y, p.z});
    }
  }
}
