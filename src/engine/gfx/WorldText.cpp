#include "engine/WorldText.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawStats.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"

namespace engine {

Rect WorldText::CanvasBounds(const Camera& camera) const {
  TextSpec spec = spec_;
  spec.color = Color(color_.r, color_.g, color_.b, 1.f);
  const TextImage* img = TextCache::Get(Graphics::renderer(), spec);
  if (!img) return {};
  Vec3 s = transform()->lossyScale();
  float w = img->width * std::fabs(s.x), h = img->height * std::fabs(s.y);
  Vec2 p = camera.WorldToCanvasPoint(transform()->position());
  return {p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
}

void WorldText::Draw(RenderContext& ctx) {
  if (!ctx.camera) return;
  const uint8_t alpha = AlphaByte(color_.a * ctx.alpha);
  if (alpha == 0) return;
  // Alpha is applied when drawing, so fading text is not rasterised again each frame.
  TextSpec spec = spec_;
  spec.color = Color(color_.r, color_.g, color_.b, 1.f);
  const TextImage* img = TextCache::Get(ctx.renderer, spec);
  if (!img) return;
  Rect b = CanvasBounds(*ctx.camera);
  SDL_FRect dst{b.x, b.y, b.width, b.height};
  SDL_SetTextureAlphaMod(img->texture, alpha);
  SDL_RenderCopyExF(ctx.renderer, img->texture, nullptr, &dst, -transform()->rotation(), nullptr, SDL_FLIP_NONE);
  DrawStats::Count(ctx.renderer, &dst);
}

}  // namespace engine
