'use strict';
// The hero: a chibi knight drawn from simple shapes and posed frame by frame. Weapon and shield
// are separate sprites placed at the mount points written to hero_mounts.json.
const fs = require('fs');
const path = require('path');
const { linear, radial, f, smoothPath } = require('../lib/svg');

const INK = '#24170f';
const S = 256;
const FEET = [128, 224];
const C = {
  skin: '#ffcf9f', skinShade: '#eaa777', steel: '#dfe7f0', steelDark: '#8d9bb0', plume: '#ff4a4a',
  tunic: '#2f7bff', tunicDark: '#1c4fb8', belt: '#7a4a22', buckle: '#ffd23f', pants: '#5a4636', boot: '#6e4020',
};

const rad = (d) => (d * Math.PI) / 180;
function rot(p, c, deg) {
  const a = rad(deg), dx = p[0] - c[0], dy = p[1] - c[1];
  return [c[0] + dx * Math.cos(a) - dy * Math.sin(a), c[1] + dx * Math.sin(a) + dy * Math.cos(a)];
}
const add = (p, q) => [p[0] + q[0], p[1] + q[1]];
const dir = (a, L) => [L * Math.sin(rad(a)), L * Math.cos(rad(a))]; // a = 0 down, 90 forward, 180 up

// Thick outlined limb from p to q.
function limb(p, q, width, color) {
  const d = `M${f(p[0])} ${f(p[1])}L${f(q[0])} ${f(q[1])}`;
  return `<path d="${d}" stroke="${INK}" stroke-width="${width + 10}" stroke-linecap="round"/>` +
    `<path d="${d}" stroke="${color}" stroke-width="${width}" stroke-linecap="round"/>`;
}

