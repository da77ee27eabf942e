/*
 * Draws a text component into a canvas rectangle, shrinking or cutting the text when a minimum
 * font size is set. Fit makes that choice and keeps the result in fit_, which Spec and the
 * drawn-text accessors read back. DrawGraphic asks TextCache for an image of the Spec, then
 * scales, fades and optionally clips it. PreferredSize bypasses fit_ and measures the full text.
 */
#include "engine/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawStats.h"
#include "engine/RectTransform.h"

namespace engine {

TextSpec Text::Spec(float width, float height) const {
  Fit(width, height);
  TextSpec s;
  s.text = fit_.drawnText;
  s.font = font_;
  s.size = fit_.drawnSize;
  // Alpha stays 1 here and is applied when drawing, so a fade does not alter the spec handed to
  // TextCache.
  s.color = Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, 1.f);
  s.boxWidth = width;
  s.boxHeight = height;
  s.anchor = alignment_;
  s.wrap = wrap_;
  s.richText = richText_;
  return s;
}

namespace {
Vec2 Measure(const std::string& text, const TextMetrics& m, Color color, int size, bool rich, bool wrap, float width) {
  auto runs = RichText::Parse(text, color, size, rich);
  TextLayoutResult res = TextLayout::Layout(runs, m, wrap ? width : 0.f, 0.f, TextAnchor::UpperLeft, wrap);
  return {res.width, res.height};
}

// Byte offsets where the visible characters of `text` start (markup tags skipped), and its end.
std::vector<size_t> CutPoints(const std::string& text, bool rich) {
  // Rich "a<b>é</b>" gives 0, 4 and 10: the tags are stepped over and the two bytes of é count
  // once. A '<' without a closing '>' counts as a visible character.
  std::vector<size_t> out;
  for (size_t i = 0; i < text.size();) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(i);
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;  // UTF-8 continuation
  }
  out.push_back(text.size());
  return out;
}
}  // namespace

Vec2 Text::PreferredSize() const { return PreferredSize(fontSize_); }

Vec2 Text::PreferredSize(int fontSize) const {
  RectTransform* rt = rectTransform();
  float w = rt ? rt->rect().width : 0.f;
  TextMetrics m = Fonts::Metrics(font_);
  if (!m.width) return {};
  return Measure(text_, m, color_, fontSize, richText_, wrap_, w);
}

void Text::Fit(float width, float height) const {
  // Fit runs on every draw and query, so an unchanged request returns here. A new input that
  // affects the measured size must be compared here and stored below, or a stale fit is reused.
  if (fit_.valid && fit_.width == width && fit_.height == height && fit_.size == fontSize_ && fit_.min == minFontSize_ &&
      fit_.wrap == wrap_ && fit_.rich == richText_ && fit_.font == font_ && fit_.text == text_)
    return;
  fit_.valid = true;
  fit_.text = text_;
  fit_.font = font_;
  fit_.size = fontSize_;
  fit_.min = minFontSize_;
  fit_.width = width;
  fit_.height = height;
  fit_.wrap = wrap_;
  fit_.rich = richText_;
  // The unfitted result is stored first, so the early returns below leave a valid fit: the full
  // text at its set size. A minimum size of 0 or less turns fitting off.
  fit_.drawnSize = fontSize_;
  fit_.drawnText = text_;
  fit_.truncated = false;
  if (minFontSize_ <= 0 || width <= 0.f || height <= 0.f || text_.empty()) return;
  TextMetrics m = Fonts::Metrics(font_);
  if (!m.width) return;
  // Half a pixel of slack: the layout's sums of glyph widths round differently from the box.
  auto fits = [&](const std::string& t, int size) {
    Vec2 got = Measure(t, m, color_, size, richText_, wrap_, width);
    return got.x <= width + 0.5f && got.y <= height + 0.5f;
  };
  // Sizes drop by two but stop at the minimum: from 15 with a minimum of 10 they go 15, 13, 11,
  // 10.
  int size = fontSize_;
  while (size > minFontSize_ && !fits(text_, size)) size = std::max(minFontSize_, size - 2);
  fit_.drawnSize = size;
  // The loop can end at the minimum without having measured it, so the final size is tested here.
  if (fits(text_, size)) return;
  // Still too long at the minimum: the longest start of the text that fits with an ellipsis.
  const std::vector<size_t> cuts = CutPoints(text_, richText_);
  auto cut = [&](size_t k) {
    // Keeps the first k visible characters and the tags before the cut. Trailing spaces go, so
    // "Hello world" cut at 6 becomes "Hello…".
    std::string t = text_.substr(0, cuts[k]);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t + "\u2026";
  };
  // The search relies on a longer start not fitting where a shorter one fails. If nothing fits, lo
  // stays 0 and only the ellipsis remains, after any leading tags.
  size_t lo = 0, hi = cuts.size() - 1;  // cut(lo) is the fallback; find the largest that fits
  while (lo < hi) {
    // Rounding up is needed to finish: with lo 4 and hi 5, rounding down would pick 4 again and
    // never move lo.
    size_t mid = (lo + hi + 1) / 2;
    if (fits(cut(mid), size)) lo = mid;
    else hi = mid - 1;
  }
  fit_.drawnText = cut(lo);
  fit_.truncated = true;
}

int Text::drawnFontSize() const {
  RectTransform* rt = rectTransform();
  if (rt) Fit(rt->rect().width, rt->rect().height);
  return fit_.valid ? fit_.drawnSize : fontSize_;
}

bool Text::truncated() const {
  RectTransform* rt = rectTransform();
  if (rt) Fit(rt->rect().width, rt->rect().height);
  return fit_.valid && fit_.truncated;
}

const std::string& Text::drawnText() const {
  RectTransform* rt = rectTransform();
  if (rt) Fit(rt->rect().width, rt->rect().height);
  // The reference points into the component, so a later Fit can change the string behind it.
  return fit_.valid ? fit_.drawnText : text_;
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
  SDL_FRect dst{area.x + (img->offset.x + scrollX_) * sx, area.y + img->offset.y * sy, img->width * sx,
                img->height * sy};
  if (!clip_) {
    SDL_RenderCopyF(ctx.renderer, img->texture, nullptr, &dst);
    DrawStats::Count(ctx.renderer, &dst);
    return;
  }
  // Only the part of the texture inside the rectangle: the source shrinks with the destination.
  const float x0 = std::max(dst.x, area.x), x1 = std::min(dst.x + dst.w, area.x + area.width);
  const float y0 = std::max(dst.y, area.y), y1 = std::min(dst.y + dst.h, area.y + area.height);
  // An empty overlap or a box without size has to leave here, before the divisions by dst.w and
  // dst.h.
  if (x1 <= x0 || y1 <= y0 || dst.w <= 0.f || dst.h <= 0.f) return;
  // Texture pixels per canvas pixel: an image 100 wide drawn 200 wide gives 0.5, so 30 canvas
  // pixels hidden on the left skip 15 texture columns.
  const float u = img->width / dst.w, v = img->height / dst.h;
  SDL_Rect src{int(std::lround((x0 - dst.x) * u)), int(std::lround((y0 - dst.y) * v)), 0, 0};
  // A thin visible sliver can round to zero, so at least one texture pixel is kept.
  src.w = std::max(1, int(std::lround((x1 - x0) * u)));
  src.h = std::max(1, int(std::lround((y1 - y0) * v)));
  SDL_FRect part{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopyF(ctx.renderer, img->texture, &src, &part);
  DrawStats::Count(ctx.renderer, &part);
}

}  // namespace engine
