'use strict';
// Battle backgrounds: four themes of four parallax layers. Every layer is periodic over its
// 1024 px width (ridges are sums of whole-period sines, props are drawn wrapped), so tiles join
// without a seam.
const { linear, radial, f, starPath } = require('../lib/svg');
const { rng } = require('../lib/rng');

const W = 1020; // two layers side by side fill a 2048 page with their margins
const INK = '#24170f';

// Closed ridge shape: top edge y(x) periodic over W, filled down to `bottom`.
function ridge(seed, y0, amp, bottom, { harmonics = [2, 3, 5, 7], step = 8 } = {}) {
  const R = rng(seed);
  const terms = harmonics.map((k, i) => ({ k, a: amp * R.range(0.5, 1) / (1 + i * 0.6), p: R.range(0, 2 * Math.PI) }));
  const y = (x) => y0 + terms.reduce((s, t) => s + t.a * Math.sin((2 * Math.PI * t.k * x) / W + t.p), 0);
  let d = `M-16 ${bottom}`;
  for (let x = -16; x <= W + 16; x += step) d += `L${x} ${f(y(x))}`;
  d += `L${W + 16} ${bottom}Z`;
  return { d, y };
}

// Draws `fn(x)` at x and, when the prop (half as wide as `half`) crosses an edge, again one
// period away, so it wraps. Copies that would lie wholly outside the tile are not drawn.
const wrapped = (x, fn, half) => {
  let o = fn(x);
  if (x - half < 4) o += fn(x + W);
  if (x + half > W - 4) o += fn(x - W);
  return o;
};

function cloud(x, y, s, color, opacity) {
  const parts = [[0, 0, 1], [-0.9, 0.25, 0.7], [0.9, 0.25, 0.75], [0.35, -0.35, 0.75], [-0.4, -0.25, 0.65]];
  let o = `<g opacity="${opacity}">`;
  for (const [dx, dy, r] of parts) o += `<circle cx="${f(x + dx * 40 * s)}" cy="${f(y + dy * 40 * s)}" r="${f(r * 40 * s)}" fill="${color}"/>`;
  return o + `</g>`;
}

const THEMES = {
  meadow: {
    sky: ['#5fc4ff', '#a8e4ff', '#e6f8ff'], sun: '#fff4b0', clouds: '#ffffff',
    far: ['#8fd3a8', '#6cc08c'], near: '#3f9e4d', ground: ['#6fcf4a', '#8a5a32', '#6b4424'], lip: '#93e05a',
  },
  desert: {
    sky: ['#46aef5', '#9fdcff', '#ffe7bd'], sun: '#fffbe0', clouds: '#ffffff',
    far: ['#e8b077', '#d9955a'], near: '#c47a3e', ground: ['#f2c879', '#d9a256', '#b9803e'], lip: '#f7d996',
  },
  snow: {
    sky: ['#7aa8e6', '#b8d3f5', '#eef5ff'], sun: '#ffffff', clouds: '#ffffff',
    far: ['#dbe8f7', '#b9cde8'], near: '#2f6b5e', ground: ['#f4f8ff', '#c9d8ee', '#9fb3d1'], lip: '#ffffff',
  },
  volcano: {
    sky: ['#2a0f2e', '#7a1f2b', '#e2572b'], sun: '#ffb347', clouds: '#4a2a3a',
    far: ['#5a2a3a', '#3e1c2a'], near: '#2a1620', ground: ['#4a3030', '#2e1d1f', '#1e1315'], lip: '#6a4040',
  },
};

function sky(t, T, seed) {
  const H = 512, id = `bg_${t}_sky`;
  const R = rng(seed);
  let s = `<defs>${linear(`${id}_g`, [[0, T.sky[0]], [0.65, T.sky[1]], [1, T.sky[2]]])}${radial(`${id}_sun`, [[0, T.sun, 1], [0.25, T.sun, 0.9], [1, T.sun, 0]])}</defs>`;
  s += `<rect x="-8" y="-8" width="${W + 16}" height="${H + 16}" fill="url(#${id}_g)"/>`;
  if (t === 'volcano') {
    for (let i = 0; i < 60; i++) { const x = R.range(0, W), y = R.range(0, 220), r = R.range(0.8, 2.2); s += wrapped(x, (xx) => `<circle cx="${f(xx)}" cy="${f(y)}" r="${f(r)}" fill="#ffd9c0" opacity="${f(R.range(0.3, 0.8))}"/>`, 4); }
  }
  if (t === 'snow') {
    for (let i = 0; i < 70; i++) { const x = R.range(0, W), y = R.range(0, H), r = R.range(1.5, 4); s += wrapped(x, (xx) => `<circle cx="${f(xx)}" cy="${f(y)}" r="${f(r)}" fill="#ffffff" opacity="${f(R.range(0.4, 0.9))}"/>`, 5); }
  }
  s += wrapped(760, (x) => `<circle cx="${x}" cy="150" r="150" fill="url(#${id}_sun)"/>${t === 'volcano' ? '' : `<circle cx="${x}" cy="150" r="46" fill="${T.sun}"/>`}`, 152);
  const n = t === 'volcano' ? 5 : 6;
  for (let i = 0; i < n; i++) {
    const x = (i + R.range(0.1, 0.6)) * (W / n), y = R.range(70, 300), sc = R.range(0.7, 1.3);
    s += wrapped(x, (xx) => cloud(xx, y, sc, T.clouds, t === 'volcano' ? 0.7 : 0.9), 80 * sc);
  }
  return { name: id, w: W, h: H, pivot: [0.5, 0], wrap: true, svg: s };
}

