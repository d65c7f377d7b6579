/*
 * Fades a night layer in when the component is enabled and out when it is disabled. FirstTime
 * looks up the child objects by path and fits them to the screen once, before the first fade.
 * After that OnEnable and OnDisable each end the sequence held in sq and build a new one, so the
 * two directions never run side by side. TapEffect adds a burst on top while the layer is active.
 * Parts that are absent are skipped, and tween callbacks check their Ref before touching an
 * object.
 */
#include "View/PianoGame/NightEffect.h"

#include "Tool/AudioVisualization2D.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {
template <class T>
T* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Gives null both for a missing path and for a transform that is not a rect, so the cast is never
// made on the wrong type.
engine::RectTransform* RectChild(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t && t->IsRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
}

// A skeleton's opacity as a tween.
engine::Tween FadeSkeleton(engine::SkeletonGraphic* g, float alpha, float duration) {
  // The tween may outlive the graphic, so both lambdas go through a Ref: the getter then reports 0
  // and the setter does nothing.
  engine::Ref<engine::SkeletonGraphic> ref(g);
  return engine::TweenTo<float>([ref] { return ref ? ref->color().a : 0.f; },
                                [ref](float a) {
                                  if (engine::SkeletonGraphic* s = ref.Get()) {
                                    engine::Color c = s->color();
                                    c.a = a;
                                    s->set_color(c);
                                  }
                                },
                                alpha, duration)
      .SetTarget(g);
}

// Gives an empty string when there is no graphic, no state or nothing on track 0; OnDisable takes
// empty to mean there is nothing to restore.
std::string CurrentAnimation(engine::SkeletonGraphic* g) {
  engine::AnimationState* state = g ? g->state() : nullptr;
  if (!state) return {};
  if (auto entry = state->GetCurrent(0)) return entry->name();
  return {};
}
}  // namespace

// A rect's size is its sizeDelta plus the part of the parent its anchors span, so that part is
// subtracted. For a size of 900 in a parent 720 wide, anchors from 0 to 1 give 180, while anchors
// at one point give 900. Axis 0 is the width, any other value the height.
float NightEffect::GetSizeDeltaToProduceSize(float size, int axis, engine::RectTransform* rectTransform) {
  if (!rectTransform) return size;
  engine::Transform* parent = rectTransform->parent();
  float parentSize = 0;
  if (parent && parent->IsRect()) {
    engine::Rect r = static_cast<engine::RectTransform*>(parent)->rect();
    parentSize = axis == 0 ? r.width : r.height;
  }
  float span = axis == 0 ? rectTransform->anchorMax().x - rectTransform->anchorMin().x
                         : rectTransform->anchorMax().y - rectTransform->anchorMin().y;
  return size - parentSize * span;
}

engine::Vector2 NightEffect::SetEnvelopeParent(engine::RectTransform* rectTransform, bool flag) {
  engine::RectTransform* own = RectTransform.Get();
  if (!own) return {};
  engine::Rect r = own->rect();
  // 0.5625 is 9/16. A 720 × 1600 rectangle needs a width of 900 to cover its height, giving 900 ×
  // 1600; a 1080 × 1280 one is already wider than 720, giving 1080 × 1920.
  engine::Vector2 box = r.height * 0.5625f < r.width ? engine::Vector2{r.width, r.width / 0.5625f}
                                                     : engine::Vector2{r.height * 0.5625f, r.height};
  if (flag && rectTransform)
    rectTransform->set_sizeDelta(
        {GetSizeDeltaToProduceSize(box.x, 0, rectTransform), GetSizeDeltaToProduceSize(box.y, 1, rectTransform)});
  return box;
}

