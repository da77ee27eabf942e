#include "engine/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawStats.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.f)); }

// The point where a ray from the centre at `angle` (0 = up, clockwise) leaves the rectangle,
// as fractions (u, v) of its width and height from the top-left.
Vec2 EdgePoint(float angle) {
  float dx = std::sin(angle), dy = -std::cos(angle);
  float t = 1e9f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, 0.5f / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, 0.5f / std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void Image::DrawSliced(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, const SliceInsets& b) {
  const int sx[4] = {sprite_->x, sprite_->x + b.l, sprite_->x + sprite_->w - b.r, sprite_->x + sprite_->w};
  const int sy[4] = {sprite_->y, sprite_->y + b.t, sprite_->y + sprite_->h - b.b, sprite_->y + sprite_->h};
  // The drawn border shrinks (both sides alike) when the rectangle is smaller than the two
  // borders across it.
  const float kx = b.l + b.r > 0 ? std::min(1.f, dst.w / float(b.l + b.r)) : 1.f;
  const float ky = b.t + b.b > 0 ? std::min(1.f, dst.h / float(b.t + b.b)) : 1.f;
  const float dx[4] = {dst.x, dst.x + b.l * kx, dst.x + dst.w - b.r * kx, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + b.t * ky, dst.y + dst.h - b.b * ky, dst.y + dst.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (s.w <= 0 || s.h <= 0 || d.w <= 0.f || d.h <= 0.f) continue;
      SDL_RenderCopyF(r, tex, &s, &d);
      DrawStats::Count(r, &d);
    }
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rt = rectTransform()) rt->SetSizeDelta({float(sprite_->w), float(sprite_->h)});
}

void Image::DrawGraphic(RenderContext& ctx, const Rect& areaIn) {
  Color c = DrawColor(ctx);
  if (AlphaByte(c.a) == 0 || fillAmount_ <= 0.f || areaIn.width <= 0.f || areaIn.height <= 0.f) return;
  SDL_Renderer* r = ctx.renderer;
  Rect area = areaIn;
  SDL_Texture* tex = nullptr;
  SDL_Rect src{0, 0, 0, 0};
  if (sprite_) {
    tex = sprite_->atlas->texture(r);
    if (!tex) return;
    src = {sprite_->x, sprite_->y, sprite_->w, sprite_->h};
    if (preserveAspect_ && sprite_->h > 0) {
      float aspect = float(sprite_->w) / float(sprite_->h);
      float w = std::min(area.width, area.height * aspect), h = w / aspect;
      area = {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
    }
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));

  if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.f) {
    // A fan from the centre to the rectangle's edge, through the corners it passes.
    const float end = fillAmount_ * 2.f * kPi;
    // Kept between draws (main thread only): a steady frame allocates nothing.
    static std::vector<float> angles;
    angles.assign(1, 0.f);
    for (float corner : {0.25f, 0.75f, 1.25f, 1.75f}) {
      float a = corner * kPi;
      if (a < end) angles.push_back(a);
    }
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    auto vertex = [&](Vec2 uv) {
      SDL_Vertex v;
      v.position = {area.x + uv.x * area.width, area.y + uv.y * area.height};
      v.color = col;
      v.tex_coord = {sprite_ ? (src.x + uv.x * src.w) / float(sprite_->atlas->width()) : 0.f,
                     sprite_ ? (src.y + uv.y * src.h) / float(sprite_->atlas->height()) : 0.f};
      return v;
    };
    static std::vector<SDL_Vertex> verts;
    verts.clear();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      verts.push_back(vertex({0.5f, 0.5f}));
      verts.push_back(vertex(EdgePoint(angles[i])));
      verts.push_back(vertex(EdgePoint(angles[i + 1])));
    }
    SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), nullptr, 0);
    DrawStats::CountPixels(double(area.width) * double(area.height) * fillAmount_);
    return;
  }

  SDL_FRect dst{area.x, area.y, area.width, area.height};
  if (fillAmount_ < 1.f && fillMethod_ == FillMethod::Horizontal) {
    bool fromRight = fillOrigin_ == FillOrigin::Right;
    float keep = dst.w * fillAmount_;
    int keepSrc = int(std::lround(src.w * fillAmount_));
    if (fromRight) {
      dst.x += dst.w - keep;
      src.x += src.w - keepSrc;
    }
    dst.w = keep;
    src.w = keepSrc;
  } else if (fillAmount_ < 1.f && fillMethod_ == FillMethod::Vertical) {
    bool fromTop = fillOrigin_ == FillOrigin::Top;
    float keep = dst.h * fillAmount_;
    int keepSrc = int(std::lround(src.h * fillAmount_));
    if (!fromTop) {
      dst.y += dst.h - keep;
      src.y += src.h - keepSrc;
    }
    dst.h = keep;
    src.h = keepSrc;
  }
  if (dst.w <= 0.f || dst.h <= 0.f) return;
  if (tex && type_ == ImageType::Sliced && !sprite_->border.empty()) {
    // Bars fill by shrinking the frame, so their rounded ends stay round.
    DrawSliced(r, tex, dst, sprite_->border);
  } else if (tex) {
    if (src.w <= 0 || src.h <= 0) return;
    SDL_RenderCopyF(r, tex, &src, &dst);
    DrawStats::Count(r, &dst);
  } else {
    SDL_RenderFillRectF(r, &dst);
    DrawStats::Count(r, &dst);
  }
}

}  // namespace engine
