'use strict';
// Shop offers that need more than a pile of one icon: the free gem pack (paid by watching an ad).
const { emoji, radial, f } = require('../lib/svg');

const INK = '#24170f';
const S = 128;
const sp = (name, svg) => ({ name, w: S, h: S, pivot: [0.5, 0.5], svg });

// A round orange play badge with a white triangle, the mark of "watch an ad".
function playBadge(cx, cy, r) {
  const t = r * 0.42;
  return `<circle cx="${cx}" cy="${cy}" r="${r + 4}" fill="${INK}"/><circle cx="${cx}" cy="${cy}" r="${r}" fill="#ff8a1f"/>` +
    `<circle cx="${cx}" cy="${cy - r * 0.18}" r="${r * 0.7}" fill="#ffb35c" opacity="0.55"/>` +
    `<path d="M${f(cx - t * 0.7)} ${f(cy - t)}L${f(cx + t)} ${cy}L${f(cx - t * 0.7)} ${f(cy + t)}Z" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>`;
}

function sprites() {
  const glow = `<defs>${radial('shop_gems_free_g', [[0, '#fff6c2', 0.9], [1, '#ffffff', 0]])}</defs><circle cx="60" cy="60" r="54" fill="url(#shop_gems_free_g)"/>`;
  const gem = emoji('gem-stone', 14, 16, 88, { outline: 3, id: 'shop_gems_free_e' });
  return [sp('shop_gems_free', glow + gem + playBadge(98, 96, 22))];
}
module.exports = { sprites };
