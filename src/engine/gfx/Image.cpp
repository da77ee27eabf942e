#include "engine/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawStats.h"
#include "engine/RectTransform.h"
#include "engine/SpriteClip.h"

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

// Twice the signed area of a triangle.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// A convex polygon of at most a triangle cut by the four sides of a rectangle.
struct Polygon {
  Vec2 p[8];
  int n = 0;
};
// Keeps the part of `in` on the side of the line `axis` (0: u, 1: v) = `at` that `keepAbove`
// names (Sutherland-Hodgman, one edge).
Polygon ClipEdge(const Polygon& in, int axis, float at, bool keepAbove) {
  Polygon out;
  auto coord = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
  auto inside = [&](Vec2 v) { return keepAbove ? coord(v) >= at : coord(v) <= at; };
  for (int i = 0; i < in.n; ++i) {
    const Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.p[out.n++] = a;
    if (ia != ib) {
      const float t = (at - coord(a)) / (coord(b) - coord(a));
      Vec2 cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      (axis == 0 ? cut.x : cut.y) = at;  // exactly on the line
      out.p[out.n++] = cut;
    }
  }
  return out;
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
  SDL_Rect part{0, 0, 0, 0};  // of the whole frame, trimmed margins included
  if (sprite_) {
    tex = sprite_->atlas->texture(r);
    if (!tex) return;
    part = {0, 0, sprite_->w, sprite_->h};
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
    DrawRadial(r, tex, area, SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    return;
  }

  SDL_FRect dst{area.x, area.y, area.width, area.height};
  if (fillAmount_ < 1.f && fillMethod_ == FillMethod::Horizontal) {
    bool fromRight = fillOrigin_ == FillOrigin::Right;
    float keep = dst.w * fillAmount_;
    int keepSrc = int(std::lround(part.w * fillAmount_));
    if (fromRight) {
      dst.x += dst.w - keep;
      part.x += part.w - keepSrc;
    }
    dst.w = keep;
    part.w = keepSrc;
  } else if (fillAmount_ < 1.f && fillMethod_ == FillMethod::Vertical) {
    bool fromTop = fillOrigin_ == FillOrigin::Top;
    float keep = dst.h * fillAmount_;
    int keepSrc = int(std::lround(part.h * fillAmount_));
    if (!fromTop) {
      dst.y += dst.h - keep;
      part.y += part.h - keepSrc;
    }
    dst.h = keep;
    part.h = keepSrc;
  }
  if (dst.w <= 0.f || dst.h <= 0.f) return;
  if (tex && type_ == ImageType::Sliced && !sprite_->border.empty()) {
    // Bars fill by shrinking the frame, so their rounded ends stay round. A sliced frame is
    // never trimmed (the atlas leaves out a frame with both).
    DrawSliced(r, tex, dst, sprite_->border);
  } else if (tex) {
    if (part.w <= 0 || part.h <= 0) return;
    FrameCopy copy;
    if (!ClipToStored(*sprite_, part, dst, {0.f, 0.f}, false, false, copy)) return;
    SDL_RenderCopyF(r, tex, &copy.src, &copy.dst);
    DrawStats::Count(r, &copy.dst);
  } else {
    SDL_RenderFillRectF(r, &dst);
    DrawStats::Count(r, &dst);
  }
}

void Image::DrawRadial(SDL_Renderer* r, SDL_Texture* tex, const Rect& area, const SDL_Color& col) {
  // A fan from the centre to the rectangle's edge, through the corners it passes, in (u, v)
  // fractions of the whole frame. A trimmed frame's fan is cut to its stored pixels, so every
  // point keeps the texture position it has in the whole frame and nothing outside them is read.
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
  // The whole frame in atlas pixels (it starts before the stored pixels when trimmed).
  const SDL_Rect frame =
      sprite_ ? SDL_Rect{sprite_->x - sprite_->trim.l, sprite_->y - sprite_->trim.t, sprite_->w, sprite_->h}
              : SDL_Rect{0, 0, 0, 0};
  auto vertex = [&](Vec2 uv) {
    SDL_Vertex v;
    v.position = {area.x + uv.x * area.width, area.y + uv.y * area.height};
    v.color = col;
    v.tex_coord = {sprite_ ? (frame.x + uv.x * frame.w) / float(sprite_->atlas->width()) : 0.f,
                   sprite_ ? (frame.y + uv.y * frame.h) / float(sprite_->atlas->height()) : 0.f};
    return v;
  };
  const bool trimmed = sprite_ && !sprite_->trim.empty();
  const SliceInsets cut = trimmed ? sprite_->trim : SliceInsets{};
  const float u0 = trimmed ? float(cut.l) / float(frame.w) : 0.f,
              u1 = trimmed ? float(frame.w - cut.r) / float(frame.w) : 1.f;
  const float v0 = trimmed ? float(cut.t) / float(frame.h) : 0.f,
              v1 = trimmed ? float(frame.h - cut.b) / float(frame.h) : 1.f;
  static std::vector<SDL_Vertex> verts;
  verts.clear();
  double fanArea = 0.0, keptArea = 0.0;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const Vec2 centre{0.5f, 0.5f}, from = EdgePoint(angles[i]), to = EdgePoint(angles[i + 1]);
    if (!trimmed) {
      verts.push_back(vertex(centre));
      verts.push_back(vertex(from));
      verts.push_back(vertex(to));
      continue;
    }
    Polygon piece;
    piece.p[0] = centre;
    piece.p[1] = from;
    piece.p[2] = to;
    piece.n = 3;
    fanArea += std::fabs(Cross(centre, from, to));
    piece = ClipEdge(ClipEdge(ClipEdge(ClipEdge(piece, 0, u0, true), 0, u1, false), 1, v0, true), 1, v1, false);
    for (int k = 1; k + 1 < piece.n; ++k) {
      keptArea += std::fabs(Cross(piece.p[0], piece.p[k], piece.p[k + 1]));
      verts.push_back(vertex(piece.p[0]));
      verts.push_back(vertex(piece.p[k]));
      verts.push_back(vertex(piece.p[k + 1]));
    }
  }
  if (verts.empty()) return;
  SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), nullptr, 0);
  // The fan's share of the rectangle; of a trimmed frame only what its stored pixels cover.
  const double share = trimmed && fanArea > 0.0 ? keptArea / fanArea : 1.0;
  DrawStats::CountPixels(double(area.width) * double(area.height) * fillAmount_ * share);
}

}  // namespace engine
