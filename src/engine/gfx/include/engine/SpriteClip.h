#pragma once

#include <SDL_rect.h>

#include "engine/Sprite.h"

namespace engine {

// One copy of a sprite's pixels in SDL's terms: the atlas pixels, the canvas rectangle they go
// to, and the point (relative to `dst`) the copy turns about.
struct FrameCopy {
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_FPoint center{};
};

// The single place where a draw of a sprite meets its trim. `part` is a rectangle of the whole
// frame (pixels from its top-left corner, trimmed margins included) drawn onto `dst`, mirrored
// across it with flipX / flipY, turning about `center` (relative to dst). The copy keeps only
// the pixels the atlas stores: dst shrinks and moves in proportion with each cut (a cut on the
// part's left shrinks dst's right when mirrored), and the centre moves against dst so the
// sprite still turns about the same canvas point. A side that loses nothing keeps dst's value
// bit for bit, so an untrimmed frame draws exactly as it always did. False when nothing stored
// is left of the part.
bool ClipToStored(const Sprite& sprite, const SDL_Rect& part, const SDL_FRect& dst, SDL_FPoint center, bool flipX,
                  bool flipY, FrameCopy& out);

// The whole frame as the part: ClipToStored(sprite, {0, 0, w, h}, ...).
bool ClipToStored(const Sprite& sprite, const SDL_FRect& dst, SDL_FPoint center, bool flipX, bool flipY,
                  FrameCopy& out);

}  // namespace engine
