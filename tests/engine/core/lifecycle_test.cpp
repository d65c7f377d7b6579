/*
 * Steps an engine frame by frame and compares the results with exact expectations: callback order,
 * deferred destruction, handles, path lookup and rect layout. The lifecycle tests attach a
 * Recorder whose callbacks append "tag:callback" to a vector owned by the test. Object creation
 * takes no engine argument, so each test constructs an Engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

// Entries are dropped while log is null, so a recorder that is not wired yet stays silent.
// onUpdate runs after the Update entry is logged and lets a test act from inside the frame.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::function<void(Recorder*)> onUpdate;
  void Rec(const char* what) { if (log) log->push_back(tag + ":" + what); }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override {
    Rec("Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// Leaves the object's own active flag as it found it. If the object and its parents are active,
// the last SetActive is what fires Awake and OnEnable, with log and tag already set.
Recorder* Add(GameObject* go, std::vector<std::string>& log, const char* tag) {
  // Built on an inactive object so the recorder is wired before Awake.
  bool was = go->activeSelf();
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->log = &log;
  r->tag = tag;
  go->SetActive(was);
  return r;
}

}  // namespace

TEST(Lifecycle, OrderAcrossFramesAndActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine eng;
  auto* go = GameObject::Create("a");
  Add(go, log, "a");
  eng.Step(1 / 60.0);
  go->SetActive(false);
  eng.Step(1 / 60.0);
  go->SetActive(true);
  eng.Step(1 / 60.0);
  // Start comes once, just before the first Update. The frame stepped while inactive adds nothing,
  // and reactivation gives OnEnable without a second Awake or Start.
  std::vector<std::string> want = {"a:Awake",     "a:OnEnable",  "a:Start",  "a:Update",
                                   "a:LateUpdate", "a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"};
  EXPECT_EQ(log, want);
}

TEST(Lifecycle, InactiveParentDefersAwakeAndChildFollowsParent) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine eng;
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent->transform());
  Add(child, log, "c");
  // The child's own flag is true, but it also needs an active parent, so Add's last SetActive woke
  // nothing. Activating the parent does it at once, without a Step.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST(Lifecycle, DestroyInsideUpdateTakesEffectAtEndOfFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine eng;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* ra = Add(a, log, "a");
  Add(b, log, "b");
  Ref<GameObject> refB(b);
  ra->onUpdate = [&](Recorder*) { Destroy(refB.Get()); };
  eng.Step(1 / 60.0);
  // b still updates in the frame it was destroyed in, then is gone.
  EXPECT_FALSE(refB);
  EXPECT_NE(std::find(log.begin(), log.end(), "b:Update"), log.end());
  EXPECT_EQ(log.back(), "b:OnDestroy");
  log.clear();
  // refB reads null from here on, so the callback is removed before another frame would pass that
  // null to Destroy.
  ra->onUpdate = nullptr;
  eng.Step(1 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, HandlesReadNullAfterDestroyAndSlotsAreNotConfused) {
  Engine eng;
  auto* go = GameObject::Create("x");
  auto* child = GameObject::Create("y", go->transform());
  Ref<GameObject> r(go), rc(child);
  Ref<Transform> rt(child->transform());
  // Takes the child and its transform along, and at once: the handles read null with no Step in
  // between.
  DestroyImmediate(go);
  EXPECT_FALSE(r);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rt);
  auto* again = GameObject::Create("z");  // likely reuses a slot
  EXPECT_FALSE(r);
  EXPECT_EQ(Ref<GameObject>(again).Get(), again);
}

TEST(Hierarchy, FindByPathSiblingsAndTemplates) {
  Engine eng;
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  GameObject::Create("b", a->transform());
  auto* c = GameObject::Create("c", root->transform());
  EXPECT_EQ(root->transform()->Find("a/b")->gameObject()->name(), "b");
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  EXPECT_EQ(GameObject::Find("b"), root->transform()->Find("a/b")->gameObject());

  Templates::Register("Test/Thing", [](Transform* parent) {
    auto* go = GameObject::Create("Thing", parent);
    GameObject::Create("Inner", go->transform());
    return go;
  });
  auto* inst = Templates::Instantiate("Test/Thing", root->transform());
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->name(), "Thing(Clone)");
  EXPECT_NE(inst->transform()->Find("Inner"), nullptr);
  EXPECT_EQ(inst->transform()->parent(), root->transform());
  EXPECT_EQ(Templates::Instantiate("Test/Missing"), nullptr);
}

TEST(RectTransformLayout, AnchorsPivotAndWorldCorners) {
  Engine eng;
  auto* canvas = GameObject::Create("canvas");
  auto* crt = canvas->rectTransform();
  crt->set_sizeDelta({720, 1280});
  auto* child = GameObject::Create("child", canvas->transform());
  auto* rt = child->rectTransform();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 0});
  rt->set_pivot({0.5f, 0});
  rt->set_sizeDelta({-20, 100});
  rt->set_anchoredPosition({0, 10});
  // Width is the anchor span plus sizeDelta: 720 * (1 - 0) - 20 = 700. The y anchors coincide, so
  // the height is just 100.
  EXPECT_FLOAT_EQ(rt->size().x, 700);
  EXPECT_FLOAT_EQ(rt->size().y, 100);
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // The canvas is centred on the origin, so its bottom edge is at y = -640. The child's bottom
  // pivot sits 10 above that, at -630, and its top 100 higher, at -530.
  EXPECT_FLOAT_EQ(c[0].x, -350);
  EXPECT_FLOAT_EQ(c[0].y, -630);
  EXPECT_FLOAT_EQ(c[2].x, 350);
  EXPECT_FLOAT_EQ(c[2].y, -530);
  rt->set_position({100, 0, 0});
  EXPECT_NEAR(rt->position().x, 100, 1e-4);
  // The pivot is now at world y = 0, which is 640 above its anchor at -640.
  EXPECT_NEAR(rt->anchoredPosition().y, 640, 1e-3);
}
