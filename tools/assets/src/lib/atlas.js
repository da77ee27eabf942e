'use strict';
// Packs sprite drawings into one SVG page per atlas, rasterises it, and writes the PNG, the JSON
// frame list and a contact sheet.
const fs = require('fs');
const path = require('path');
const { Resvg } = require('@resvg/resvg-js');
const { PNG } = require('pngjs');
const { execFileSync } = require('child_process');
const { f, esc } = require('./svg');

const PAD = 2; // transparent (or wrapped) margin kept around every sprite in the page

let fontFiles = [];
function setFonts(files) { fontFiles = files; }

function render(svg) {
  const r = new Resvg(svg, {
    fitTo: { mode: 'original' },
    font: { fontFiles, loadSystemFonts: false, defaultFontFamily: 'Comfortaa' },
    shapeRendering: 2,
    textRendering: 1,
    imageRendering: 0,
  });
  return r.render();
}

// Shelf packing: tallest first, rows left to right. Returns null when the page is too small.
function shelfPack(sprites, W, H) {
  const order = sprites.slice().sort((a, b) => (b.h - a.h) || (b.w - a.w) || (a.name < b.name ? -1 : 1));
  const out = new Map();
  let x = 0, y = 0, rowH = 0;
  for (const s of order) {
    const w = s.w + 2 * PAD, h = s.h + 2 * PAD;
    if (w > W) return null;
    if (x + w > W) { x = 0; y += rowH; rowH = 0; }
    if (y + h > H) return null;
    out.set(s.name, { x: x + PAD, y: y + PAD });
    x += w; rowH = Math.max(rowH, h);
  }
  return out;
}

// Page width is a power of two up to 2048; the height is what the rows need, rounded up to a
// multiple of 16. The smallest page wins.
function pack(sprites, widths = [256, 512, 1024, 2048]) {
  let best = null;
  for (const W of widths) {
    const p = shelfPack(sprites, W, 2048);
    if (!p) continue;
    let H = 0;
    for (const s of sprites) H = Math.max(H, p.get(s.name).y + s.h + PAD);
    H = Math.ceil(H / 16) * 16;
    if (!best || W * H < best.W * best.H) best = { W, H, pos: p };
  }
  if (!best) throw new Error('sprites do not fit in 2048x2048');
  return best;
}

