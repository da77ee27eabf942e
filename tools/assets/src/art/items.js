'use strict';
// Equipment icons (framed by tier, with level badge), the hand-held weapon and shield visuals,
// and the closed craft box.
const { glyph, linear, radial, text, lighten, darken, mix, starPath, roundRect, f, lookup, gameIcons } = require('../lib/svg');
const { render } = require('../lib/atlas');
const { TIERS, tierOf } = require('./tiers');

const WEAPONS = [
  'wood-club', 'plain-dagger', 'stone-axe', 'sickle', 'bone-mace',
  'broad-dagger', 'sharp-axe', 'broadsword', 'flanged-mace', 'stone-spear',
  'katana', 'battle-axe', 'spiked-mace', 'warhammer', 'trident',
  'piercing-sword', 'glaive', 'reaper-scythe', 'crystal-wand', 'halberd',
  'croc-sword', 'fire-axe', 'thor-hammer', 'magic-trident', 'wizard-staff',
  'relic-blade', 'magic-axe', 'energy-sword', 'fragmented-sword', 'dripping-sword',
];
const ARMOR = [
  'shirt', 'leather-vest', 'fur-shirt', 'robe', 'sleeveless-jacket',
  'leather-armor', 'mail-shirt', 'chain-mail', 'belt-armor', 'armor-vest',
  'scale-mail', 'layered-armor', 'abdominal-armor', 'cape-armor', 'chest-armor',
  'breastplate', 'ninja-armor', 'heart-armor', 'spiked-armor', 'shoulder-armor',
  'spiked-shoulder-armor', 'visored-helm', 'crested-helmet', 'spartan-helmet', 'black-knight-helm',
  'heavy-helm', 'samurai-helmet', 'horned-helm', 'warlord-helmet', 'overlord-helm',
];
const SHIELDS = [
  'round-shield', 'shield', 'roman-shield',
  'viking-shield', 'tribal-shield', 'bordered-shield',
  'checked-shield', 'cross-shield', 'templar-shield',
  'spiked-shield', 'winged-shield', 'griffin-shield',
  'dragon-shield', 'fire-shield',
  'lightning-shield', 'magic-shield',
];
const TRINKETS = ['ring', 'feather-necklace', 'gem-pendant', 'emerald-necklace', 'fire-ring', 'dragon-orb'];

const KINDS = {
  weapon: { icons: WEAPONS, sizes: [5, 5, 5, 5, 5, 5] },
  armor: { icons: ARMOR, sizes: [5, 5, 5, 5, 5, 5] },
  shield: { icons: SHIELDS, sizes: [3, 3, 3, 3, 2, 2] },
  trinket: { icons: TRINKETS, sizes: [1, 1, 1, 1, 1, 1] },
};

const INK = '#24170f';

// The item's own fill: light metal tinted toward the tier, so it stands out on the tile.
function itemFill(id, T, tier) {
  return linear(id, [[0, '#ffffff'], [0.45, lighten(T.light, 0.35)], [1, mix(T.light, T.base, 0.35 + tier * 0.05)]], 0, 0, 0.3, 1);
}

function rays(cx, cy, r, n, color, opacity, id) {
  let d = '';
  for (let i = 0; i < n; i++) {
    const a0 = (i / n) * 2 * Math.PI, a1 = a0 + Math.PI / n * 0.9;
    d += `M${f(cx)} ${f(cy)}L${f(cx + r * Math.cos(a0))} ${f(cy + r * Math.sin(a0))}L${f(cx + r * Math.cos(a1))} ${f(cy + r * Math.sin(a1))}Z`;
  }
  return `<defs>${radial(id, [[0, color, opacity], [1, color, 0]])}</defs><path d="${d}" fill="url(#${id})"/>`;
}

function sparkle(x, y, r, color = '#fff') {
  return `<path d="${starPath(x, y, 4, r, r * 0.28, -90)}" fill="${color}" stroke="${INK}" stroke-width="1" stroke-opacity="0.35"/>`;
}

