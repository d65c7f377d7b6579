/*
 * Builds sprites as pixel rectangles over a shared texture and turns them into texture coordinates
 * on request, reading only the texture's name and size, so a deferred texture stays unpainted.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // Read before the move below, which leaves `texture` null.
  s->name = texture->name;
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, SpriteBorder border) {
  if (!texture) return nullptr;
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, border);
}

UVRect Sprite::outerUV() const {
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

UVRect Sprite::innerUV() const {
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // Left and bottom borders add, right and top subtract: x 64 with a left border of 16 on a
  // texture 256 wide gives uMin 80 / 256 = 0.3125.
  return {(rect_.x + border_.left) / w, (rect_.y + border_.bottom) / h, (rect_.xMax() - border_.right) / w,
          (rect_.yMax() - border_.top) / h};
}

}  // namespace engine