// One frame. Pose fields: dx, dy (body offset), lean (degrees, + = forward), legF/legB (degrees
// from straight down, + = forward), armF/armB (arm angle, 0 down, 90 forward, 180 up),
// weapon (weapon angle in degrees, + = clockwise from as drawn), eyes ('open'|'squint'|'x'),
// fall (whole-body rotation for dying, degrees counter-clockwise), fallDx, trail (swing arc).
function frame(name, P) {
  const id = name;
  const hip = [128 + (P.dx || 0), 176 + (P.dy || 0)];
  const lean = P.lean || 0;
  const L = (p) => rot(p, hip, lean); // upper body leans about the hip
  const neck = L([hip[0] + 2, hip[1] - 50]);
  const head = L([hip[0] + 6, hip[1] - 86]);
  const shF = L([hip[0] + 8, hip[1] - 42]);
  const shB = L([hip[0] - 6, hip[1] - 42]);
  const handF = add(shF, dir((P.armF || 0) + lean, 36));
  const handB = add(shB, dir((P.armB || 0) + lean, 32));
  const footF = add([hip[0] + 6, hip[1]], dir(P.legF || 0, 44));
  const footB = add([hip[0] - 6, hip[1]], dir(P.legB || 0, 44));

  let s = `<defs>${linear(`${id}_st`, [[0, '#ffffff'], [0.5, C.steel], [1, C.steelDark]], 0, 0, 0.4, 1)}` +
    `${linear(`${id}_tu`, [[0, '#5c9bff'], [1, C.tunicDark]])}</defs>`;
  const fallC = [112, 224];
  s += `<g transform="translate(${f(P.fallDx || 0)} 0) rotate(${f(-(P.fall || 0))} ${fallC[0]} ${fallC[1]})">`;
  // Cape, behind everything, flowing back from the shoulders
  {
    const a = L([hip[0] - 14, hip[1] - 48]), b = L([hip[0] + 6, hip[1] - 48]);
    const flow = (P.cape || 0);
    const c = [hip[0] - 30 - flow, hip[1] + 8], d = [hip[0] - 2, hip[1] + 4];
    s += `<path d="M${f(a[0])} ${f(a[1])}Q${f(a[0] - 18 - flow)} ${f(a[1] + 30)} ${f(c[0])} ${f(c[1])}L${f(d[0])} ${f(d[1])}Q${f(b[0] - 4)} ${f(b[1] + 24)} ${f(b[0])} ${f(b[1])}Z" fill="#d8283a" stroke="${INK}" stroke-width="4.5" stroke-linejoin="round"/>`;
  }
  // Back arm (holds the shield), back leg
  s += limb(shB, handB, 13, C.tunicDark);
  s += `<circle cx="${f(handB[0])}" cy="${f(handB[1])}" r="9" fill="${C.skinShade}" stroke="${INK}" stroke-width="4"/>`;
  const leg = (hipX, foot, col) => {
    const top = [hipX, hip[1]];
    let o = limb(top, foot, 15, col);
    o += `<path d="M${f(foot[0] - 9)} ${f(foot[1] - 6)}h16a9 9 0 0 1 9 9v3h-27z" fill="${C.boot}" stroke="${INK}" stroke-width="4" stroke-linejoin="round"/>`;
    return o;
  };
  s += leg(hip[0] - 6, footB, '#47372a');
  s += leg(hip[0] + 6, footF, C.pants);
  // Torso: tunic with belt, leaning with the upper body
  s += `<g transform="rotate(${f(lean)} ${f(hip[0])} ${f(hip[1])})">`;
  s += `<path d="M${hip[0] - 26} ${hip[1] + 4}Q${hip[0] - 28} ${hip[1] - 30} ${hip[0] - 20} ${hip[1] - 50}H${hip[0] + 22}Q${hip[0] + 30} ${hip[1] - 30} ${hip[0] + 28} ${hip[1] + 4}Z" fill="url(#${id}_tu)" stroke="${INK}" stroke-width="5" stroke-linejoin="round"/>`;
  s += `<path d="M${hip[0] - 4} ${hip[1] - 48}V${hip[1] + 2}" stroke="#ffd23f" stroke-width="5" opacity="0.8"/>`;
  s += `<rect x="${hip[0] - 27}" y="${hip[1] - 14}" width="55" height="10" rx="3" fill="${C.belt}" stroke="${INK}" stroke-width="4"/>`;
  s += `<rect x="${hip[0] - 2}" y="${hip[1] - 16}" width="12" height="14" rx="2" fill="${C.buckle}" stroke="${INK}" stroke-width="3"/>`;
  // Pauldron on the front shoulder
  s += `<path d="M${hip[0] - 4} ${hip[1] - 38}a16 13 0 0 1 32 0z" fill="url(#${id}_st)" stroke="${INK}" stroke-width="4"/>`;
  s += `</g>`;
  // Head: face, helmet, plume
  const hx = head[0], hy = head[1];
  s += `<g transform="rotate(${f(lean + (P.headTilt || 0))} ${f(hx)} ${f(hy)})">`;
  s += `<circle cx="${f(hx)}" cy="${f(hy)}" r="33" fill="${C.skin}" stroke="${INK}" stroke-width="5"/>`;
  // helmet: a dome over the top and back, leaving the face open toward the front
  s += `<path d="M${f(hx - 36)} ${f(hy + 10)}Q${f(hx - 40)} ${f(hy - 38)} ${f(hx + 2)} ${f(hy - 38)}Q${f(hx + 38)} ${f(hy - 36)} ${f(hx + 37)} ${f(hy - 4)}L${f(hx + 12)} ${f(hy - 6)}Q${f(hx + 4)} ${f(hy + 4)} ${f(hx + 6)} ${f(hy + 30)}Q${f(hx - 22)} ${f(hy + 30)} ${f(hx - 36)} ${f(hy + 10)}Z" fill="url(#${id}_st)" stroke="${INK}" stroke-width="5" stroke-linejoin="round"/>`;
  s += `<path d="M${f(hx - 30)} ${f(hy - 8)}Q${f(hx - 10)} ${f(hy - 16)} ${f(hx + 36)} ${f(hy - 10)}" stroke="${C.steelDark}" stroke-width="4" fill="none"/>`;
  s += `<circle cx="${f(hx - 16)}" cy="${f(hy + 12)}" r="3" fill="${C.steelDark}"/>`;
  // plume
  s += `<path d="${smoothPath([[hx - 4, hy - 36], [hx - 18, hy - 58], [hx - 40, hy - 56], [hx - 52, hy - 40], [hx - 36, hy - 44], [hx - 16, hy - 40]])}" fill="${C.plume}" stroke="${INK}" stroke-width="4" stroke-linejoin="round"/>`;
  // face
  const ex = hx + 20, ey = hy + 6;
  if (P.eyes === 'x') {
    s += `<path d="M${f(ex - 5)} ${f(ey - 5)}l10 10m0 -10l-10 10" stroke="${INK}" stroke-width="4" stroke-linecap="round"/>`;
  } else if (P.eyes === 'squint') {
    s += `<path d="M${f(ex - 6)} ${f(ey - 4)}l9 4l-9 4" stroke="${INK}" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>`;
  } else {
    s += `<ellipse cx="${f(ex)}" cy="${f(ey)}" rx="5" ry="7" fill="${INK}"/><circle cx="${f(ex + 1.5)}" cy="${f(ey - 3)}" r="2" fill="#fff"/>`;
    s += `<path d="M${f(ex - 8)} ${f(ey - 12)}l10 ${P.angry ? 4 : -1}" stroke="${INK}" stroke-width="4" stroke-linecap="round"/>`;
  }
  s += `<ellipse cx="${f(hx + 14)}" cy="${f(hy + 18)}" rx="6" ry="4" fill="#ff8f8f" opacity="0.6"/>`;
  s += P.eyes === 'open' || !P.eyes
    ? `<path d="M${f(hx + 22)} ${f(hy + 22)}q5 ${P.shout ? 7 : 3} 10 0" stroke="${INK}" stroke-width="3.5" fill="${P.shout ? '#7a2020' : 'none'}" stroke-linecap="round"/>`
    : `<path d="M${f(hx + 21)} ${f(hy + 24)}h10" stroke="${INK}" stroke-width="3.5" stroke-linecap="round"/>`;
  s += `</g>`;
  // Front arm (holds the weapon)
  s += limb(shF, handF, 13, C.tunic);
  s += `<circle cx="${f(handF[0])}" cy="${f(handF[1])}" r="9.5" fill="${C.skin}" stroke="${INK}" stroke-width="4"/>`;
  if (P.trail) {
    s += `<defs>${linear(`${id}_tr`, [[0, '#ffffff', 0], [1, '#ffffff', 0.9]], 0, 0, 1, 1)}</defs>`;
    s += `<path d="M150 40Q250 60 232 190Q220 120 150 40Z" fill="url(#${id}_tr)"/>`;
  }
  s += `</g>`;

  // Mount points in pixels from the pivot, y up; rotation counter-clockwise.
  const g = (p) => {
    const q = rot(p, fallC, -(P.fall || 0));
    return [q[0] + (P.fallDx || 0), q[1]];
  };
  const wp = g(handF), sp = g(handB);
  const mount = {
    weapon: { x: Math.round(wp[0] - FEET[0]), y: Math.round(FEET[1] - wp[1]), rot: Math.round(-(P.weapon || 0) - lean + (P.fall || 0)) },
    shield: { x: Math.round(sp[0] - FEET[0] + 6), y: Math.round(FEET[1] - sp[1]), rot: Math.round(-lean * 0.5 + (P.fall || 0)) },
  };
  return { sprite: { name, w: S, h: S, pivot: [0.5, 1 - FEET[1] / S], svg: s }, mount };
}

