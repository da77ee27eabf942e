'use strict';
// Effect frames: hit and critical sparks, death smoke, merge flash, unbox burst, healing, coin
// and diamond sparks, particles and the unit shadow. All procedural except coin and diamond.
const { radial, linear, starPath, emoji, f, smoothPath, roundRect } = require('../lib/svg');
const { rng } = require('../lib/rng');

const INK = '#24170f';
const ease = (t) => 1 - (1 - t) * (1 - t);

function burst(cx, cy, n, r0, r1, width, color, opacity, rot = 0) {
  let d = '';
  for (let i = 0; i < n; i++) {
    const a = ((rot + (i * 360) / n) * Math.PI) / 180;
    const ca = Math.cos(a), sa = Math.sin(a), pa = -sa, pb = ca;
    const x0 = cx + r0 * ca, y0 = cy + r0 * sa, x1 = cx + r1 * ca, y1 = cy + r1 * sa;
    const xm = cx + ((r0 + r1) / 2) * ca, ym = cy + ((r0 + r1) / 2) * sa;
    d += `M${f(x0)} ${f(y0)}L${f(xm + pa * width)} ${f(ym + pb * width)}L${f(x1)} ${f(y1)}L${f(xm - pa * width)} ${f(ym - pb * width)}Z`;
  }
  return `<path d="${d}" fill="${color}" opacity="${f(opacity)}"/>`;
}

