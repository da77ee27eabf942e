#include "engine/Text.h"

#include <SDL.h>

#include <cmath>

#include "engine/DrawStats.h"
#include "engine/RectTransform.h"

namespace engine {

TextSpec Text::Spec(float width, float height) const {
  TextSpec s;
  s.text = text_;
  s.font = font_;
  s.size = fontSize_;
  s.color = Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, 1.f);
  s.boxWidth = width;
  s.boxHeight = height;
  s.anchor = alignment_;
  s.wrap = wrap_;
  s.richText = richText_;
  return s;
}

Vec2 Text::PreferredSize() const {
  RectTransform* rt = rectTransform();
  float w = rt ? rt->rect().width : 0.f;
  TextMetrics m = Fonts::Metrics(font_);
  if (!m.width) return {};
  auto runs = RichText::Parse(text_, color_, fontSize_, richText_);
  TextLayoutResult res = TextLayout::Layout(runs, m, wrap_ ? w : 0.f, 0.f, TextAnchor::UpperLeft, wrap_);
  return {res.width, res.height};
}

void Text::DrawGraphic(RenderContext& ctx, const Rect& area) {
  if (text_.empty()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Laid out at the unscaled size, then drawn scaled into the canvas rectangle.
  Rect local = rt->rect();
  float sx = local.width > 0.f ? area.width / local.width : 1.f;
  float sy = local.height > 0.f ? area.height / local.height : 1.f;
  // An invisible text is neither drawn nor rasterised.
  const uint8_t alpha = AlphaByte(DrawColor(ctx).a);
  if (alpha == 0) return;
  const TextImage* img = TextCache::Get(ctx.renderer, Spec(local.width, local.height));
  if (!img) return;
  SDL_SetTextureAlphaMod(img->texture, alpha);
  SDL_FRect dst{area.x + img->offset.x * sx, area.y + img->offset.y * sy, img->width * sx, img->height * sy};
  SDL_RenderCopyF(ctx.renderer, img->texture, nullptr, &dst);
  DrawStats::Count(ctx.renderer, &dst);
}

}  // namespace engine