function poses() {
  const out = [];
  const n = (k, i) => `hero_${k}_${String(i).padStart(2, '0')}`;
  [0, 1.5, 3, 1.5].forEach((b, i) => out.push([n('idle', i + 1), { dy: b, armF: 34 + b, armB: 50, weapon: 18 + b, headTilt: b * 0.5 }]));
  for (let i = 0; i < 6; i++) {
    const p = (i / 6) * 2 * Math.PI;
    out.push([n('walk', i + 1), { dy: -3 * Math.abs(Math.sin(p)), legF: 28 * Math.sin(p), legB: -28 * Math.sin(p), armF: 36 - 14 * Math.sin(p), armB: 50, weapon: 20 + 6 * Math.sin(p), lean: 4 }]);
  }
  const atk = [
    { armF: 40, armB: 55, weapon: 0, lean: 0 },
    { armF: 150, armB: 45, weapon: -60, lean: -6, angry: true },
    { armF: 205, armB: 40, weapon: -105, lean: -10, angry: true, legF: 14, legB: -10 },
    { armF: 78, armB: 60, weapon: 45, lean: 12, angry: true, shout: true, legF: 22, legB: -16, dx: 6, trail: true },
    { armF: 52, armB: 60, weapon: 75, lean: 9, angry: true, legF: 18, legB: -14, dx: 5 },
    { armF: 32, armB: 58, weapon: 35, lean: 3, legF: 6, legB: -4, dx: 2 },
  ];
  atk.forEach((p, i) => out.push([n('attack', i + 1), p]));
  out.push([n('hit', 1), { lean: -14, dx: -8, armF: 45, armB: 70, weapon: 25, eyes: 'squint', headTilt: -8, legF: 10, legB: -12 }]);
  out.push([n('hit', 2), { lean: -7, dx: -4, armF: 40, armB: 58, weapon: 22, eyes: 'squint', headTilt: -4 }]);
  const die = [
    { lean: -16, dx: -6, armF: 60, armB: 80, weapon: 50, eyes: 'x', headTilt: -10 },
    { fall: 25, fallDx: 20, armF: 70, armB: 70, weapon: 70, eyes: 'x' },
    { fall: 50, fallDx: 45, armF: 55, armB: 55, weapon: 95, eyes: 'x' },
    { fall: 75, fallDx: 84, armF: 40, armB: 45, weapon: 120, eyes: 'x' },
    { fall: 88, fallDx: 108, armF: 30, armB: 40, weapon: 133, eyes: 'x', dy: 2 },
    { fall: 90, fallDx: 112, armF: 28, armB: 38, weapon: 135, eyes: 'x', dy: 3 },
  ];
  die.forEach((p, i) => out.push([n('die', i + 1), p]));
  return out;
}

function build() { return poses().map(([name, p]) => frame(name, p)); }
function sprites() { return build().map((r) => r.sprite); }
function writeMounts(dir) {
  const frames = {};
  for (const r of build()) frames[r.sprite.name] = r.mount;
  const lines = Object.entries(frames).map(([k, v]) => `  ${JSON.stringify(k)}:${JSON.stringify(v)}`);
  fs.writeFileSync(path.join(dir, 'hero_mounts.json'), '{"frames":{\n' + lines.join(',\n') + '\n}}\n');
}
module.exports = { sprites, writeMounts, build };
