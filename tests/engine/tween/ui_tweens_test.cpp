/*
 * Starts four tweens of different lengths on a canvas group, an image and a text, advances the
 * engine by fixed steps, and checks the finished values, a half-way value and cancelling.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

TEST(UiTweens, FadesColoursAndFillsReachTheirEnds) {
  Engine eng;
  auto* go = GameObject::Create("view");
  auto* group = go->AddComponent<CanvasGroup>();
  auto* img = GameObject::Create("img", go->transform())->AddComponent<Image>();
  auto* txt = GameObject::Create("txt", go->transform())->AddComponent<Text>();
  txt->set_color({0.2f, 0.3f, 0.4f, 1});
  group->alpha = 0;
  img->set_fillAmount(0);
  TweenFade(group, 1, 0.3f);
  TweenColor(img, {0.5f, 0.5f, 0.5f, 1}, 0.1f);
  TweenFillAmount(img, 1, 0.6f).SetEase(Ease::Linear);
  TweenFade(txt, 0.4f, 0.2f);
  // 18 frames of 1/60 s make 0.3 s, so both fades and the colour have ended while the 0.6 s linear
  // fill is at half. That fill is the one tween left on img to kill.
  eng.StepFrames(18, 1.0 / 60);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(img->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(txt->color().a, 0.4f);
  EXPECT_FLOAT_EQ(txt->color().r, 0.2f);  // a fade keeps the colour
  // Killing by component reaches the running fill.
  EXPECT_EQ(KillTweensOf(img), 1);
}
