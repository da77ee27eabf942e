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

  // Text that fits its rectangle: when set (above 0), a text too large for the rectangle is
  // drawn at the largest size that fits, stepping down 2 px at a time from fontSize() but never
  // below this minimum; one that does not fit even then ends in an ellipsis. 0: always drawn at
  // fontSize(), whatever its length.
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int size) { DrawRevision::Assign(minFontSize_, size < 0 ? 0 : size); }
  // Only the part of the laid-out text inside the rectangle is drawn (a scrolled field line).
  bool clip() const { return clip_; }
  void SetClip(bool c) { DrawRevision::Assign(clip_, c); }
  // Moves the drawn text sideways inside its rectangle (negative: to the left), for a field
  // whose line is longer than its box.
  float scrollX() const { return scrollX_; }
  void SetScrollX(float x) { DrawRevision::Assign(scrollX_, x); }

  // The size the laid-out text takes at the current rectangle width, in canvas pixels.
  Vec2 PreferredSize() const;
  // The same at another font size.
  Vec2 PreferredSize(int fontSize) const;
  // What is drawn after fitting: the font size, and whether the text was cut to an ellipsis.
  int drawnFontSize() const;
  bool truncated() const;
  const std::string& drawnText() const;
  void DrawGraphic(RenderContext& ctx, const Rect& area) override;

 private:
  TextSpec Spec(float width, float height) const;
  // Works out the drawn size and text for this rectangle, once per change of what they depend on.
  void Fit(float width, float height) const;
  struct FitState {
    bool valid = false;
    std::string text, font;
    int size = 0, min = 0;
    float width = -1.f, height = -1.f;
    bool wrap = true, rich = true;
    int drawnSize = 0;
    std::string drawnText;
    bool truncated = false;
  };
  mutable FitState fit_;
  int minFontSize_ = 0;
  bool clip_ = false;
  float scrollX_ = 0.f;
  std::string text_;
  std::string font_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
};

}  // namespace engine
