#pragma once
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

// A sprite (or, without one, a flat colour) in the rectangle: simple, nine-sliced, tiled, or filled
// by an amount along an axis or around a centre.
class Image : public Graphic, public ILayoutElement {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0, TopLeft 1,
  // TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0, Left 1, Top 2, Right 3.

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void set_type(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float a);
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int o);
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool c);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool c);
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool p);
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void set_pixelsPerUnitMultiplier(float m);

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the sprite's size in units.
  void SetNativeSize();
  bool hasBorder() const { return sprite_ && !sprite_->border().IsZero(); }

  Texture* mainTexture() const override { return sprite_ ? sprite_->texture() : nullptr; }

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void Simple(VertexHelper& vh, Rect r);
  void Sliced(VertexHelper& vh, Rect r);
  void Tiled(VertexHelper& vh, Rect r);
  void Filled(VertexHelper& vh, Rect r);
  Rect DrawingRect(Rect r) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1.f;
};

// A texture (any part of it, by `uvRect`) stretched over the rectangle.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    SetVerticesDirty();
  }
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(Rect r) {
    uvRect_ = r;
    SetVerticesDirty();
  }
  void SetNativeSize();
  Texture* mainTexture() const override { return texture_.get(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
