/*
 * Covers single tweens end to end: what each kind writes, easing, delays, loops, control calls,
 * callbacks, targets and the reuse of records. Each test makes its own Engine, starts tweens,
 * steps frames of 1/60 s and then checks values and callback counts. The lambdas capture locals by
 * reference or objects by raw pointer, so those must live as long as the tween may run. One
 * table-driven test runs the various tween helpers through the same timing checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {
// Durations here are chosen to fall on whole frames: 0.5 s is 30 frames.
constexpr double kFrame = 1.0 / 60.0;

// Plain storage for the generic getter and setter tweens. The colour starts at zero in each
// channel, alpha included, so the colour case has a distance to cover in all four.
struct Holder : Component {
  float f = 0;
  int i = 0;
  Vector2 v2;
  Vector3 v3;
  Color c{0, 0, 0, 0};
};

// Both functions take the object as an argument and capture nothing, so the same table entry works
// on any fresh object.
struct KindCase {
  std::string name;
  // Starts a 0.5 s tween on a fresh object; returns the tween.
  std::function<Tween(GameObject*)> start;
  // Distance of the current value from the expected end value.
  std::function<float(GameObject*)> error;
};

float D3(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
float D2(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
RectTransform* RT(GameObject* g) { return g->rectTransform(); }

// An entry's start value must differ clearly from its end value, or the check one frame before the
// end fails. To add a kind, give it a duration of 0.5 s, as the shared test steps exactly 30
// frames.
std::vector<KindCase> KindCases() {
  return {
      {"Move",
       [](GameObject* g) {
         return TweenMove(g->transform(), {10, 20, 0}, 0.5f);
       },
       [](GameObject* g) {
         return D3(g->transform()->position(), {10, 20, 0});
       }},
      {"MoveX", [](GameObject* g) { return TweenMoveX(g->transform(), 7, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->position().x - 7); }},
      {"MoveY", [](GameObject* g) { return TweenMoveY(g->transform(), -7, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->position().y + 7); }},
      {"LocalMove",
       [](GameObject* g) {
         return TweenLocalMove(g->transform(), {1, 2, 3}, 0.5f);
       },
       [](GameObject* g) {
         return D3(g->transform()->localPosition(), {1, 2, 3});
       }},
      {"LocalMoveX", [](GameObject* g) { return TweenLocalMoveX(g->transform(), 5, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->localPosition().x - 5); }},
      {"LocalMoveY", [](GameObject* g) { return TweenLocalMoveY(g->transform(), 5, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->localPosition().y - 5); }},
      {"AnchorPos",
       [](GameObject* g) {
         return TweenAnchorPos(RT(g), {30, -40}, 0.5f);
       },
       [](GameObject* g) {
         return D2(RT(g)->anchoredPosition(), {30, -40});
       }},
      {"AnchorPosX", [](GameObject* g) { return TweenAnchorPosX(RT(g), 30, 0.5f); },
       [](GameObject* g) { return std::fabs(RT(g)->anchoredPosition().x - 30); }},
      {"AnchorPosY", [](GameObject* g) { return TweenAnchorPosY(RT(g), -100, 0.5f); },
       [](GameObject* g) { return std::fabs(RT(g)->anchoredPosition().y + 100); }},
      {"SizeDelta",
       [](GameObject* g) {
         return TweenSizeDelta(RT(g), {100, 43}, 0.5f);
       },
       [](GameObject* g) {
         return D2(RT(g)->sizeDelta(), {100, 43});
       }},
      {"SizeDeltaX", [](GameObject* g) { return TweenSizeDeltaX(RT(g), 0, 0.5f); },
       [](GameObject* g) { return std::fabs(RT(g)->sizeDelta().x); }},
      {"SizeDeltaY", [](GameObject* g) { return TweenSizeDeltaY(RT(g), 250, 0.5f); },
       [](GameObject* g) { return std::fabs(RT(g)->sizeDelta().y - 250); }},
      {"Scale",
       [](GameObject* g) {
         // Passing a Vector3 picks the per-axis overload; z shrinks to 0 here, which the distance
         // check includes.
         return TweenScale(g->transform(), Vector3{1.1f, 1.1f, 0}, 0.5f);
       },
       [](GameObject* g) {
         return D3(g->transform()->localScale(), {1.1f, 1.1f, 0});
       }},
      {"ScaleUniform", [](GameObject* g) { return TweenScale(g->transform(), 0.95f, 0.5f); },
       [](GameObject* g) {
         // The single-number overload has to move all three axes, z included.
         return D3(g->transform()->localScale(), {0.95f, 0.95f, 0.95f});
       }},
      {"ScaleX", [](GameObject* g) { return TweenScaleX(g->transform(), 3, 0.5f); },
       [](GameObject* g) {
         // Comparing the whole vector also shows that the other axes stay at 1.
         return D3(g->transform()->localScale(), {3, 1, 1});
       }},
      {"ScaleY", [](GameObject* g) { return TweenScaleY(g->transform(), 3, 0.5f); },
       [](GameObject* g) {
         return D3(g->transform()->localScale(), {1, 3, 1});
       }},
      {"RotateZ", [](GameObject* g) { return TweenRotateZ(g->transform(), 90, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->rotationZ() - 90); }},
      {"LocalRotateZ", [](GameObject* g) { return TweenLocalRotateZ(g->transform(), -45, 0.5f); },
       [](GameObject* g) { return std::fabs(g->transform()->localEulerAngles().z + 45); }},
      {"LocalRotate",
       [](GameObject* g) {
         // This has a distance to cover only because Fresh turns the object by 30 degrees.
         return TweenLocalRotate(g->transform(), {0, 0, 0}, 0.5f);
       },
       [](GameObject* g) {
         return D3(g->transform()->localEulerAngles(), {0, 0, 0});
       }},
      {"PathLinear",
       [](GameObject* g) {
         return TweenPath(g->transform(), {{10, 0, 0}, {10, 10, 0}}, 0.5f, PathType::Linear);
       },
       [](GameObject* g) {
         // A path ends on its last waypoint; the object's own position serves as the start.
         return D3(g->transform()->position(), {10, 10, 0});
       }},
      {"PathCatmullRom",
       [](GameObject* g) {
         return TweenLocalPath(g->transform(), {{10, 5, 0}, {20, 0, 0}, {30, 8, 0}}, 0.5f, PathType::CatmullRom, 10);
       },
       [](GameObject* g) {
         return D3(g->transform()->localPosition(), {30, 8, 0});
       }},
      {"ShakeRotation", [](GameObject* g) { return TweenShakeRotation(g->transform(), 0.5f, 10.f, 10, 180); },
       [](GameObject* g) {
         // A shake returns to where it began, the 30 degrees set in Fresh, not to zero.
         return D3(g->transform()->localEulerAngles(), {0, 0, 30});
       }},
      {"GenericFloat",
       [](GameObject* g) {
         auto* h = g->GetComponent<Holder>();
         // The lambdas hold a bare pointer to the component. SetTarget ties the tween to it, so
         // the tween stops if the component is destroyed.
         return TweenTo([h] { return h->f; }, [h](float v) { h->f = v; }, 4.f, 0.5f).SetTarget(h);
       },
       [](GameObject* g) { return std::fabs(g->GetComponent<Holder>()->f - 4); }},
      {"GenericInt",
       [](GameObject* g) {
         auto* h = g->GetComponent<Holder>();
         return TweenTo([h] { return h->i; }, [h](int v) { h->i = v; }, 1000, 0.5f).SetTarget(h);
       },
       [](GameObject* g) { return float(std::abs(g->GetComponent<Holder>()->i - 1000)); }},
      {"GenericVector2",
       [](GameObject* g) {
         auto* h = g->GetComponent<Holder>();
         // No target is set, so the holder has to outlive the tween by itself, as it does in the
         // shared test.
         return TweenTo([h] { return h->v2; }, [h](Vector2 v) { h->v2 = v; }, Vector2{3, 4}, 0.5f);
       },
       [](GameObject* g) {
         return D2(g->GetComponent<Holder>()->v2, {3, 4});
       }},
      {"GenericVector3",
       [](GameObject* g) {
         auto* h = g->GetComponent<Holder>();
         return TweenTo([h] { return h->v3; }, [h](Vector3 v) { h->v3 = v; }, Vector3{3, 4, 5}, 0.5f);
       },
       [](GameObject* g) {
         return D3(g->GetComponent<Holder>()->v3, {3, 4, 5});
       }},
      {"GenericColor",
       [](GameObject* g) {
         auto* h = g->GetComponent<Holder>();
         return TweenTo([h] { return h->c; }, [h](Color v) { h->c = v; }, Color{0.5f, 0.5f, 0.5f, 1}, 0.5f);
       },
       [](GameObject* g) {
         // Summing the channel errors lets one small total bound all four.
         Color c = g->GetComponent<Holder>()->c;
         return std::fabs(c.r - 0.5f) + std::fabs(c.g - 0.5f) + std::fabs(c.b - 0.5f) + std::fabs(c.a - 1);
       }},
  };
}

GameObject* Fresh() {
  auto* g = GameObject::Create("t");
  // A tilted start gives the rotation kinds something to undo and lets a return to the start be
  // told apart from a return to zero.
  g->transform()->set_localEulerAngles({0, 0, 30});
  g->AddComponent<Holder>();
  return g;
}
}  // namespace

TEST(Tweens, EachKindReachesItsEndValueAtItsDuration) {
  for (const auto& k : KindCases()) {
    SCOPED_TRACE(k.name);
    // A new engine per case, so tweens of one kind cannot affect the next.
    Engine eng;
    GameObject* g = Fresh();
    bool completed = false;
    // Linear matters for the check at frame 29: it leaves 1/30 of the way, while the default
    // OutQuad would leave just 1/900, which is below the tolerance for the small scale case.
    Tween t = k.start(g).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    eng.StepFrames(29, kFrame);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    // A shake swings around its end value, so it may happen to be close to it at any moment.
    if (k.name != "ShakeRotation") {
      EXPECT_GT(k.error(g), 1e-3f) << "already at the end one frame early";
    }
    eng.Step(kFrame);
    EXPECT_TRUE(completed);
    EXPECT_LT(k.error(g), 1e-3f);
    EXPECT_FALSE(t.IsActive());  // auto-killed
  }
}

TEST(Tweens, ValuesFollowTheEaseBetweenStartAndEnd) {
  Engine eng;
  float v = 10;
  TweenTo([&] { return v; }, [&](float x) { v = x; }, 20.f, 1.f).SetEase(Ease::InQuad);
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(v, 12.5f, 1e-3f);  // 10 + 10 * 0.5^2
  float w = 0;
  TweenTo([&] { return w; }, [&](float x) { w = x; }, 1.f, 1.f).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
  // The first 0.25 s of the 1 s tween read the curve at 0.25 * 2 = 0.5, where its value is 0.25.
  eng.StepFrames(15, kFrame);
  EXPECT_NEAR(w, 0.25f, 1e-3f);  // the curve's key range maps onto the duration
}

TEST(Tweens, DefaultEaseIsOutQuad) {
  Engine eng;
  float v = 0;
  // No SetEase here. OutQuad at half time gives 1 - 0.5^2 = 0.75, while linear would give 0.5.
  TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST(Tweens, DelayHoldsTheStartAndStartValueIsReadWhenTheDelayEnds) {
  Engine eng;
  float v = 0;
  int starts = 0;
  TweenTo([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    ++starts;
  });
  eng.StepFrames(20, kFrame);
  v = 5;  // changed during the delay: the tween starts from here
  eng.StepFrames(10, kFrame);
  // 30 frames use up the delay exactly: the tween has started and read 5, but has not moved yet.
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(v, 5.f, 1e-3f);
  eng.StepFrames(15, kFrame);
  // Half of the way from 5 to 10. Had the start been read at creation, this would be 5.
  EXPECT_NEAR(v, 7.5f, 1e-2f);
  eng.StepFrames(15, kFrame);
  EXPECT_NEAR(v, 10.f, 1e-4f);
}

// A case with n loops needs 2n - 1 samples, because the last quarter second is checked separately
// against endValue.
struct LoopCase {
  LoopType type;
  int loops;
  std::vector<float> samples;  // value at every 0.25 s from 0.25 on (linear 0 -> 1 over 0.5 s)
  float endValue;
};

TEST(Tweens, LoopsRestartYoyoAndIncremental) {
  // Restart drops back to 0 at 0.5 s, Yoyo turns round there, and Incremental starts each loop
  // where the last one ended: at 1.25 s it is halfway through the third loop, at 2.5.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, {0.5f, 0.f, 0.5f}, 1.f},
      {LoopType::Yoyo, 2, {0.5f, 1.f, 0.5f}, 0.f},
      {LoopType::Yoyo, 3, {0.5f, 1.f, 0.5f, 0.f, 0.5f}, 1.f},
      {LoopType::Incremental, 3, {0.5f, 1.f, 1.5f, 2.f, 2.5f}, 3.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type) * 10 + c.loops);
    Engine eng;
    float v = 0;
    int steps = 0, completes = 0;
    TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    for (size_t i = 0; i < c.samples.size(); ++i) {
      eng.StepFrames(15, kFrame);
      // a restart jumps back at the loop boundary itself
      EXPECT_NEAR(v, c.samples[i], 2e-3f) << "at " << (i + 1) * 0.25 << " s";
      // Integer division: 0 after the first sample, then 1 at 0.5 s and 0.75 s. A loop's step
      // callback fires in the very frame that reaches its end.
      EXPECT_EQ(steps, int((i + 1) / 2));
    }
    eng.StepFrames(15, kFrame);
    // The last loop is not wrapped: Restart stays at 1, and two yoyo loops finish back at 0.
    EXPECT_NEAR(v, c.endValue, 1e-4f);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

TEST(Tweens, InfiniteYoyoRunsUntilKilled) {
  Engine eng;
  auto* g = Fresh();
  int steps = 0, completes = 0;
  Tween t = TweenScale(g->transform(), 0.9f, 0.5f)
                .SetLoops(-1, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  eng.StepFrames(600, kFrame);
  EXPECT_TRUE(t.IsPlaying());
  // 600 frames are 10 s, or 20 loops of 0.5 s.
  EXPECT_EQ(steps, 20);
  EXPECT_NEAR(g->transform()->localScale().x, 1.f, 1e-3f);  // back at the start after an even count
  // -1 stands for a duration without end.
  EXPECT_EQ(t.Duration(), -1.f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
}

TEST(Tweens, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Engine eng;
    float v = 0;
    int completes = 0, kills = 0;
    Tween t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    eng.StepFrames(30, kFrame);
    // At half time the value is 5. A plain kill leaves it there; a completing kill first writes
    // the end value and calls OnComplete.
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(v, complete ? 10.f : 5.f, 1e-3f);
    EXPECT_EQ(completes, complete ? 1 : 0);
    // OnKill is called once in either case.
    EXPECT_EQ(kills, 1);
    eng.StepFrames(60, kFrame);
    EXPECT_NEAR(v, complete ? 10.f : 5.f, 1e-3f);  // nothing moves any more
    t.Kill(true);                                  // a second kill on the stale handle does nothing
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
  }
}

TEST(Tweens, CompleteWithAutoKillOffParksAtTheEndAndRestartPlaysAgain) {
  Engine eng;
  float v = 0;
  int completes = 0;
  // Without auto-kill a finished tween keeps its record, so the handle remains valid for Restart
  // until it is killed by hand.
  Tween t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete([&] { ++completes; });
  eng.StepFrames(5, kFrame);
  // Jumps to the end after 5 of 30 frames and calls OnComplete at once, without waiting for a
  // step.
  t.Complete();
  EXPECT_EQ(v, 1.f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // A parked tween ignores further frames, so the completion is not reported again.
  eng.StepFrames(10, kFrame);
  EXPECT_EQ(completes, 1);
  t.Restart();
  // Restart writes the start value immediately, before the next frame.
  EXPECT_EQ(v, 0.f);
  eng.StepFrames(15, kFrame);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  eng.StepFrames(15, kFrame);
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST(Tweens, PauseAndPlay) {
  Engine eng;
  float v = 0;
  Tween t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::Linear);
  eng.StepFrames(30, kFrame);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // Paused frames are not caught up later: the remaining 0.5 s still take 30 frames after Play.
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  t.Play();
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(v, 1.f, 1e-4f);
}

TEST(Tweens, TimeScaleZeroFreezesScaledTweensOnly) {
  Engine eng;
  float scaled = 0, unscaled = 0;
  bool delayed = false;
  TweenTo([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time, so it finishes while the time scale is 0.
  TweenTo([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.f, 0.5f).SetUpdate(true);
  // Delayed calls use scaled time as well and stay frozen with it.
  DelayedCall(0.2f, [&] { delayed = true; });
  Time::set_timeScale(0);
  eng.StepFrames(60, kFrame);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_EQ(unscaled, 1.f);
  EXPECT_FALSE(delayed);
  Time::set_timeScale(1);
  // No time was gained during the freeze: the scaled tween needs its full 0.5 s from here.
  eng.StepFrames(30, kFrame);
  EXPECT_EQ(scaled, 1.f);
  EXPECT_TRUE(delayed);
}

TEST(Tweens, DelayedCallFiresOnceAndKillCancels) {
  Engine eng;
  int a = 0, b = 0;
  DelayedCall(0.25f, [&] { ++a; });
  Tween cancelled = DelayedCall(0.25f, [&] { ++b; });
  // 14 frames are 0.233 s, just short of the delay; the 15th reaches 0.25 s.
  eng.StepFrames(14, kFrame);
  EXPECT_EQ(a, 0);
  cancelled.Kill();
  eng.StepFrames(1, kFrame);
  EXPECT_EQ(a, 1);
  eng.StepFrames(60, kFrame);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST(Tweens, SpeedBasedDurationFollowsTheDistance) {
  Engine eng;
  auto* g = Fresh();
  // With SetSpeedBased the last argument is a speed in units per second: 300 units at 100 take 3
  // s.
  Tween t = TweenAnchorPosY(g->rectTransform(), -300, 100).SetSpeedBased().SetEase(Ease::Linear);
  // Duration is read after a step, as it depends on the distance and so on the start value, which
  // a tween reads when it starts.
  eng.Step(kFrame);
  EXPECT_NEAR(t.Duration(), 3.f, 1e-5f);
  // 90 frames in all, 1.5 s of 3 s, so half of the distance.
  eng.StepFrames(89, kFrame);
  EXPECT_NEAR(g->rectTransform()->anchoredPosition().y, -150, 0.1f);
  eng.StepFrames(90, kFrame);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(g->rectTransform()->anchoredPosition().y, -300, 1e-3f);
}

TEST(Tweens, PathMovesAtEvenSpeedThroughItsWaypoints) {
  Engine eng;
  auto* g = Fresh();
  // From the origin the path is 20 long. Even speed puts the object on the corner after 10 units
  // at half time, and at (10, 5) after 15 units, however the waypoints are spaced.
  TweenPath(g->transform(), {{10, 0, 0}, {10, 10, 0}}, 1.f).SetEase(Ease::Linear);
  eng.StepFrames(30, kFrame);
  EXPECT_LT(Vector3::Distance(g->transform()->position(), {10, 0, 0}), 1e-3f);
  eng.StepFrames(15, kFrame);
  EXPECT_LT(Vector3::Distance(g->transform()->position(), {10, 5, 0}), 1e-3f);

  auto* h = Fresh();
  TweenPath(h->transform(), {{10, 10, 0}, {20, 0, 0}}, 1.f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  float closest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    eng.Step(kFrame);
    // A frame need not land exactly on the waypoint, so the smallest distance is kept. The route
    // is at least 28.3 long, about 0.47 per frame, which puts the nearest sample roughly 0.24 away
    // or less.
    closest = std::min(closest, Vector3::Distance(h->transform()->position(), {10, 10, 0}));
  }
  EXPECT_LT(closest, 0.4f);  // the spline runs through the middle waypoint
  EXPECT_LT(Vector3::Distance(h->transform()->position(), {20, 0, 0}), 1e-3f);
}

TEST(Tweens, ShakeRotationStaysWithinItsStrengthAndEndsAtTheStart) {
  Engine eng;
  auto* g = Fresh();
  TweenShakeRotation(g->transform(), 0.6f, 10.f, 10, 180);
  float most = 0;
  bool moved = false;
  // 36 frames cover the whole 0.6 s.
  for (int i = 0; i < 36; ++i) {
    eng.Step(kFrame);
    float off = std::fabs(g->transform()->localEulerAngles().z - 30);
    most = std::max(most, off);
    // Proves that there was real motion; a shake that did nothing would pass the limit check
    // below.
    moved = moved || off > 1;
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(most, 10.f);
  EXPECT_NEAR(g->transform()->localEulerAngles().z, 30, 1e-3f);
  EXPECT_EQ(g->transform()->localEulerAngles().x, 0);
}

TEST(Tweens, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  Engine eng;
  auto* g = Fresh();
  auto* h = g->GetComponent<Holder>();
  int calls = 0;
  // Both callbacks feed one counter, so a count of 0 shows that losing the target triggers neither
  // of them.
  Tween move = TweenLocalMove(g->transform(), {5, 5, 5}, 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  int sets = 0;
  // The getter reads the component while the setter merely counts, so sets tells how often the
  // tween wrote a value.
  Tween generic = TweenTo([h] { return h->f; }, [&sets](float) { ++sets; }, 1.f, 1.f).SetTarget(h);
  eng.StepFrames(10, kFrame);
  int setsBefore = sets;
  Destroy(g);
  eng.Step(kFrame);  // the destroy happens at the end of this frame
  eng.StepFrames(60, kFrame);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(generic.IsActive());
  EXPECT_EQ(calls, 0);
  // The one extra write belongs to the frame in which Destroy was still pending; the next 60
  // frames add none.
  EXPECT_EQ(sets, setsBefore + 1);
  // Killing or completing the old handles is harmless.
  move.Kill(true);
  // A stale handle, so this call has no effect.
  generic.Complete();
  EXPECT_EQ(calls, 0);
}

TEST(Tweens, KillTweensOfReachesOnlyThatTarget) {
  Engine eng;
  auto* a = Fresh();
  auto* b = Fresh();
  TweenScale(a->transform(), 2.f, 1.f);
  TweenLocalMoveX(a->transform(), 4, 1.f);
  Tween other = TweenScale(b->transform(), 2.f, 1.f);
  eng.StepFrames(30, kFrame);
  // Returns how many tweens it killed. With true they are completed first, so both values jump to
  // their ends from half time.
  EXPECT_EQ(KillTweensOf(a->transform(), true), 2);
  EXPECT_EQ(a->transform()->localScale().x, 2.f);
  EXPECT_EQ(a->transform()->localPosition().x, 4.f);
  EXPECT_TRUE(other.IsPlaying());
  // The killed tweens no longer count as belonging to the target.
  EXPECT_EQ(KillTweensOf(a->transform()), 0);
}

TEST(Tweens, SetTargetOnAPropertyTweenOnlyChangesWhatKillsIt) {
  Engine eng;
  auto* owner = Fresh();
  auto* other = Fresh();
  // The move still writes the transform; the game object is its kill target.
  TweenLocalMoveX(owner->transform(), 4, 1.f).SetTarget(other);
  // At half time the default ease has covered 0.75 of the way, so x is about 3, well inside the
  // bounds below.
  eng.StepFrames(30, kFrame);
  EXPECT_GT(owner->transform()->localPosition().x, 1.f);
  EXPECT_LT(owner->transform()->localPosition().x, 4.f);
  EXPECT_EQ(other->transform()->localPosition().x, 0.f);
  // SetTarget replaced the transform as the kill target, so a kill by transform finds nothing.
  EXPECT_EQ(KillTweensOf(owner->transform()), 0);
  EXPECT_EQ(KillTweensOf(other, true), 1);
  EXPECT_EQ(owner->transform()->localPosition().x, 4.f);

  // Either object going stops it.
  auto* gone = Fresh();
  Tween t = TweenScale(gone->transform(), 2.f, 1.f).SetTarget(other);
  // The kill target is still alive here; losing the transform that the tween writes is enough to
  // stop it.
  DestroyImmediate(gone);
  eng.StepFrames(2, kFrame);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tweens, StaleHandlesNeverReachARecycledSlot) {
  Engine eng;
  float v = 0, w = 0;
  Tween old = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f);
  // The tween lasts 6 frames; the others make sure that its slot has been released.
  eng.StepFrames(10, kFrame);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = TweenTo([&] { return w; }, [&](float x) { w = x; }, 1.f, 1.f);
  EXPECT_EQ(fresh.id().index, old.id().index);  // the slot was reused
  // Old and new handle share a slot index, so the index alone cannot identify a tween: these calls
  // must leave the new one playing.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
}

TEST(Tweens, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
  Engine eng;
  float v = 0;
  int updates = 0;
  // Declared before the assignment so that the callback can capture it by reference; the callback
  // first runs during stepping, when t already holds the tween.
  Tween t;
  t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).OnUpdate([&] {
    // The kill takes effect within the tween's own update, so the count stays at 3 although ten
    // frames run.
    if (++updates == 3) t.Kill();
  });
  float chained = 0;
  TweenTo([&] { return chained; }, [&](float x) { chained = x; }, 1.f, 0.1f).OnComplete([&] {
    // Started from inside the callback of the tween that is just ending; it reads its start value,
    // 1, from the same variable.
    TweenTo([&] { return chained; }, [&](float x) { chained = x; }, 5.f, 0.1f).SetEase(Ease::Linear);
  });
  eng.StepFrames(10, kFrame);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t.IsActive());
  // The first ends in frame 6; the second starts advancing in frame 7: four frames of six by now.
  EXPECT_NEAR(chained, 1.f + 4.f * 4 / 6, 1e-3f);
}

TEST(Tweens, StepsOfTheSameTweensAllocateNoNewRecords) {
  Engine eng;
  std::vector<float> values(200);
  auto startAll = [&] {
    // Each lambda refers to an element of values, which must not be resized while tweens run. 0.05
    // s is 3 frames.
    for (auto& v : values) TweenTo([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.05f);
  };
  startAll();
  eng.StepFrames(5, kFrame);
  TweenManager* m = TweenManager::Find();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->RecordCount(), 0);
  startAll();
  // New tweens take the released slots.
  for (int round = 0; round < 5; ++round) {
    // Five frames outlast the 3-frame tweens, so each batch has released its slots before the next
    // one starts.
    eng.StepFrames(5, kFrame);
    startAll();
  }
  // The last batch has not been stepped yet, so all 200 are active.
  EXPECT_EQ(m->ActiveCount(), 200);
  Tween probe = DelayedCall(1, [] {});
  EXPECT_EQ(probe.id().index, 200u);  // the first slot never used before
}

TEST(Tweens, CompletingAnInfiniteLoopEndsTheCurrentLoop) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    SCOPED_TRACE(int(type));
    Engine eng;
    float v = 0;
    int completes = 0, steps = 0;
    Tween t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    eng.StepFrames(45, kFrame);  // 0.25 s into the second loop
    t.Complete();
    // Complete finishes the loop in progress, as an endless tween has no last one.
    EXPECT_EQ(v, type == LoopType::Yoyo ? 0.f : 1.f);  // a yoyo's second loop ends at the start
    // One step came from the first loop at 0.5 s, the other from the completed second loop.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(Tweens, RestartRunsTheDelayAgain) {
  Engine eng;
  float v = 0;
  int starts = 0;
  Tween t = TweenTo([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                .SetEase(Ease::Linear)
                .SetDelay(0.25f)
                .SetAutoKill(false)
                .OnStart([&] { ++starts; });
  // 1 s is enough for the delay and the tween, 0.75 s together.
  eng.StepFrames(60, kFrame);
  EXPECT_EQ(v, 1.f);
  t.Restart();
  EXPECT_EQ(v, 0.f);
  // 14 frames are 0.233 s, less than the delay of 0.25 s.
  eng.StepFrames(14, kFrame);
  EXPECT_EQ(v, 0.f);  // still in the delay
  eng.StepFrames(16, kFrame);
  // 0.5 s after the restart: the delay used 0.25 s and the tween is halfway through its own 0.5 s.
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_EQ(starts, 1);  // the start value was read once
}
