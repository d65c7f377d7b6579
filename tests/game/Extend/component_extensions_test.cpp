/*
 * Checks helpers that act on engine components: a volume fade, a width tween, panel hiding, sprite
 * loading by path and the canvas given to a pool of 2D effects. A test creates its own engine
 * before any object, then calls the helper and inspects the component afterwards. The tweens need
 * stepped frames to progress, whereas the panel, sprite and pool results are checked right after
 * the call.
 */
#include <gtest/gtest.h>

#include "Base/AppManager.h"
#include "Base/ObjectPool.h"
#include "Extend/EngineExtentionMethod.h"
#include "Extend/ImageExtensions.h"
#include "Extend/RectTransformExtension.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using engine::GameObject;

TEST(ComponentExtensions, VolumeFadeReturnsATweenThatEndsInSilence) {
  engine::Engine eng;
  auto* source = GameObject::Create("music", nullptr, false)->AddComponent<engine::AudioSource>();
  source->set_volume(0.8f);
  bool done = false;
  auto t = EngineExtentionMethod::GraduallyOut(source, 0, 0.5f, [&] { done = true; });
  EXPECT_TRUE(t.IsActive());
  // 15 frames end inside the fade and 31 go past its end, so the volume is seen once on the way
  // and once at the target.
  eng.StepFrames(15);
  EXPECT_GT(source->volume(), 0.f);
  EXPECT_LT(source->volume(), 0.8f);
  eng.StepFrames(16);
  EXPECT_FLOAT_EQ(source->volume(), 0.f);
  EXPECT_TRUE(done);
}

TEST(ComponentExtensions, SizeDeltaTweenKeepsTheOtherAxis) {
  engine::Engine eng;
  auto* rect = GameObject::Create("r")->rectTransform();
  rect->set_sizeDelta({100, 40});
  RectTransformExtension::DOSizeDeltaX(rect, 300, 0.5f);
  eng.StepFrames(31);
  // The height of 40 must survive, since only the width is being tweened.
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 40));
}

TEST(ComponentExtensions, PanelAppearanceAndImageSpritePaths) {
  engine::Engine eng;
  auto* panel = GameObject::Create("panel");
  EngineExtentionMethod::PanelAppearance(panel->transform(), false, false);
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  // The panel started without a CanvasGroup, so the helper has to add one. No frame is stepped
  // before the checks, so hiding takes effect within the call.
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(panel->activeSelf());

  // Two separate sprites, so that loading the wrong one cannot pass the comparison.
  auto atlasSprite = engine::Sprite::Create(engine::Texture::Create(2, 2));
  auto addressable = engine::Sprite::Create(engine::Texture::Create(2, 2));
  engine::SpriteRegistry::Current().Register("Atlas/Settlement/NewBest", atlasSprite);
  engine::SpriteRegistry::Current().Register("Skin2001/2001.spriteatlas[miss]", addressable);
  auto* image = GameObject::Create("img")->AddComponent<engine::Image>();
  // A plain path is looked up with Atlas/ in front of it, while the key with square brackets below
  // is found exactly as written.
  ImageExtensions::LoadSprite(image, "Settlement/NewBest");
  EXPECT_EQ(image->sprite(), atlasSprite);
  ImageExtensions::LoadSprite(image, "Skin2001/2001.spriteatlas[miss]");
  EXPECT_EQ(image->sprite(), addressable);
}

TEST(ComponentExtensions, PoolsOfGuideHandsAndTwoDEffectsGetTheirOwnCanvas) {
  engine::Engine eng;
  // AddNewPool gets only this name, so the template is registered before the pool is requested.
  engine::Templates::Register("Test/Fx2D", [](engine::Transform* p) { return GameObject::Create("Fx2D", p); });
  auto* root = GameObject::Create("AppManager", nullptr, false);
  auto* app = root->AddComponent<AppManager>();
  // Both parents are set before Init and AddNewPool, because the new pool is placed under uiPool.
  app->objectPool = GameObject::Create("ObjectPool", root->transform(), false)->transform();
  app->uiPool = GameObject::Create("UIPool", root->transform())->transform();
  ObjectPool::Init();
  ObjectPool::AddNewPool("Test/Fx2D");
  // uiPool was empty until AddNewPool, so its first child is the object made for this pool.
  auto* canvas = app->uiPool->GetChild(0)->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 300);
}
