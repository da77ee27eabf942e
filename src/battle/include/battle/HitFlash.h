#pragma once

namespace engine { class SpriteRenderer; }

// The white flash of a character that takes a hit: "_FlashAmount" rises to 1 over 0.1 s and is
// cleared at the end. A flash still running is completed first, so hits in quick succession
// never leave the sprite white. Nothing happens without a renderer.
void PlayHitFlash(engine::SpriteRenderer* renderer);
// Marks the atlas the renderer draws from as one that flashes, so its white silhouette is baked
// together with its texture (from the same decoded pixels) instead of at the first hit.
void PrepareHitFlash(const engine::SpriteRenderer* renderer);
