/*
 * Draws text at a world position, with an optional rim around the glyphs. The setters change spec_
 * and then rebuild outline_spec_, its copy in the rim colour, so the two stay in step. Draw takes
 * images for both from TextCache, places them with CanvasBounds and stamps the rim before the
 * text, which must end up on top.
 */
#include "engine/WorldText.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawStats.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// The text without <color=...> and </color> tags.
std::string WithoutColourTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Colours inside the text would override the rim colour, so those tags go while others stay:
    // "<color=red>Hi</color> <b>x</b>" becomes "Hi <b>x</b>". A tag without '>' is copied as text.
    if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

void WorldText::SetText(std::string text) {
  if (text == spec_.text) return;
  DrawRevision::Assign(spec_.text, std::move(text));
  UpdateOutlineSpec();
}

void WorldText::SetFont(std::string name) {
  DrawRevision::Assign(spec_.font, std::move(name));
  UpdateOutlineSpec();
}

void WorldText::SetFontSize(int size) {
  DrawRevision::Assign(spec_.size, size);
  UpdateOutlineSpec();
}

void WorldText::SetOutline(Color c, float width) {
  // The rim's own alpha is dropped; Draw gives it the text's alpha so both fade together.
  DrawRevision::Assign(outline_color_, Color(c.r, c.g, c.b, 1.f));
  DrawRevision::Assign(outline_width_, width);
  UpdateOutlineSpec();
}

void WorldText::UpdateOutlineSpec() {
  // Without a rim the copy may go stale, but Draw does not use it then, and SetOutline rebuilds it
  // after setting the width.
  if (outline_width_ <= 0.f) return;
  outline_spec_ = spec_;
  outline_spec_.text = WithoutColourTags(spec_.text);
  outline_spec_.color = outline_color_;
}

Rect WorldText::CanvasBounds(const Camera& camera) const {
  TextSpec spec = spec_;
  // The colour is prepared as in Draw, so both ask TextCache for the same spec.
  spec.color = Color(color_.r, color_.g, color_.b, 1.f);
  const TextImage* img = TextCache::Get(Graphics::renderer(), spec);
  if (!img) return {};
  Vec3 s = transform()->lossyScale();
  float w = img->width * std::fabs(s.x), h = img->height * std::fabs(s.y);
  Vec2 p = camera.WorldToCanvasPoint(transform()->position());
  // The box is the one before rotation, and pivot_.y counts from the top: 0 puts the upper edge at
  // the position.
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
  if (outline_width_ > 0.f) {
    // The rim: the same glyphs in the rim colour, stamped around the text in eight directions.
    if (const TextImage* rim = TextCache::Get(ctx.renderer, outline_spec_)) {
      const Vec3 s = transform()->lossyScale();
      const float w = outline_width_ * std::fabs(s.x);
      // Shortens the diagonal steps to match the straight ones: for w of 2, d is about 1.41, which
      // is again 2 away along the diagonal.
      const float d = w * 0.7071f;
      const float offsets[8][2] = {{w, 0.f}, {-w, 0.f}, {0.f, w}, {0.f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
      SDL_SetTextureAlphaMod(rim->texture, alpha);
      for (const auto& o : offsets) {
        SDL_FRect r{dst.x + o[0], dst.y + o[1], dst.w, dst.h};
        // With no centre given, SDL turns each stamp about its own middle, so the offsets keep
        // their canvas directions when the text is rotated.
        SDL_RenderCopyExF(ctx.renderer, rim->texture, nullptr, &r, -transform()->rotation(), nullptr, SDL_FLIP_NONE);
        DrawStats::Count(ctx.renderer, &r);
      }
    }
  }
  SDL_SetTextureAlphaMod(img->texture, alpha);
  SDL_RenderCopyExF(ctx.renderer, img->texture, nullptr, &dst, -transform()->rotation(), nullptr, SDL_FLIP_NONE);
  DrawStats::Count(ctx.renderer, &dst);
}

}  // namespace engine