function far(t, T, seed) {
  const H = 384, id = `bg_${t}_far`;
  let s = '';
  if (t === 'meadow' || t === 'desert') {
    const a = ridge(seed, 200, 40, H + 8, { harmonics: [1, 2, 3, 5] });
    const b = ridge(seed + 1, 270, 34, H + 8, { harmonics: [2, 3, 4, 6] });
    s += `<path d="${a.d}" fill="${T.far[0]}"/><path d="${b.d}" fill="${T.far[1]}" stroke="${INK}" stroke-opacity="0.25" stroke-width="3"/>`;
    if (t === 'desert') {
      // pyramids on the far dunes
      s += wrapped(300, (x) => `<path d="M${x - 70} ${f(a.y(300) + 30)}L${x} ${f(a.y(300) - 70)}L${x + 70} ${f(a.y(300) + 30)}Z" fill="#d69a5c"/><path d="M${x} ${f(a.y(300) - 70)}L${x + 70} ${f(a.y(300) + 30)}H${x + 10}Z" fill="#b97a40"/>`, 72);
    }
  } else {
    // sharp peaks (snow caps / volcano cones)
    const R = rng(seed);
    const peaks = t === 'snow' ? 6 : 3;
    for (let layer = 0; layer < 2; layer++) {
      for (let i = 0; i < peaks; i++) {
        const x = (i + 0.5 + (layer ? 0.5 : 0)) * (W / peaks) + R.range(-30, 30);
        const h = (t === 'snow' ? R.range(150, 250) : R.range(150, 210)) * (layer ? 0.8 : 1);
        const w = t === 'snow' ? R.range(150, 220) : R.range(240, 300);
        const base = H + 8, top = base - h - 40;
        const col = T.far[layer];
        s += wrapped(x, (xx) => {
          let o = '';
          if (t === 'snow') {
            o += `<path d="M${f(xx - w)} ${base}L${f(xx)} ${f(top)}L${f(xx + w)} ${base}Z" fill="${col}" stroke="${INK}" stroke-opacity="0.2" stroke-width="3"/>`;
            o += `<path d="M${f(xx - w * 0.28)} ${f(top + h * 0.28)}L${f(xx)} ${f(top)}L${f(xx + w * 0.28)} ${f(top + h * 0.28)}L${f(xx + w * 0.12)} ${f(top + h * 0.22)}L${f(xx)} ${f(top + h * 0.3)}L${f(xx - w * 0.12)} ${f(top + h * 0.22)}Z" fill="#ffffff"/>`;
            o += `<path d="M${f(xx)} ${f(top)}L${f(xx + w)} ${base}H${f(xx + w * 0.3)}Z" fill="#000" opacity="0.08"/>`;
          } else {
            const cw = w * 0.18;
            o += `<path d="M${f(xx - w)} ${base}L${f(xx - cw)} ${f(top + 10)}Q${f(xx)} ${f(top + 22)} ${f(xx + cw)} ${f(top + 10)}L${f(xx + w)} ${base}Z" fill="${col}" stroke="${INK}" stroke-opacity="0.3" stroke-width="3"/>`;
            if (!layer) {
              o += `<path d="M${f(xx - cw)} ${f(top + 10)}Q${f(xx)} ${f(top + 22)} ${f(xx + cw)} ${f(top + 10)}L${f(xx + cw * 0.5)} ${f(top + 60)}L${f(xx + cw * 0.2)} ${f(top + 40)}L${f(xx - cw * 0.3)} ${f(top + 90)}L${f(xx - cw * 0.4)} ${f(top + 45)}Z" fill="#ff6a1a"/>`;
              o += `<ellipse cx="${f(xx)}" cy="${f(top + 8)}" rx="${f(cw * 1.3)}" ry="${f(cw * 0.5)}" fill="#ff8a2a" opacity="0.3"/>`;
              o += cloud(xx + 16, top - 34, 0.7, '#3a2230', 0.8) + cloud(xx + 52, top - 84, 0.9, '#3a2230', 0.55);
            }
          }
          return o;
        }, t === 'snow' ? w + 4 : w + 90);
      }
    }
  }
  return { name: id, w: W, h: H, pivot: [0.5, 0], wrap: true, svg: s };
}