// Must run once per instance, because the skeleton's scale is multiplied in place and a second run
// would enlarge it again. The init flag guards this for both OnEnable and Prepare.
void NightEffect::FirstTime() {
  init = true;
  ifSecondSkin = PlayNeighbours::UsingSkin() == 2002;
  engine::Transform* root = transform();
  // Set before SetEnvelopeParent is called below, which measures this rect and returns a zero box
  // without it.
  RectTransform = rectTransform();
  bgNight = Child<engine::CanvasGroup>(root, "bg");
  backdrop_ = RectChild(root, "bg");
  anims.clear();
  for (engine::Animator* a : gameObject()->GetComponentsInChildren<engine::Animator>(true)) anims.emplace_back(a);
  skeleton = Child<engine::SkeletonGraphic>(root, "bg/NightEffect");
  left = Child<engine::Image>(root, "SideLeft");
  right = Child<engine::Image>(root, "SideRight");
  originalTree = RectChild(root, "BackBG/originalTree");
  originalBuilding = RectChild(root, "BackBG/originalBuilding");
  moveGroup1_ = RectChild(root, "bg/animation/moveGroup1");
  moveGroup2_ = RectChild(root, "bg/animation/moveGroup2");
  // The play view's width takes precedence over the layer's own. A width of 720 puts the side
  // images at x -360 and 360, with their y kept.
  float w = PianoGameView::Instance ? PianoGameView::Instance->width : RectTransform->rect().width;
  if (engine::Image* l = left.Get())
    l->rectTransform()->set_anchoredPosition({-w / 2, l->rectTransform()->anchoredPosition().y});
  if (engine::Image* r = right.Get())
    r->rectTransform()->set_anchoredPosition({w / 2, r->rectTransform()->anchoredPosition().y});
  // Measures only: with flag false no child is resized, and the box is used for the scales below.
  engine::Vector2 box = SetEnvelopeParent(nullptr, false);
  // Resizes the first child of the first masked object whose first child is a rect, then stops;
  // later masks are left as they are.
  for (engine::Transform* t : root->children()) {
    bool masked = t->gameObject()->GetComponent<engine::Mask>() || t->gameObject()->GetComponent<engine::RectMask2D>();
    if (!masked || t->childCount() == 0 || !t->GetChild(0)->IsRect()) continue;
    maskChild_ = static_cast<engine::RectTransform*>(t->GetChild(0));
    SetEnvelopeParent(maskChild_.Get(), true);
    break;
  }
  if (engine::SkeletonGraphic* s = skeleton.Get()) {
    // The scale is relative to 720 × 1280. A 900 × 1600 box gives 1.25 on both axes, and since the
    // box keeps 9:16 the art is not distorted.
    engine::Vector3 k = s->transform()->localScale();
    s->transform()->set_localScale({k.x * box.x / 720.f, k.y * box.y / 1280.f, k.z});
  }
  // Unlike the skeleton, this child has its scale replaced, so whatever scale it had is lost.
  if (engine::Transform* extra = root->Find("bg/bg (1)")) extra->set_localScale({box.x / 720.f, box.y / 1280.f, 1});
  if (PianoGameView* view = PianoGameView::Instance)
    audio2d = view->gameObject()->GetComponentInChildren<AudioVisualization2D>(true);
}

