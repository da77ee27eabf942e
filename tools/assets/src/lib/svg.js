'use strict';
// SVG building blocks shared by the art modules: icon-set glyphs, outlines, gradients, text.
const gameIcons = require('@iconify-json/game-icons/icons.json');
const emojiSet = require('@iconify-json/fluent-emoji-flat/icons.json');

const used = { 'game-icons': new Set(), 'fluent-emoji-flat': new Set() };

function lookup(set, name, setName) {
  const icon = set.icons[name];
  if (!icon) throw new Error(`${setName}: no icon named "${name}"`);
  used[setName].add(name);
  return {
    body: icon.body,
    left: icon.left || 0,
    top: icon.top || 0,
    width: icon.width || set.width,
    height: icon.height || set.height,
  };
}

// Numbers are printed with a fixed precision so the SVG text (and so the PNG) never depends on
// floating-point noise.
const f = (v) => (Math.round(v * 100) / 100).toString();

// Ids inside an icon body are made unique per use, since many icons share one atlas document.
let idCounter = 0;
function uniqueIds(body) {
  const tag = `u${++idCounter}_`;
  return body.replace(/id="([^"]+)"/g, `id="${tag}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${tag}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${tag}$1"`);
}
function resetIds() { idCounter = 0; }

// Places an icon so that its view box fills the square (x, y, size) (aspect kept, centred).
function place(icon, x, y, size, opts = {}) {
  const s = size / Math.max(icon.width, icon.height);
  const ox = x + (size - icon.width * s) / 2 - icon.left * s;
  const oy = y + (size - icon.height * s) / 2 - icon.top * s;
  let t = `translate(${f(ox)} ${f(oy)}) scale(${f(s * 1000) / 1000})`;
  if (opts.flip) t = `translate(${f(2 * x + size)} 0) scale(-1 1) ` + t;
  if (opts.rotate) t = `rotate(${f(opts.rotate)} ${f(x + size / 2)} ${f(y + size / 2)}) ` + t;
  return { t, s };
}

// A game-icons silhouette (a single path drawn with currentColor): a dark outline under a fill.
function glyph(name, x, y, size, { fill = '#fff', outline = '#2a1e1a', outlineWidth = 6, flip = false, rotate = 0, extra = '' } = {}) {
  const icon = lookup(gameIcons, name, 'game-icons');
  const { t, s } = place(icon, x, y, size, { flip, rotate });
  const body = icon.body;
  const ow = outlineWidth / s;
  let out = '';
  if (outlineWidth > 0) {
    out += `<g transform="${t}" fill="${outline}" stroke="${outline}" stroke-width="${f(ow)}" stroke-linejoin="round" color="${outline}">${body}</g>`;
  }
  out += `<g transform="${t}" fill="${fill}" color="${fill}" ${extra}>${body.replace(/fill="currentColor"/g, `fill="${fill}"`)}</g>`;
  return out;
}

// A Fluent flat emoji, optionally with a dark outline (a dilated silhouette behind it).
function emoji(name, x, y, size, { flip = false, rotate = 0, outline = 0, outlineColor = '#2a1e1a', filter = '', id } = {}) {
  const icon = lookup(emojiSet, name, 'fluent-emoji-flat');
  const { t } = place(icon, x, y, size, { flip, rotate });
  const inner = `<g transform="${t}">${uniqueIds(icon.body)}</g>`;
  if (!outline && !filter) return inner;
  let defs = '';
  let attr = '';
  if (outline) {
    const fid = `${id}_ol`;
    defs += `<filter id="${fid}" x="-20%" y="-20%" width="140%" height="140%" color-interpolation-filters="sRGB">` +
      `<feMorphology in="SourceAlpha" operator="dilate" radius="${f(outline)}" result="d"/>` +
      `<feFlood flood-color="${outlineColor}"/><feComposite in2="d" operator="in" result="o"/>` +
      `<feMerge><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
    attr = `filter="url(#${fid})"`;
  }
  let g = `<g ${attr}>${inner}</g>`;
  if (filter) g = `<g filter="url(#${filter})">${g}</g>`;
  return `<defs>${defs}</defs>${g}`;
}

function linear(id, stops, x1 = 0, y1 = 0, x2 = 0, y2 = 1) {
  return `<linearGradient id="${id}" x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}">` +
    stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</linearGradient>';
}
function radial(id, stops, cx = 0.5, cy = 0.5, r = 0.5) {
  return `<radialGradient id="${id}" cx="${cx}" cy="${cy}" r="${r}">` +
    stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</radialGradient>';
}

