'use strict';
// Normal enemies and bosses: Fluent emoji bodies (one drawn slime) with a bold outline, posed
// into idle, attack and hit frames. All face left, toward the hero.
const { lookup, emojiSet, uniqueIds, radial, linear, f } = require('../lib/svg');

const INK = '#24170f';
// name, emoji, flip (so it faces left), flying (hovers above the ground line)
const ENEMIES = [
  ['slime', null], ['rat', 'rat'], ['bat', 'bat', false, true], ['spider', 'spider'],
  ['snake', 'snake', true], ['boar', 'pig', false, false, 'boar'], ['scorpion', 'scorpion'], ['ghost', 'ghost', false, true],
];
const BOSSES = [
  ['goblin', 'goblin', false, true], ['ogre', 'ogre', false, true], ['troll', 'troll'], ['gorilla', 'gorilla'],
  ['crocodile', 'crocodile', false, false, 'croc'], ['mammoth', 'mammoth'], ['octopus', 'octopus'], ['trex', 't-rex'],
  ['alien', 'alien-monster', false, true], ['dragon', 'dragon'],
];

function slimeBody(id) {
  // Drawn in a 32x32 box like the emoji.
  return `<defs>${radial(`${id}_sl`, [[0, '#b8ff9c'], [0.6, '#4fd44a'], [1, '#23922f']], 0.4, 0.35, 0.7)}</defs>` +
    `<path d="M3 28C2 20 6 9 16 6c3-1 5 1 6 2c5 3 8 10 7 20z" fill="url(#${id}_sl)"/>` +
    `<path d="M8 13c1-3 4-5 6-5" stroke="#fff" stroke-width="1.6" stroke-linecap="round" fill="none" opacity="0.8"/>` +
    `<ellipse cx="11" cy="18" rx="2.2" ry="3" fill="#1d2b1a"/><ellipse cx="18" cy="18" rx="2.2" ry="3" fill="#1d2b1a"/>` +
    `<circle cx="11.7" cy="17" r="0.8" fill="#fff"/><circle cx="18.7" cy="17" r="0.8" fill="#fff"/>` +
    `<path d="M12 23q2.5 2 5 0" stroke="#1d2b1a" stroke-width="1.2" fill="none" stroke-linecap="round"/>`;
}

// Body variants made from an emoji: a boar from the pig (brown, tusk, bristles) and a crocodile
// turned from its top view into a side-on walk toward the hero.
function body(emojiName, id, variant) {
  if (!emojiName) return { inner: slimeBody(id), box: [0, 0, 32, 32] };
  const ic = lookup(emojiSet, emojiName, 'fluent-emoji-flat');
  let inner = uniqueIds(ic.body);
  if (variant === 'boar') {
    inner = `<defs><filter id="${id}_brown" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.45 0.12 0 0 0.02  0.22 0.2 0 0 0.02  0.12 0.08 0.05 0 0  0 0 0 1 0"/></filter></defs>` +
      `<path d="M9 10l1.5-2.5l1.5 2l1.5-2.6l1.5 2.4l1.5-2.6l1.5 2.4l1.5-2.2l1.2 2.6z" fill="#3b2414"/>` +
      `<g filter="url(#${id}_brown)">${inner}</g>` +
      `<path d="M4.6 19.6q-1.8 0.2 -2 -2.6" stroke="#fff6e0" stroke-width="1.3" fill="none" stroke-linecap="round"/>`;
  }
  if (variant === 'croc') inner = `<g transform="translate(0 6) scale(1 0.7) rotate(72 16 16)">${inner}</g>`;
  return { inner, box: [ic.left, ic.top, ic.width, ic.height] };
}

// Poses: transforms about the bottom centre, plus a red tint for the hit frame.
const POSES = [
  ['idle_01', { sx: 1, sy: 1 }],
  ['idle_02', { sx: 1.05, sy: 0.94, fly: -8 }],
  ['attack_01', { rot: 9, dx: 10, sx: 0.97, sy: 1.03 }],
  ['attack_02', { rot: -13, dx: -20, sx: 1.08, sy: 0.96, lines: true }],
  ['hit', { rot: 10, dx: 16, tint: true }],
];