function hit(i, n) {
  const t = i / (n - 1), S = 128, c = S / 2;
  const id = `fx_hit_${String(i + 1).padStart(2, '0')}`;
  const r = 20 + 38 * ease(t), op = 1 - t * 0.75;
  let s = `<defs>${radial(`${id}_g`, [[0, '#ffffff', 1], [0.4, '#fff4a0', 0.9], [1, '#ffb000', 0]])}</defs>`;
  s += `<circle cx="${c}" cy="${c}" r="${f(r * 0.9)}" fill="url(#${id}_g)" opacity="${f(op)}"/>`;
  s += `<path d="${starPath(c, c, 8, r, r * 0.38, 10 + i * 8)}" fill="#fff3a0" stroke="#ff9a00" stroke-width="3" stroke-linejoin="round" opacity="${f(op)}"/>`;
  s += `<path d="${starPath(c, c, 8, r * 0.55, r * 0.22, 10 + i * 8)}" fill="#ffffff" opacity="${f(op)}"/>`;
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function crit(i, n) {
  const t = i / (n - 1), S = 192, c = S / 2;
  const id = `fx_hit_critical_${String(i + 1).padStart(2, '0')}`;
  const r = 30 + 60 * ease(t), op = 1 - t * 0.7;
  let s = `<defs>${radial(`${id}_g`, [[0, '#ffffff', 1], [0.35, '#ffd84a', 0.9], [0.7, '#ff3b1f', 0.5], [1, '#ff0030', 0]])}</defs>`;
  s += `<circle cx="${c}" cy="${c}" r="${f(r)}" fill="url(#${id}_g)" opacity="${f(op)}"/>`;
  s += burst(c, c, 12, r * 0.3, r * 1.05, 5 + 3 * (1 - t), '#ffffff', op, i * 7);
  s += `<path d="${starPath(c, c, 10, r * 0.8, r * 0.34, -90 + i * 9)}" fill="#ff4a1f" stroke="${INK}" stroke-width="3.5" stroke-linejoin="round" opacity="${f(op)}"/>`;
  s += `<path d="${starPath(c, c, 10, r * 0.55, r * 0.25, -90 + i * 9)}" fill="#ffe14a" opacity="${f(op)}"/>`;
  s += `<path d="${starPath(c, c, 10, r * 0.28, r * 0.12, -90 + i * 9)}" fill="#fff" opacity="${f(op)}"/>`;
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function smoke(i, n) {
  const t = i / (n - 1), S = 192, c = S / 2;
  const id = `fx_smoke_${String(i + 1).padStart(2, '0')}`;
  const R = rng(77);
  let s = `<defs>${radial(`${id}_p`, [[0, '#ffffff'], [0.7, '#dfe3ea'], [1, '#a9b1bf']], 0.4, 0.35, 0.7)}</defs>`;
  const op = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4 * 0.85;
  for (let k = 0; k < 9; k++) {
    const a = (k / 9) * 2 * Math.PI + R.range(-0.3, 0.3);
    const dist = (14 + 52 * ease(t)) * R.range(0.6, 1.1);
    const rr = (18 + R.range(0, 12)) * (0.7 + 0.6 * t) * (t > 0.8 ? 1 - (t - 0.8) * 1.5 : 1);
    const x = c + dist * Math.cos(a), y = c + dist * Math.sin(a) * 0.8 - 20 * t;
    s += `<circle cx="${f(x)}" cy="${f(y)}" r="${f(rr)}" fill="url(#${id}_p)" stroke="#6d7584" stroke-width="3" opacity="${f(op)}"/>`;
  }
  if (t < 0.5) s += `<circle cx="${c}" cy="${c}" r="${f(26 * (1 - t))}" fill="#ffffff" opacity="${f(1 - 2 * t)}"/>`;
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function merge(i, n) {
  const t = i / (n - 1), S = 192, c = S / 2;
  const id = `fx_merge_${String(i + 1).padStart(2, '0')}`;
  const r = 24 + 64 * ease(t), op = 1 - t * 0.8;
  let s = `<defs>${radial(`${id}_g`, [[0, '#ffffff', 1], [0.5, '#9ff3ff', 0.8], [1, '#2fb8ff', 0]])}</defs>`;
  s += `<circle cx="${c}" cy="${c}" r="${f(r)}" fill="url(#${id}_g)" opacity="${f(op)}"/>`;
  s += `<circle cx="${c}" cy="${c}" r="${f(r * 0.95)}" fill="none" stroke="#ffffff" stroke-width="${f(10 * (1 - t) + 2)}" opacity="${f(op)}"/>`;
  s += burst(c, c, 8, r * 0.5, r * 1.15, 4, '#fffbd0', op, 22.5 + i * 10);
  for (let k = 0; k < 6; k++) {
    const a = (k / 6) * 2 * Math.PI + t;
    const d = r * 0.75;
    s += `<path d="${starPath(c + d * Math.cos(a), c + d * Math.sin(a), 4, 10 * (1 - t * 0.5), 3)}" fill="#fff" opacity="${f(op)}"/>`;
  }
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function unbox(i, n) {
  const t = i / (n - 1), S = 192, c = S / 2;
  const id = `fx_unbox_${String(i + 1).padStart(2, '0')}`;
  let s = `<defs>${radial(`${id}_g`, [[0, '#fffbe0', 1], [0.5, '#ffd84a', 0.7], [1, '#ff9a00', 0]])}${linear(`${id}_w`, [[0, '#f3c27a'], [1, '#c07a35']])}</defs>`;
  const r = 30 + 60 * ease(t), op = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3 * 0.8;
  s += `<circle cx="${c}" cy="${c}" r="${f(r)}" fill="url(#${id}_g)" opacity="${f(op)}"/>`;
  s += burst(c, c, 14, r * 0.25, r * 1.1, 5, '#ffffff', op * 0.9, i * 6);
  if (t < 0.85) {
    // the same box as on the board: the lid flies up and spins away, the body sinks and fades
    const { defs, body, lid } = require('./items').boxParts(id);
    const ly = -70 * ease(t) - 8, la = -35 * t, fade = t < 0.4 ? 1 : 1 - (t - 0.4) / 0.45;
    s += defs;
    s += `<g transform="translate(32 ${f(40 + 14 * t)})" opacity="${f(fade)}">${body}</g>`;
    s += `<g transform="translate(32 40) translate(0 ${f(ly)}) rotate(${f(la)} 64 46)" opacity="${f(Math.max(0, 1 - t * 1.1))}">${lid}</g>`;
  }
  const R = rng(31);
  for (let k = 0; k < 10; k++) {
    const a = R.range(0, 2 * Math.PI), d = (20 + R.range(20, 70)) * ease(t);
    s += `<path d="${starPath(c + d * Math.cos(a), c + d * Math.sin(a), 4, R.range(5, 11) * (1.2 - t * 0.6), 2.5)}" fill="${R.pick(['#ffffff', '#fff07a', '#7af0ff'])}" opacity="${f(op)}"/>`;
  }
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function heal(i, n) {
  const t = i / (n - 1), S = 160, c = S / 2;
  const id = `fx_heal_${String(i + 1).padStart(2, '0')}`;
  let s = `<defs>${radial(`${id}_g`, [[0, '#d8ffd0', 0.9], [0.6, '#5ee36a', 0.45], [1, '#2bbd4a', 0]])}</defs>`;
  const op = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4 * 0.8;
  s += `<ellipse cx="${c}" cy="${c + 10}" rx="${f(40 + 20 * t)}" ry="${f(50 + 10 * t)}" fill="url(#${id}_g)" opacity="${f(op)}"/>`;
  const crosses = [[-28, 0, 1], [20, 0.3, 0.8], [0, 0.55, 1.1], [32, 0.75, 0.7]];
  for (const [dx, delay, sc] of crosses) {
    const tt = Math.max(0, Math.min(1, (t * 1.2 - delay * 0.6)));
    const y = c + 40 - 90 * tt, x = c + dx;
    const a = 11 * sc, b = 4 * sc;
    const d = `M${f(x - b)} ${f(y - a)}h${f(2 * b)}v${f(a - b)}h${f(a - b)}v${f(2 * b)}h${f(b - a)}v${f(a - b)}h${f(-2 * b)}v${f(b - a)}h${f(b - a)}v${f(-2 * b)}h${f(a - b)}z`;
    s += `<path d="${d}" fill="#6dff74" stroke="#127a2a" stroke-width="2.5" stroke-linejoin="round" opacity="${f(op * (tt > 0.9 ? 0.4 : 1))}"/>`;
  }
  return { name: id, w: S, h: S, pivot: [0.5, 0.5], svg: s };
}

function simple(name, w, h, svg) { return { name, w, h, pivot: [0.5, 0.5], svg }; }

function sprites() {
  const out = [];
  const seq = (fn, n) => { for (let i = 0; i < n; i++) out.push(fn(i, n)); };
  seq(hit, 4); seq(crit, 5); seq(smoke, 6); seq(merge, 5); seq(unbox, 6); seq(heal, 5);
  out.push(simple('fx_coin', 64, 64, `<defs>${radial('fx_coin_g', [[0, '#fff6a0', 0.8], [1, '#ffd000', 0]])}</defs><circle cx="32" cy="32" r="31" fill="url(#fx_coin_g)"/>` + emoji('coin', 8, 8, 48, { outline: 2.5, id: 'fx_coin' })));
  out.push(simple('fx_diamond', 64, 64, `<defs>${radial('fx_dia_g', [[0, '#c8fbff', 0.8], [1, '#35c8ff', 0]])}</defs><circle cx="32" cy="32" r="31" fill="url(#fx_dia_g)"/>` + emoji('gem-stone', 8, 8, 48, { outline: 2.5, id: 'fx_diamond' })));
  out.push(simple('fx_spark', 32, 32, `<path d="${starPath(16, 16, 4, 15, 3.5)}" fill="#fff"/><circle cx="16" cy="16" r="4" fill="#fff"/>`));
  out.push(simple('fx_glow', 64, 64, `<defs>${radial('fx_glow_g', [[0, '#ffffff', 1], [0.4, '#ffffff', 0.55], [1, '#ffffff', 0]])}</defs><circle cx="32" cy="32" r="32" fill="url(#fx_glow_g)"/>`));
  out.push(simple('fx_shadow', 128, 32, `<defs>${radial('fx_sh_g', [[0, '#000000', 0.45], [0.7, '#000000', 0.25], [1, '#000000', 0]])}</defs><ellipse cx="64" cy="16" rx="63" ry="15" fill="url(#fx_sh_g)"/>`));
  out.push(simple('fx_ambient_leaf', 32, 32, `<path d="M6 26C4 14 14 4 27 5C28 18 18 28 6 26Z" fill="#7ed957" stroke="#2f7a22" stroke-width="2.5" stroke-linejoin="round"/><path d="M8 24L22 10" stroke="#2f7a22" stroke-width="2" stroke-linecap="round"/>`));
  out.push(simple('fx_ambient_sand', 32, 32, `<circle cx="16" cy="16" r="6" fill="#f3d08a"/><circle cx="16" cy="16" r="10" fill="#f3d08a" opacity="0.35"/>`));
  out.push(simple('fx_ambient_snow', 32, 32, `<g stroke="#ffffff" stroke-width="3" stroke-linecap="round"><path d="M16 3V29M4.7 9.5L27.3 22.5M4.7 22.5L27.3 9.5"/></g><circle cx="16" cy="16" r="4" fill="#fff"/><g stroke="#a9d4ff" stroke-width="1" opacity="0.6"><path d="M16 3V29"/></g>`));
  out.push(simple('fx_ambient_ember', 32, 32, `<defs>${radial('fx_emb_g', [[0, '#fff2a0', 1], [0.4, '#ff8a00', 0.9], [1, '#ff2a00', 0]])}</defs><circle cx="16" cy="16" r="15" fill="url(#fx_emb_g)"/>`));
  return out;
}
module.exports = { sprites };
