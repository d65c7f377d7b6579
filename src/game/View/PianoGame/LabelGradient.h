#pragma once
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

// A four-corner colour gradient: top corners, then bottom corners.
struct ColorGradient {
  engine::Color topLeft, topRight, bottomLeft, bottomRight;
};

inline constexpr ColorGradient kWhiteGradient{engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                              engine::Color::white()};

// Tints a graphic's mesh with a gradient over its rectangle (multiplied into the vertex colours).
class LabelGradient : public engine::BaseMeshEffect {
 public:
  void Set(const ColorGradient& gradient);
  const ColorGradient& gradient() const { return gradient_; }
  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  ColorGradient gradient_ = kWhiteGradient;
};