function creature(prefix, def, S, boxSize, pivotY, boss) {
  const [kind, emojiName, flip, flying, variant] = def;
  const out = [];
  for (const [pose, P] of POSES) {
    const name = `${prefix}_${kind}_${pose}`;
    const id = name;
    const { inner, box } = body(emojiName, id, variant);
    const baseY = S * (1 - pivotY);
    const lift = flying ? S * (boss ? 0.05 : 0.12) + (P.fly || 0) : 0;
    // floating bosses are drawn a little smaller so the lift keeps them inside the frame
    const sc = (boxSize * (flying && boss ? 0.88 : 1)) / Math.max(box[2], box[3]);
    // Emoji box placed with its bottom on the ground line, centred.
    const ex = (S - box[2] * sc) / 2, ey = baseY - lift - box[3] * sc;
    let place = `translate(${f(ex)} ${f(ey)}) scale(${f(sc * 1000) / 1000}) translate(${-box[0]} ${-box[1]})`;
    if (flip) place = `translate(${f(S)} 0) scale(-1 1) ` + place;
    const cx = S / 2, cy = baseY - lift;
    const poseT = `translate(${f((P.dx || 0) * (boss ? 0.7 : 1))} 0) rotate(${f(P.rot || 0)} ${f(cx)} ${f(cy)}) translate(${f(cx)} ${f(cy)}) scale(${P.sx || 1} ${P.sy || 1}) translate(${f(-cx)} ${f(-cy)})`;
    let filt = `<filter id="${id}_f" filterUnits="userSpaceOnUse" x="0" y="0" width="${S}" height="${S}" color-interpolation-filters="sRGB">` +
      `<feMorphology in="SourceAlpha" operator="dilate" radius="${boss ? 5 : 4}" result="d"/>` +
      `<feFlood flood-color="${INK}"/><feComposite in2="d" operator="in" result="o"/>`;
    if (P.tint) {
      filt += `<feColorMatrix in="SourceGraphic" type="matrix" values="0.55 0 0 0 0.45  0 0.55 0 0 0.12  0 0 0.55 0 0.12  0 0 0 1 0" result="t"/>` +
        `<feMerge><feMergeNode in="o"/><feMergeNode in="t"/></feMerge>`;
    } else {
      filt += `<feMerge><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge>`;
    }
    filt += `</filter>`;
    let s = `<defs>${filt}</defs>`;
    if (boss) {
      s += `<defs>${radial(`${id}_aura`, [[0, '#ff4df0', 0.55], [0.6, '#8a2be2', 0.25], [1, '#8a2be2', 0]])}</defs>`;
      s += `<ellipse cx="${f(cx + (P.dx || 0))}" cy="${f(cy - boxSize * 0.45)}" rx="${f(S * 0.49)}" ry="${f(S * 0.46)}" fill="url(#${id}_aura)"/>`;
    }
    s += `<g filter="url(#${id}_f)"><g transform="${poseT}"><g transform="${place}">${inner}</g></g></g>`;
    if (P.lines) {
      // speed lines behind the strike
      const x0 = S * 0.78;
      for (let i = 0; i < 3; i++) {
        const y = cy - boxSize * (0.3 + i * 0.2);
        s += `<path d="M${f(x0)} ${f(y)}h${f(S * 0.16)}" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.85"/>`;
        s += `<path d="M${f(x0)} ${f(y)}h${f(S * 0.16)}" stroke="${INK}" stroke-width="1.5" stroke-linecap="round" opacity="0.5"/>`;
      }
    }
    out.push({ name, w: S, h: S, pivot: [0.5, pivotY], svg: s });
  }
  return out;
}

const enemies = () => ENEMIES.flatMap((d) => creature('enemy', d, 256, 196, 0.1, false));
const bosses = (from, to) => BOSSES.slice(from, to).flatMap((d) => creature('boss', d, 320, 262, 0.08, true));
module.exports = { enemies, bosses, ENEMIES, BOSSES };