// Each sprite is rasterised on its own (tiling layers with their wrapped margin) and copied into
// the page, so no sprite can draw over a neighbour and ids never collide.
function rasterSprite(s) {
  const e = s.wrap ? PAD : 0;
  const w = s.w + 2 * e, h = s.h + 2 * e;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="${-e} ${-e} ${w} ${h}">${s.svg}</svg>`;
  return { e, png: PNG.sync.read(render(svg).asPng()) };
}

function pagePng(sprites, pos, W, H, name) {
  const page = new PNG({ width: W, height: H });
  page.data.fill(0);
  for (const s of sprites) {
    const p = pos.get(s.name);
    const { e, png } = rasterSprite(s);
    PNG.bitblt(png, page, 0, 0, png.width, png.height, p.x - e, p.y - e);
  }
  return quantise(PNG.sync.write(page, { colorType: 6, deflateLevel: 9 }), name);
}

// Palette PNG with alpha (Debian's pngquant), about a fifth of the size; pngquant gives the same
// bytes for the same input.
// When a palette cannot reach the quality floor (pngquant exits with 99) the RGBA file is kept.
function quantise(png, label = 'image') {
  try {
    return execFileSync('pngquant', ['--quality', '45-98', '--speed', '1', '--strip', '-'], { input: png, maxBuffer: 64 << 20, stdio: ['pipe', 'pipe', 'ignore'] });
  } catch (e) {
    if (e.status !== 99) throw e;
    console.log(`${label}: kept as RGBA (a palette would lose too much)`);
    return png;
  }
}

function checkNames(sprites) {
  const seen = new Set();
  for (const s of sprites) {
    if (seen.has(s.name)) throw new Error(`duplicate sprite name ${s.name}`);
    seen.add(s.name);
  }
}

// Writes <atlas>.png and <atlas>.json; returns the frame list for the contact sheet.
function buildAtlas(name, sprites, outDir, widths) {
  checkNames(sprites);
  const { W, H, pos } = pack(sprites, widths);
  const png = pagePng(sprites, pos, W, H, name);
  fs.writeFileSync(path.join(outDir, `${name}.png`), png);
  const frames = sprites.map((s) => ({
    name: s.name, x: pos.get(s.name).x, y: pos.get(s.name).y, w: s.w, h: s.h,
    pivotX: s.pivot[0], pivotY: s.pivot[1], ppu: 100,
    ...(s.border ? { border: s.border, pad: s.pad } : {}),
  }));
  const json = '{"image":"' + name + '.png","width":' + W + ',"height":' + H + ',\n "sprites":[\n' +
    frames.map((fr) => '  ' + JSON.stringify(fr)).join(',\n') + '\n]}\n';
  fs.writeFileSync(path.join(outDir, `${name}.json`), json);
  return { W, H, frames };
}

// One PNG per atlas: every sprite on a checkerboard, scaled to fit its cell, with its name and
// a red cross at its pivot.
function contactSheet(name, sprites, outFile, { cell = 150, cols = 8, wrapPreview = false } = {}) {
  const labelH = 18, gap = 8;
  let cw = cell, ch = cell;
  if (wrapPreview) { cw = 520; ch = 300; cols = 2; }
  const rows = Math.ceil(sprites.length / cols);
  const W = cols * (cw + gap) + gap;
  let H = 40 + rows * (ch + labelH + gap) + gap;
  let previewH = 0;
  if (wrapPreview) previewH = 340;
  H += previewH;
  let body = `<rect width="${W}" height="${H}" fill="#3a3f4b"/>` +
    `<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse"><rect width="16" height="16" fill="#8d93a1"/><rect width="8" height="8" fill="#a9aebb"/><rect x="8" y="8" width="8" height="8" fill="#a9aebb"/></pattern></defs>` +
    `<text x="${gap}" y="28" font-family="Open Sans" font-weight="bold" font-size="20" fill="#fff">${esc(name)} — ${sprites.length} sprites</text>`;
  sprites.forEach((s, i) => {
    const cx = gap + (i % cols) * (cw + gap);
    const cy = 40 + Math.floor(i / cols) * (ch + labelH + gap);
    const sc = Math.min(1, cw / s.w, ch / s.h);
    const dw = s.w * sc, dh = s.h * sc;
    const ox = cx + (cw - dw) / 2, oy = cy + (ch - dh) / 2;
    body += `<rect x="${cx}" y="${cy}" width="${cw}" height="${ch}" fill="url(#chk)"/>`;
    body += `<svg x="${f(ox)}" y="${f(oy)}" width="${f(dw)}" height="${f(dh)}" viewBox="0 0 ${s.w} ${s.h}" overflow="hidden">${s.svg}</svg>`;
    const px = ox + s.pivot[0] * dw, py = oy + (1 - s.pivot[1]) * dh;
    body += `<path d="M${f(px - 4)} ${f(py)}H${f(px + 4)}M${f(px)} ${f(py - 4)}V${f(py + 4)}" stroke="#ff2040" stroke-width="1.5"/>`;
    body += `<text x="${cx + cw / 2}" y="${cy + ch + 14}" font-family="Open Sans" font-size="12" fill="#fff" text-anchor="middle">${esc(s.name)} ${s.w}x${s.h}</text>`;
  });
  if (wrapPreview) {
    // The layers stacked as in the battle and tiled twice, to show seams and the composition.
    const y0 = 40 + rows * (ch + labelH + gap) + gap;
    body += `<text x="${gap}" y="${y0 + 16}" font-family="Open Sans" font-weight="bold" font-size="14" fill="#fff">composite, two tiles side by side (seam at the middle)</text>`;
    const TW = sprites[0].w; // tile width
    const sc = (W - 2 * gap) / (2 * TW);
    const sky = sprites.find((s) => s.name.endsWith('_sky'));
    const layers = ['_far', '_near', '_ground'].map((k) => sprites.find((s) => s.name.endsWith(k)));
    const viewH = 640; // world strip in pixels: sky at top, ground at the bottom
    body += `<svg x="${gap}" y="${y0 + 24}" width="${f(2 * TW * sc)}" height="${f(viewH * sc)}" viewBox="0 0 ${2 * TW} ${viewH}" overflow="hidden">`;
    const groundTop = viewH - sprites.find((s) => s.name.endsWith('_ground')).h;
    for (let k = 0; k < 2; k++) {
      body += `<svg x="${k * TW}" y="0" width="${sky.w}" height="${sky.h}" viewBox="0 0 ${sky.w} ${sky.h}" overflow="hidden">${sky.svg}</svg>`;
    }
    const bottoms = { _far: groundTop + 20, _near: groundTop + 12 };
    layers.forEach((L, li) => {
      const key = ['_far', '_near', '_ground'][li];
      const top = key === '_ground' ? groundTop : bottoms[key] - L.h;
      for (let k = 0; k < 2; k++) body += `<svg x="${k * TW}" y="${top}" width="${L.w}" height="${L.h}" viewBox="0 0 ${L.w} ${L.h}" overflow="hidden">${L.svg}</svg>`;
    });
    body += `<path d="M${TW} 0V${viewH}" stroke="#ff2040" stroke-width="2" stroke-dasharray="8 8" opacity="0.6"/></svg>`;
  }
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">${body}</svg>`;
  fs.writeFileSync(outFile, quantise(render(svg).asPng(), `${name} contact sheet`));
}

module.exports = { buildAtlas, contactSheet, render, quantise, setFonts, PAD };