void NightEffect::OnEnable() {
  if (!init) FirstTime();
  // Ends a fade-out that may still be running, so it cannot pull the same alphas and sizes back
  // down during the fade-in.
  sq.Kill(true);
  sq = engine::NewSequence();
  engine::Ref<NightEffect> self(this);
  engine::CanvasGroup* bg = bgNight.Get();
  engine::RectTransform* own = RectTransform.Get();
  if (bg) {
    // At 0.5 s the PlayOnce object is switched on if there is one; otherwise the particles start
    // here.
    sq.Append(engine::TweenFade(bg, 1, 0.5f).OnComplete([self] {
      NightEffect* n = self.Get();
      if (!n) return;
      if (engine::GameObject* once = n->PlayOnce.Get())
        once->SetActive(true);
      else if (engine::ParticleSystem* p = n->particles.Get())
        p->Play(true);
    }));
    if (engine::RectTransform* b = backdrop_.Get(); b && own) {
      engine::Rect r = own->rect();
      // Grows to three times the layer, for example 2160 × 3840 over 720 × 1280; OnDisable shrinks
      // it back to zero.
      sq.Insert(0, engine::TweenSizeDelta(b, {3 * r.width, 3 * r.height}, 1));
    }
  }
  if (engine::Image* l = left.Get()) sq.Insert(0, engine::TweenFade(l, 1, 0.2f));
  if (engine::Image* r = right.Get()) sq.Insert(0, engine::TweenFade(r, 1, 0.2f));
  if (bg)
    sq.Insert(0.5f, engine::TweenFade(bg, 1, 0.5f).OnComplete([self] {
      NightEffect* n = self.Get();
      if (n && n->PlayOnce)
        if (engine::ParticleSystem* p = n->particles.Get()) p->Play(true);
    }));
  sq.SetTarget(gameObject());
  for (auto& ref : anims)
    if (engine::Animator* a = ref.Get()) {
      a->set_enabled(true);
      // Restarts the current state of layer 0 from its beginning. For the second skin the
      // animators are enabled without this rewind.
      if (!ifSecondSkin && a->layerCount() > 0) a->Play(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, 0);
    }
  if (engine::SkeletonGraphic* s = skeleton.Get()) {
    sq.Insert(0, FadeSkeleton(s, 1, 0.5f));
    // Read before SetAnimation replaces track 0, otherwise the name kept for OnDisable would be
    // "Noloop".
    setupName = CurrentAnimation(s);
    if (engine::AnimationState* state = s->state()) {
      // Plays the intro once, with the looping animation queued behind it on the same track.
      state->SetAnimation(0, "Noloop", false);
      state->AddAnimation(0, "loop", true, 0);
    }
  }
}

void NightEffect::OnDisable() {
  sq.Kill(true);
  sq = engine::NewSequence();
  if (engine::GameObject* once = PlayOnce.Get()) once->SetActive(false);
  for (auto& ref : anims)
    if (engine::Animator* a = ref.Get()) a->set_enabled(false);
  engine::Ref<NightEffect> self(this);
  if (engine::CanvasGroup* bg = bgNight.Get()) {
    // Runs at 0.5 s, after the skeleton's own 0.2 s fade, so the return to the earlier animation
    // happens while it is invisible.
    sq.Append(engine::TweenFade(bg, 0, 0.5f).OnComplete([self] {
      NightEffect* n = self.Get();
      engine::SkeletonGraphic* s = n ? n->skeleton.Get() : nullptr;
      if (!s) return;
      engine::Color c = s->color();
      s->set_color({c.r, c.g, c.b, 0});
      if (!n->setupName.empty())
        if (engine::AnimationState* state = s->state()) state->SetAnimation(0, n->setupName, false);
    }));
    if (engine::RectTransform* b = backdrop_.Get()) sq.Insert(0, engine::TweenSizeDelta(b, {0, 0}, 1));
  }
  if (engine::SkeletonGraphic* s = skeleton.Get()) sq.Insert(0, FadeSkeleton(s, 0, 0.2f));
  if (engine::Image* l = left.Get()) sq.Insert(0, engine::TweenFade(l, 0, 0.2f));
  if (engine::Image* r = right.Get()) sq.Insert(0, engine::TweenFade(r, 0, 0.2f));
  sq.SetTarget(gameObject());
  // Hands the horizontal positions of the two moving groups to the background tree and building,
  // so these stand where the groups were as the layer fades. Their y stays unchanged.
  if (ifSecondSkin) {
    engine::RectTransform* g1 = moveGroup1_.Get();
    engine::RectTransform* g2 = moveGroup2_.Get();
    if (engine::RectTransform* tree = originalTree.Get(); tree && g1)
      tree->set_anchoredPosition({g1->anchoredPosition().x, tree->anchoredPosition().y});
    if (engine::RectTransform* building = originalBuilding.Get(); building && g2)
      building->set_anchoredPosition({g2->anchoredPosition().x, building->anchoredPosition().y});
  }
  if (engine::ParticleSystem* p = particles.Get()) p->Stop(true);
  if (engine::ParticleSystem* p = TapParticles.Get()) p->Stop(true);
}

// Hits that arrive while the layer is off are ignored.
void NightEffect::TapEffect() {
  if (!isActiveAndEnabled()) return;
  if (engine::ParticleSystem* p = TapParticles.Get()) p->Play(true);
  if (AudioVisualization2D* bars = audio2d.Get()) bars->GetNow();
}
