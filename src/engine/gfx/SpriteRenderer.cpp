/*
 * Draws one sprite frame at its object's transform through the camera, with tint, flips, a partial
 * fill from the left and a white flash. Place turns sprite, transform and camera into a canvas
 * box, and the bounds queries share it with Draw so that they agree on position. In Draw and
 * OpaqueCanvasRect, ClipToStored then narrows the box to the stored pixels. Draw copies the frame
 * first and lays the flash over it with the same geometry.
 */
#include "engine/SpriteRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawStats.h"
#include "engine/Log.h"
#include "engine/SpriteClip.h"
#include "engine/Transform.h"

namespace engine {
namespace {
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); }

// The sprite's box in canvas pixels before rotation, and the pivot inside it.
struct Placement {
  SDL_FRect dst;
  SDL_FPoint center;
  bool flipX, flipY;
  float angle;
};
Placement Place(const Sprite& s, const Transform& t, const Camera& cam, bool flipX, bool flipY) {
  Vec3 scale = t.lossyScale();
  float ppu = cam.pixelsPerUnit();
  // Frame pixels become world units, then canvas pixels: 64 pixels at 32 per unit are 2 units, or
  // 100 canvas pixels at a camera's 50 per unit.
  float w = s.w / s.ppu * ppu * std::fabs(scale.x);
  float h = s.h / s.ppu * ppu * std::fabs(scale.y);
  // A negative scale mirrors too, so it cancels a set flip. The pivot is mirrored with the image,
  // which keeps the object's position on the same spot of the picture.
  bool fx = flipX != (scale.x < 0.f);
  bool fy = flipY != (scale.y < 0.f);
  float px = fx ? 1.f - s.pivot.x : s.pivot.x;
  float py = fy ? 1.f - s.pivot.y : s.pivot.y;  // from the bottom
  Vec2 p = cam.WorldToCanvasPoint(t.position());
  Placement out;
  out.dst = {p.x - px * w, p.y - (1.f - py) * h, w, h};
  out.center = {px * w, (1.f - py) * h};
  out.flipX = fx;
  out.flipY = fy;
  out.angle = -t.rotation();  // world angles turn counter-clockwise, the canvas's clockwise
  return out;
}
}  // namespace

float SpriteRenderer::GetFloat(std::string_view name) const {
  if (name == kFlashAmount) return flash_;
  if (name == kFillAmount) return fill_;
  return 0.f;
}

void SpriteRenderer::SetFloat(std::string_view name, float value) {
  if (name == kFlashAmount) DrawRevision::Assign(flash_, Clamp01(value));
  else if (name == kFillAmount) DrawRevision::Assign(fill_, Clamp01(value));
  else LogWarning("SpriteRenderer has no material value " + std::string(name));
}

Rect SpriteRenderer::CanvasBounds(const Camera& camera) const {
  if (!sprite_) return {};
  Placement p = Place(*sprite_, *transform(), camera, flipX_, flipY_);
  return {p.dst.x, p.dst.y, p.dst.w, p.dst.h};
}

bool SpriteRenderer::OpaqueCanvasRect(const Camera& camera, Rect& out) const {
  // Only a whole, unrotated frame at full alpha qualifies, since a rotated one does not fill an
  // axis-aligned rectangle.
  if (!opaque_ || !sprite_ || fill_ < 1.f || AlphaByte(color_.a) != 255) return false;
  Placement p = Place(*sprite_, *transform(), camera, flipX_, flipY_);
  if (p.angle != 0.f) return false;
  // Only the stored pixels are drawn: a trimmed margin covers nothing.
  FrameCopy c;
  if (!ClipToStored(*sprite_, p.dst, p.center, p.flipX, p.flipY, c)) return false;
  out = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite_ || !ctx.camera || fill_ <= 0.f) return;
  const Uint8 alpha = AlphaByte(color_.a * ctx.alpha);
  if (alpha == 0) return;
  SDL_Texture* tex = sprite_->atlas->texture(ctx.renderer);
  if (!tex) return;
  Placement p = Place(*sprite_, *transform(), *ctx.camera, flipX_, flipY_);
  SDL_Rect part{0, 0, sprite_->w, sprite_->h};  // of the whole frame
  if (fill_ < 1.f) {
    // Keep the left part of what is shown: with a horizontal flip that is the frame's right.
    int keep = int(std::lround(sprite_->w * fill_));
    if (keep <= 0) return;
    if (p.flipX) part.x += sprite_->w - keep;
    part.w = keep;
    // The width follows the rounded column count, so pixels are not stretched: 10 columns at 0.33
    // keep 3, and 0.3 of the width. The centre stays that of the whole box, so a fill does not
    // move the rotation point.
    p.dst.w *= float(keep) / float(sprite_->w);
  }
  FrameCopy c;
  if (!ClipToStored(*sprite_, part, p.dst, p.center, p.flipX, p.flipY, c)) return;
  int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, Byte(color_.r), Byte(color_.g), Byte(color_.b));
  SDL_SetTextureAlphaMod(tex, alpha);
  SDL_RenderCopyExF(ctx.renderer, tex, &c.src, &c.dst, p.angle, &c.center, SDL_RendererFlip(flip));
  DrawStats::Count(ctx.renderer, &c.dst);
  // The sprite's own alpha is a factor, so the flash fades together with the sprite.
  const Uint8 flashAlpha = AlphaByte(color_.a * ctx.alpha * flash_);
  if (flashAlpha > 0) {
    if (SDL_Texture* white = sprite_->atlas->whiteTexture(ctx.renderer, *sprite_, c.src)) {
      SDL_SetTextureColorMod(white, 255, 255, 255);
      SDL_SetTextureAlphaMod(white, flashAlpha);
      SDL_RenderCopyExF(ctx.renderer, white, &c.src, &c.dst, p.angle, &c.center, SDL_RendererFlip(flip));
      DrawStats::Count(ctx.renderer, &c.dst);
    }
  }
}

}  // namespace engine