function itemIcon(kind, lvl) {
  const K = KINDS[kind];
  const { tier, step, count } = tierOf(lvl, K.sizes);
  const T = TIERS[tier];
  const name = `${kind}_${String(lvl).padStart(2, '0')}`;
  const id = name;
  const S = 128;
  const frameW = 3 + tier; // frame grows with the tier
  let defs = '';
  defs += radial(`${id}_bg`, [[0, lighten(T.base, 0.35)], [0.7, T.base], [1, darken(T.base, 0.25)]], 0.5, 0.4, 0.75);
  defs += linear(`${id}_fr`, tier >= 4
    ? [[0, '#fff6c2'], [0.5, '#ffc93c'], [1, '#b87400']]
    : [[0, lighten(T.base, 0.5)], [1, darken(T.base, 0.35)]]);
  defs += itemFill(`${id}_fill`, T, tier);
  let s = `<defs>${defs}</defs>`;
  // Tile with a dark rim and the tier frame.
  s += `<path d="${roundRect(2, 2, S - 4, S - 4, 22)}" fill="${INK}"/>`;
  s += `<path d="${roundRect(4, 4, S - 8, S - 8, 20)}" fill="url(#${id}_fr)"/>`;
  s += `<path d="${roundRect(4 + frameW, 4 + frameW, S - 8 - 2 * frameW, S - 8 - 2 * frameW, 18 - frameW / 2)}" fill="url(#${id}_bg)"/>`;
  if (tier >= 5) s += `<path d="${roundRect(9 + frameW, 9 + frameW, S - 18 - 2 * frameW, S - 18 - 2 * frameW, 14)}" fill="none" stroke="#ffd75a" stroke-width="2" stroke-opacity="0.8"/>`;
  // Glow behind the item from the blue tier on, rays from purple, sparkles from orange.
  if (tier >= 2) s += `<circle cx="64" cy="62" r="${40 + tier * 3}" fill="url(#${id}_glow)"/><defs>${radial(`${id}_glow`, [[0, '#ffffff', 0.55 + tier * 0.05], [1, '#ffffff', 0]])}</defs>`;
  if (tier >= 3) s += rays(64, 62, 62, 8 + (tier - 3) * 4, '#ffffff', 0.55, `${id}_rays`);
  // The item itself.
  const iconName = K.icons[lvl - 1];
  s += glyph(iconName, 18, 14, 92, { fill: `url(#${id}_fill)`, outline: INK, outlineWidth: 6 });
  if (tier >= 4) {
    s += sparkle(26, 98, 6 + tier) + sparkle(104, 30, 5 + tier);
    if (tier >= 5) s += sparkle(30, 30, 8);
  }
  // Step pips (which level inside the tier) along the top-left.
  for (let i = 0; i <= step && count > 1; i++) {
    s += `<path d="${starPath(18 + i * 13, 20, 5, 7, 3.2)}" fill="#ffe14d" stroke="${INK}" stroke-width="1.6" stroke-linejoin="round"/>`;
  }
  // Level badge, larger and richer with the tier.
  const br = 15 + tier * 1.3;
  const bx = S - 8 - br, by = S - 8 - br;
  s += `<circle cx="${f(bx)}" cy="${f(by)}" r="${f(br + 2.5)}" fill="${INK}"/>`;
  s += `<circle cx="${f(bx)}" cy="${f(by)}" r="${f(br)}" fill="${tier >= 3 ? '#ffc93c' : lighten(T.base, 0.3)}"/>`;
  s += `<circle cx="${f(bx)}" cy="${f(by)}" r="${f(br - 3)}" fill="${T.dark}"/>`;
  s += text(String(lvl), bx, by + br * 0.42, br * 1.15, { fill: '#fff', outlineWidth: 0 });
  return { name, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

// Finds the grip of a held weapon: the silhouette's lowest-left end along the diagonal, moved a
// little inward along the blade.
function gripOf(svg, S) {
  const img = render(`<svg xmlns="http://www.w3.org/2000/svg" width="${S}" height="${S}">${svg}</svg>`);
  const px = img.pixels;
  let best = null, far = null;
  for (let y = 0; y < S; y++) for (let x = 0; x < S; x++) {
    if (px[(y * S + x) * 4 + 3] < 128) continue;
    const d = y - x; // larger = further toward the bottom-left corner
    if (!best || d > best.d) best = { x, y, d };
    if (!far || d < far.d) far = { x, y, d };
  }
  if (!best) return [0.5, 0.5];
  const gx = best.x + (far.x - best.x) * 0.1, gy = best.y + (far.y - best.y) * 0.1;
  return [Math.round((gx / S) * 1000) / 1000, Math.round((1 - gy / S) * 1000) / 1000];
}

// Held weapons are drawn blade up-right; a few icons are drawn differently and are turned here.
const HOLD_TURN = {
  'plain-dagger': -90, 'broad-dagger': -90, 'stone-spear': -90, 'trident': -90,
  'piercing-sword': -90, 'croc-sword': -90, 'fragmented-sword': -90,
};

function weaponHold(lvl) {
  const { tier } = tierOf(lvl, KINDS.weapon.sizes);
  const T = TIERS[tier];
  const name = `weapon_hold_${String(lvl).padStart(2, '0')}`;
  const S = 112;
  const iconName = WEAPONS[lvl - 1];
  let s = `<defs>${itemFill(`${name}_fill`, T, tier)}</defs>`;
  if (tier >= 3) s += `<defs>${radial(`${name}_glow`, [[0, T.light, 0.7], [1, T.light, 0]])}</defs><circle cx="56" cy="56" r="54" fill="url(#${name}_glow)"/>`;
  s += glyph(iconName, 4, 4, 104, { fill: `url(#${name}_fill)`, outline: INK, outlineWidth: 4, rotate: HOLD_TURN[iconName] || 0 });
  const plain = glyph(iconName, 4, 4, 104, { fill: '#000', outline: '#000', outlineWidth: 4, rotate: HOLD_TURN[iconName] || 0 });
  return { name, w: S, h: S, pivot: gripOf(plain, S), svg: s };
}

function shieldHold(lvl) {
  const { tier } = tierOf(lvl, KINDS.shield.sizes);
  const T = TIERS[tier];
  const name = `shield_hold_${String(lvl).padStart(2, '0')}`;
  const S = 72;
  let s = `<defs>${itemFill(`${name}_fill`, T, tier)}${linear(`${name}_tint`, [[0, T.light], [1, T.base]])}</defs>`;
  // Seen a little from the side: squeezed horizontally, tier-coloured face.
  s += `<g transform="translate(36 0) scale(0.82 1) translate(-36 0)">`;
  s += glyph(SHIELDS[lvl - 1], 3, 3, 66, { fill: `url(#${name}_tint)`, outline: INK, outlineWidth: 4 });
  s += `</g>`;
  return { name, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

// The craft box in two parts (body, lid) so the opening burst can lift the lid off the same box.
function boxParts(id) {
  const defs = `<defs>${linear(`${id}_wood`, [[0, '#e0a35c'], [1, '#9c5a22']])}${linear(`${id}_lid`, [[0, '#f3c27a'], [1, '#c07a35']])}</defs>`;
  const body = `<path d="${roundRect(18, 50, 92, 64, 8)}" fill="url(#${id}_wood)" stroke="${INK}" stroke-width="5"/>` +
    `<path d="M22 72H106M22 94H106" stroke="#7a4116" stroke-width="3" opacity="0.6"/>` +
    `<path d="M34 54V114M94 54V114" stroke="#5b6470" stroke-width="9"/><path d="M34 54V114M94 54V114" stroke="#a9b4c2" stroke-width="4"/>`;
  const lid = `<path d="${roundRect(12, 32, 104, 28, 8)}" fill="url(#${id}_lid)" stroke="${INK}" stroke-width="5"/>` +
    `<path d="M34 32V60M94 32V60" stroke="#5b6470" stroke-width="9"/><path d="M34 32V60M94 32V60" stroke="#a9b4c2" stroke-width="4"/>` +
    `<path d="${roundRect(52, 48, 24, 26, 5)}" fill="#ffd23f" stroke="${INK}" stroke-width="4"/><circle cx="64" cy="60" r="4" fill="${INK}"/>`;
  return { defs, body, lid };
}

function craftBox() {
  const id = 'box_closed';
  const { defs, body, lid } = boxParts(id);
  let s = defs + `<defs>${radial(`${id}_glow`, [[0, '#fff7b0', 0.8], [1, '#fff7b0', 0]])}</defs>`;
  s += `<circle cx="64" cy="66" r="60" fill="url(#${id}_glow)"/>`;
  s += body + lid;
  s += `<path d="${starPath(104, 22, 4, 11, 3)}" fill="#fff"/><path d="${starPath(20, 104, 4, 8, 2.5)}" fill="#fff"/>`;
  return { name: id, w: 128, h: 128, pivot: [0.5, 0.5], svg: s };
}

function sprites() {
  const out = [];
  for (const kind of Object.keys(KINDS)) {
    for (let l = 1; l <= KINDS[kind].icons.length; l++) out.push(itemIcon(kind, l));
  }
  for (let l = 1; l <= WEAPONS.length; l++) out.push(weaponHold(l));
  for (let l = 1; l <= SHIELDS.length; l++) out.push(shieldHold(l));
  out.push(craftBox());
  return out;
}

module.exports = { sprites, boxParts, WEAPONS, ARMOR, SHIELDS, TRINKETS, KINDS, INK, rays, sparkle };
