'use strict';
// Skill, gear and boost icons on their own badge shapes, currency, stat and shop-offer icons.
const { glyph, emoji, radial, linear, lighten, darken, roundRect, text, f } = require('../lib/svg');

const INK = '#24170f';
const S = 128;
const sp = (name, svg) => ({ name, w: S, h: S, pivot: [0.5, 0.5], svg });

function hexPath(cx, cy, r) {
  let d = '';
  for (let i = 0; i < 6; i++) { const a = (Math.PI / 3) * i - Math.PI / 2; d += (i ? 'L' : 'M') + f(cx + r * Math.cos(a)) + ' ' + f(cy + r * Math.sin(a)); }
  return d + 'Z';
}

// Badges: skills round purple, gears rounded-square blue, boosts hexagonal orange.
function badge(shape, color, id) {
  let s = `<defs>${radial(`${id}_b`, [[0, lighten(color, 0.4)], [0.75, color], [1, darken(color, 0.3)]], 0.45, 0.35, 0.75)}</defs>`;
  if (shape === 'round') s += `<circle cx="64" cy="64" r="61" fill="${INK}"/><circle cx="64" cy="64" r="56" fill="#ffd23f"/><circle cx="64" cy="64" r="51" fill="url(#${id}_b)"/>`;
  if (shape === 'square') s += `<path d="${roundRect(3, 3, 122, 122, 26)}" fill="${INK}"/><path d="${roundRect(7, 7, 114, 114, 22)}" fill="#cfe3ff"/><path d="${roundRect(12, 12, 104, 104, 18)}" fill="url(#${id}_b)"/>`;
  if (shape === 'hex') s += `<path d="${hexPath(64, 64, 63)}" fill="${INK}" stroke="${INK}" stroke-width="2" stroke-linejoin="round"/><path d="${hexPath(64, 64, 57)}" fill="#fff0b3" stroke="#fff0b3" stroke-linejoin="round"/><path d="${hexPath(64, 64, 51)}" fill="url(#${id}_b)"/>`;
  return s;
}

const onBadge = (name, shape, color, em) => sp(name, badge(shape, color, name) + emoji(em, 26, 24, 76, { outline: 3, id: `${name}_e` }));
const plus = (x, y) => `<circle cx="${x}" cy="${y}" r="17" fill="${INK}"/><circle cx="${x}" cy="${y}" r="14" fill="#3fbf4f"/><path d="M${x - 8} ${y}h16M${x} ${y - 8}v16" stroke="#fff" stroke-width="5" stroke-linecap="round"/>`;

function pile(name, em, n) {
  const spots = [[64, 70, 78], [44, 74, 64, 84, 72, 64], [64, 50, 56, 40, 80, 56, 88, 80, 56]];
  let s = `<defs>${radial(`${name}_g`, [[0, '#ffffff', 0.8], [1, '#ffffff', 0]])}</defs><circle cx="64" cy="64" r="${40 + n * 5}" fill="url(#${name}_g)"/>`;
  const layout = {
    1: [[64, 64, 84]],
    2: [[46, 70, 64], [82, 62, 64]],
    3: [[40, 78, 58], [88, 78, 58], [64, 50, 62]],
    4: [[32, 84, 50], [64, 86, 52], [96, 84, 50], [48, 56, 52], [80, 56, 52], [64, 30, 50]],
  }[n];
  layout.forEach(([x, y, size], i) => { s += emoji(em, x - size / 2, y - size / 2, size, { outline: 3, id: `${name}_${i}` }); });
  return sp(name, s);
}

function sprites() {
  const out = [];
  const skills = ['drop-of-blood', 'crossed-swords', 'shield', 'bullseye', 'collision', 'money-bag', 'high-voltage'];
  skills.forEach((em, i) => out.push(onBadge(`icon_skill_${i + 1}`, 'round', '#8a3fe0', em)));
  out.push(onBadge('icon_gear_1', 'square', '#2f86ff', 'hourglass-not-done'));
  [['chest-armor'], ['round-shield'], ['gem-pendant'], ['broadsword']].forEach(([g], i) => {
    const name = `icon_gear_${i + 2}`;
    out.push(sp(name, badge('square', '#2f86ff', name) + glyph(g, 24, 22, 80, { fill: '#f2f6fb', outlineWidth: 7 }) + plus(98, 98)));
  });
  const boosts = ['flexed-biceps', 'shield', 'money-with-wings', 'four-leaf-clover', 'bow-and-arrow'];
  boosts.forEach((em, i) => out.push(onBadge(`icon_boost_${i + 1}`, 'hex', '#ff8a1f', em)));
  const plain = (name, em) => sp(name, emoji(em, 10, 10, 108, { outline: 4, id: `${name}_e` }));
  out.push(plain('icon_currency_free', 'wrapped-gift'), plain('icon_currency_ads', 'clapper-board'), plain('icon_currency_gems', 'gem-stone'), plain('icon_currency_coins', 'coin'));
  out.push(plain('icon_stat_damage', 'dagger'), plain('icon_stat_defense', 'shield'), plain('icon_stat_hp', 'red-heart'));
  out.push(sp('icon_stat_block', glyph('shield-reflect', 12, 12, 104, { fill: '#8fc8ff', outlineWidth: 8 })));
  out.push(plain('icon_stat_crit_rate', 'bullseye'), plain('icon_stat_crit_damage', 'collision'), plain('icon_stat_leech', 'drop-of-blood'), plain('icon_stat_speed', 'high-voltage'), plain('icon_stat_coin', 'coin'));
  for (let n = 1; n <= 4; n++) out.push(pile(`shop_gems_${n}`, 'gem-stone', n));
  for (let n = 1; n <= 4; n++) out.push(pile(`shop_coins_${n}`, 'coin', n));
  out.push(sp('shop_no_ads', emoji('clapper-board', 14, 14, 100, { outline: 4, id: 'shop_no_ads_a' }) + `<g opacity="0.92">${emoji('prohibited', 8, 8, 112, { id: 'shop_no_ads_b' })}</g>`));
  return out;
}
module.exports = { sprites };