const esc = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// Text with a dark outline under it (stroke drawn first so it never eats the letters).
function text(str, x, y, size, { fill = '#fff', outline = '#2a1e1a', outlineWidth = 0, family = 'Comfortaa', weight = 'bold', anchor = 'middle' } = {}) {
  const common = `x="${f(x)}" y="${f(y)}" font-family="${family}" font-weight="${weight}" font-size="${f(size)}" text-anchor="${anchor}"`;
  let out = '';
  if (outlineWidth > 0) out += `<text ${common} fill="${outline}" stroke="${outline}" stroke-width="${f(outlineWidth)}" stroke-linejoin="round">${esc(str)}</text>`;
  out += `<text ${common} fill="${fill}">${esc(str)}</text>`;
  return out;
}

// Mixes two #rrggbb colours; t = 0 gives a, 1 gives b.
function mix(a, b, t) {
  const pa = [1, 3, 5].map((i) => parseInt(a.substr(i, 2), 16));
  const pb = [1, 3, 5].map((i) => parseInt(b.substr(i, 2), 16));
  return '#' + pa.map((v, i) => Math.round(v + (pb[i] - v) * t).toString(16).padStart(2, '0')).join('');
}
const lighten = (c, t) => mix(c, '#ffffff', t);
const darken = (c, t) => mix(c, '#000000', t);

// A closed path through points, smoothed with quadratic midpoints.
function smoothPath(pts, closed = true) {
  if (pts.length < 3) return '';
  const mid = (p, q) => [(p[0] + q[0]) / 2, (p[1] + q[1]) / 2];
  const n = pts.length;
  let d = '';
  if (closed) {
    const m0 = mid(pts[n - 1], pts[0]);
    d = `M${f(m0[0])} ${f(m0[1])}`;
    for (let i = 0; i < n; i++) {
      const m = mid(pts[i], pts[(i + 1) % n]);
      d += `Q${f(pts[i][0])} ${f(pts[i][1])} ${f(m[0])} ${f(m[1])}`;
    }
    return d + 'Z';
  }
  d = `M${f(pts[0][0])} ${f(pts[0][1])}`;
  for (let i = 1; i < n - 1; i++) {
    const m = mid(pts[i], pts[i + 1]);
    d += `Q${f(pts[i][0])} ${f(pts[i][1])} ${f(m[0])} ${f(m[1])}`;
  }
  return d + `L${f(pts[n - 1][0])} ${f(pts[n - 1][1])}`;
}

// Star / burst polygon.
function starPath(cx, cy, points, rOuter, rInner, rot = -90) {
  let d = '';
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 === 0 ? rOuter : rInner;
    const a = ((rot + (i * 180) / points) * Math.PI) / 180;
    d += (i === 0 ? 'M' : 'L') + f(cx + r * Math.cos(a)) + ' ' + f(cy + r * Math.sin(a));
  }
  return d + 'Z';
}

function roundRect(x, y, w, h, r) {
  return `M${f(x + r)} ${f(y)}H${f(x + w - r)}A${f(r)} ${f(r)} 0 0 1 ${f(x + w)} ${f(y + r)}V${f(y + h - r)}A${f(r)} ${f(r)} 0 0 1 ${f(x + w - r)} ${f(y + h)}H${f(x + r)}A${f(r)} ${f(r)} 0 0 1 ${f(x)} ${f(y + h - r)}V${f(y + r)}A${f(r)} ${f(r)} 0 0 1 ${f(x + r)} ${f(y)}Z`;
}

module.exports = { glyph, emoji, linear, radial, text, mix, lighten, darken, smoothPath, starPath, roundRect, f, used, lookup, gameIcons, emojiSet, uniqueIds, resetIds, esc };
