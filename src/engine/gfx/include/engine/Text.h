#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/TextCache.h"

namespace engine {

// A UI text: rich-text markup, wrapped and aligned inside its rectangle. The rasterised lines
// are cached by content, so text that does not change is drawn without being laid out again.
class Text : public Graphic {
 public:
  Text() { raycastTarget_ = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { DrawRevision::Assign(text_, std::move(text)); }
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { DrawRevision::Assign(font_, std::move(name)); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { DrawRevision::Assign(fontSize_, size); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { DrawRevision::Assign(alignment_, a); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool w) { DrawRevision::Assign(wrap_, w); }
  bool richText() const { return richText_; }
  void SetRichText(bool r) { DrawRevision::Assign(richText_, r); }

  // The size the laid-out text takes at the current rectangle width, in canvas pixels.
  Vec2 PreferredSize() const;
  void DrawGraphic(RenderContext& ctx, const Rect& area) override;

 private:
  TextSpec Spec(float width, float height) const;
  std::string text_;
  std::string font_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
};

}  // namespace engine
