#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color32.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

// A parallelogram image: every vertex moves right by offset × (y − y₀) / height.
class ShapeImage : public engine::Image {
 public:
  float offset = 0;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

// A sliced bar whose length follows its fill amount and keeps its end caps (squeezing them once the
// bar is shorter than both).
class SliderImage : public engine::Image {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

enum class GradientDirection { Horizontal = 0, Vertical = 1, LeftUpToRightDown = 2, LeftDownToRightUp = 3 };

// A gradient over a text's vertices, with an optional drop shadow and a VIP colour pair.
class TextGradient : public engine::BaseMeshEffect {
 public:
  engine::Color32 topColor = engine::Color32(255, 255, 255, 255);
  engine::Color32 bottomColor = engine::Color32(0, 0, 0, 255);
  GradientDirection gradientDirection = GradientDirection::Horizontal;
  bool useEffect = false;
  int EffectTimes = 1;
  engine::Color effectColor{0, 0, 0, 0.5f};
  engine::Vector2 effectDistance{1, -1};
  bool ifVip = false;
  engine::Color vipTopColor{0.992f, 0.831f, 0.043f, 1};
  engine::Color vipBotColor{0.984f, 0.765f, 0.051f, 1};

  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  std::vector<engine::UIVertex> verts_;
};

// A two-colour gradient at any angle over an image.
class ImageGradient : public engine::BaseMeshEffect {
 public:
  engine::Color Color1 = engine::Color::white();
  engine::Color Color2 = engine::Color::white();
  float Angle = -90;

  void ModifyMesh(engine::VertexHelper& vh) override;
};

// A bold outline: the shadow copied around the text; the diagonal copies come within a budget of 50
// counted elements per frame (plus the first), and the axis copies only outside eco mode.
class BoldOutline : public engine::Shadow {
 public:
  bool IsEcoMode = true;
  static constexpr int OUTLINE_BUDGET = 50;

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Counts this call against the frame's budget; true when it is within.
  static bool TakeBudget();
};