function tree(x, y, s, T) {
  return `<path d="M${f(x - 6 * s)} ${f(y)}V${f(y - 40 * s)}H${f(x + 6 * s)}V${f(y)}Z" fill="#7a4a22" stroke="${INK}" stroke-width="4"/>` +
    `<circle cx="${f(x)}" cy="${f(y - 70 * s)}" r="${f(38 * s)}" fill="${T.near}" stroke="${INK}" stroke-width="4"/>` +
    `<circle cx="${f(x - 26 * s)}" cy="${f(y - 48 * s)}" r="${f(26 * s)}" fill="${T.near}" stroke="${INK}" stroke-width="4"/>` +
    `<circle cx="${f(x + 26 * s)}" cy="${f(y - 50 * s)}" r="${f(28 * s)}" fill="${T.near}" stroke="${INK}" stroke-width="4"/>` +
    `<circle cx="${f(x)}" cy="${f(y - 56 * s)}" r="${f(30 * s)}" fill="${T.near}"/>` +
    `<circle cx="${f(x - 12 * s)}" cy="${f(y - 82 * s)}" r="${f(12 * s)}" fill="#ffffff" opacity="0.18"/>`;
}
function cactus(x, y, s, T) {
  const g = (d) => `<path d="${d}" fill="#4fa84a" stroke="${INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>`;
  return g(`M${f(x - 10 * s)} ${f(y)}V${f(y - 90 * s)}a${f(10 * s)} ${f(10 * s)} 0 0 1 ${f(20 * s)} 0V${f(y)}Z`) +
    g(`M${f(x - 10 * s)} ${f(y - 40 * s)}H${f(x - 24 * s)}a${f(6 * s)} ${f(6 * s)} 0 0 1 ${f(-6 * s)} ${f(-6 * s)}V${f(y - 66 * s)}a${f(6 * s)} ${f(6 * s)} 0 0 1 ${f(12 * s)} 0V${f(y - 52 * s)}H${f(x - 10 * s)}Z`) +
    g(`M${f(x + 10 * s)} ${f(y - 52 * s)}H${f(x + 22 * s)}V${f(y - 76 * s)}a${f(6 * s)} ${f(6 * s)} 0 0 1 ${f(12 * s)} 0V${f(y - 46 * s)}a${f(6 * s)} ${f(6 * s)} 0 0 1 ${f(-6 * s)} ${f(6 * s)}H${f(x + 10 * s)}Z`);
}
function pine(x, y, s, T) {
  let o = `<path d="M${f(x - 5 * s)} ${f(y)}V${f(y - 24 * s)}H${f(x + 5 * s)}V${f(y)}Z" fill="#6a3f1e" stroke="${INK}" stroke-width="4"/>`;
  for (let i = 0; i < 3; i++) {
    const by = y - 20 * s - i * 30 * s, hw = (40 - i * 9) * s;
    o += `<path d="M${f(x - hw)} ${f(by)}L${f(x)} ${f(by - 50 * s)}L${f(x + hw)} ${f(by)}Z" fill="${T.near}" stroke="${INK}" stroke-width="4" stroke-linejoin="round"/>`;
    o += `<path d="M${f(x - hw * 0.8)} ${f(by - 4 * s)}Q${f(x)} ${f(by - 16 * s)} ${f(x + hw * 0.8)} ${f(by - 4 * s)}L${f(x + hw * 0.45)} ${f(by - 22 * s)}L${f(x)} ${f(by - 50 * s)}L${f(x - hw * 0.45)} ${f(by - 22 * s)}Z" fill="#ffffff" opacity="0.9"/>`;
  }
  return o;
}
function rock(x, y, s, T, col) {
  return `<path d="M${f(x - 40 * s)} ${f(y)}L${f(x - 30 * s)} ${f(y - 40 * s)}L${f(x - 5 * s)} ${f(y - 62 * s)}L${f(x + 28 * s)} ${f(y - 44 * s)}L${f(x + 42 * s)} ${f(y)}Z" fill="${col}" stroke="${INK}" stroke-width="4" stroke-linejoin="round"/>` +
    `<path d="M${f(x - 5 * s)} ${f(y - 62 * s)}L${f(x + 28 * s)} ${f(y - 44 * s)}L${f(x + 42 * s)} ${f(y)}H${f(x + 6 * s)}Z" fill="#000" opacity="0.15"/>`;
}

