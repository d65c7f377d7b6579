#pragma once
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Text in the rectangle, one quad per glyph from the shared glyph atlas. The layout is kept until the
// text, its settings or the rectangle's width change; a colour change only recolours the quads.
// Truncate drops the lines below the rectangle but always keeps the first one.
class Text : public Graphic, public ILayoutElement {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  Text();

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  const std::shared_ptr<Font>& font() const { return font_; }
  void set_font(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s);
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle s);
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s);
  bool supportRichText() const { return richText_; }
  void set_supportRichText(bool r);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void set_horizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void set_verticalOverflow(VerticalWrapMode m);

  // Measured with the real font: the widest line without wrapping, and the height when wrapped at the
  // rectangle's current width.
  float preferredWidth() const override;
  float preferredHeight() const override;

  Texture* mainTexture() const override;
  bool pixelSnap() const override { return true; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool NeedsRebuild() const override;

 private:
  void Changed();
  TextSettings Settings(bool wrap) const;
  const TextLayout& LayoutFor(float width, bool wrap) const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;

  uint64_t version_ = 1;
  struct Cache {
    uint64_t version = 0;
    float width = -1;
    bool wrap = false;
    TextLayout layout;
  };
  mutable Cache unwrapped_, wrapped_;
  uint64_t meshAtlasGeneration_ = 0;
};

}  // namespace engine
