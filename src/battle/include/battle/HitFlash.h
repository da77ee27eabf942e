#pragma once

namespace engine { class SpriteRenderer; }

// The white flash of a character that takes a hit: "_FlashAmount" rises to 1 over 0.1 s and is
// cleared at the end. A flash still running is completed first, so hits in quick succession
// never leave the sprite white. Nothing happens without a renderer.
void PlayHitFlash(engine::SpriteRenderer* renderer);