function near(t, T, seed) {
  const H = 320, id = `bg_${t}_near`;
  const R = rng(seed);
  const hill = ridge(seed + 5, 262, 14, H + 8, { harmonics: [2, 3, 5] });
  let s = '';
  const n = t === 'desert' ? 5 : 7;
  for (let i = 0; i < n; i++) {
    const x = (i + R.range(0.15, 0.85)) * (W / n), sc = R.range(0.8, 1.25);
    const y = hill.y(x) + 8;
    s += wrapped(x, (xx) => {
      if (t === 'meadow') return tree(xx, y, sc, T);
      if (t === 'desert') return i % 2 ? cactus(xx, y, sc * 1.1, T) : rock(xx, y, sc * 0.9, T, '#b9703a');
      if (t === 'snow') return pine(xx, y, sc, T);
      return rock(xx, y, sc * 1.1, T, '#3a2229') + (i % 2 ? `<path d="M${f(xx - 10)} ${f(y - 40 * sc)}l8 18l8-12" stroke="#ff6a1a" stroke-width="4" fill="none"/>` : '');
    }, 70 * sc);
  }
  const hillCol = { meadow: '#56b84e', desert: '#dca560', snow: '#e4eefb', volcano: '#321a22' }[t];
  s += `<path d="${hill.d}" fill="${hillCol}" stroke="${INK}" stroke-width="4" stroke-opacity="0.5"/>`;
  return { name: id, w: W, h: H, pivot: [0.5, 0], wrap: true, svg: s };
}

function ground(t, T, seed) {
  const H = 192, id = `bg_${t}_ground`;
  const R = rng(seed);
  let s = `<defs>${linear(`${id}_g`, [[0, T.ground[1]], [1, T.ground[2]]])}</defs>`;
  s += `<rect x="-8" y="0" width="${W + 16}" height="${H + 8}" fill="url(#${id}_g)"/>`;
  // pebbles and strata
  for (let i = 0; i < 40; i++) {
    const x = R.range(0, W), y = R.range(44, H - 6), rx = R.range(6, 16), ry = rx * R.range(0.45, 0.7);
    const col = t === 'volcano' && i % 5 === 0 ? '#ff6a1a' : '#000';
    const op = t === 'volcano' && i % 5 === 0 ? 0.8 : 0.14;
    s += wrapped(x, (xx) => `<ellipse cx="${f(xx)}" cy="${f(y)}" rx="${f(rx)}" ry="${f(ry)}" fill="${col}" opacity="${op}"/>`, rx + 2);
  }
  if (t === 'volcano') {
    // glowing cracks
    const crack = ridge(seed + 9, 120, 10, 0, { harmonics: [3, 5, 8], step: 16 });
    const d = crack.d.replace(/^M-16 0/, 'M-16 120').replace(`L${W + 16} 0Z`, '');
    s += `<path d="${d}" stroke="#ff7a1a" stroke-width="5" fill="none" opacity="0.8"/><path d="${d}" stroke="#ffd36a" stroke-width="2" fill="none"/>`;
  }
  // the top band the units stand on, with a wavy lip
  const lip = ridge(seed + 3, 26, 4, 0, { harmonics: [8, 12, 16], step: 8 });
  let top = lip.d.replace(/^M-16 0/, 'M-16 -8');
  top = top.replace(`L${W + 16} 0Z`, `L${W + 16} -8Z`);
  s += `<path d="M-16 -8H${W + 16}V30H-16Z" fill="${T.ground[0]}"/>`;
  s += `<path d="${top}" fill="${T.ground[0]}" stroke="${INK}" stroke-width="4" stroke-opacity="0.55"/>`;
  s += `<path d="M-16 0H${W + 16}V8H-16Z" fill="${T.lip}" opacity="0.9"/>`;
  if (t === 'meadow') {
    for (let i = 0; i < 36; i++) {
      const x = R.range(0, W), y = R.range(8, 22), c = R.pick(['#ffffff', '#ffe14d', '#ff7ab8']);
      s += wrapped(x, (xx) => (i % 3 === 0 ? `<circle cx="${f(xx)}" cy="${f(y)}" r="3.5" fill="${c}" stroke="${INK}" stroke-width="1.2"/>` : `<path d="M${f(xx - 5)} ${f(y + 4)}l3 -9l2 8l3 -7l1 8" stroke="#3f9e2d" stroke-width="2.4" fill="none" stroke-linecap="round"/>`), 8);
    }
  }
  return { name: id, w: W, h: H, pivot: [0.5, 1], wrap: true, svg: s };
}

function theme(t, k) {
  const T = THEMES[t];
  const seed = 1000 + k * 97;
  return [sky(t, T, seed), far(t, T, seed + 10), near(t, T, seed + 20), ground(t, T, seed + 30)];
}
module.exports = { theme, THEMES: Object.keys(THEMES) };
