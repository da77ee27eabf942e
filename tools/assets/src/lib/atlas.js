'use strict';
// Packs sprite drawings into one SVG page per atlas, rasterises it, and writes the PNG, the JSON
// frame list and a contact sheet.
const fs = require('fs');
const path = require('path');
const { Resvg } = require('@resvg/resvg-js');
const { PNG } = require('pngjs');
const { execFileSync } = require('child_process');
const zlib = require('zlib');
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

// The loose page: every sprite in its own shelf box. Palette and dithering are chosen on this
// page, so a sprite's pixels stay the same whatever the packing of the atlases it ends up in.
function loosePage(sprites, pos, W, H, name) {
  const page = new PNG({ width: W, height: H });
  page.data.fill(0);
  for (const s of sprites) {
    const p = pos.get(s.name);
    const { e, png } = rasterSprite(s);
    PNG.bitblt(png, page, 0, 0, png.width, png.height, p.x - e, p.y - e);
  }
  return PNG.sync.read(quantise(PNG.sync.write(page, { colorType: 6, deflateLevel: 9 }), name));
}

// The transparent margins of a sprite drawn at (x, y) of `page`: columns and rows whose every
// pixel has alpha 0, cut from each side, keeping at least one pixel. Frames drawn as nine-slices
// keep their whole rectangle (their border is measured from its edges), and so do tiling layers
// across their width (each tile's edge joins the next one's).
function trimOf(page, s, x, y, trim = true) {
  const none = { l: 0, t: 0, r: 0, b: 0 };
  if (s.border || !trim) return none;
  const alpha = (px, py) => page.data[((y + py) * page.width + x + px) * 4 + 3];
  let x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  for (let py = 0; py < s.h; py++) {
    for (let px = 0; px < s.w; px++) {
      if (!alpha(px, py)) continue;
      if (px < x0) x0 = px;
      if (px > x1) x1 = px;
      if (py < y0) y0 = py;
      if (py > y1) y1 = py;
    }
  }
  if (x1 < 0) return { l: 0, t: 0, r: s.w - 1, b: s.h - 1 };  // nothing drawn: one clear pixel
  // One clear pixel is kept around the picture: a turned copy then loses the same transparent
  // outer ring as the whole frame would (the software renderer leaves the outermost ring out).
  x0 = Math.max(0, x0 - 1); y0 = Math.max(0, y0 - 1);
  x1 = Math.min(s.w - 1, x1 + 1); y1 = Math.min(s.h - 1, y1 + 1);
  if (s.wrap) { x0 = 0; x1 = s.w - 1; }
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > s.w * s.h * 0.875) return none;
  return { l: x0, t: y0, r: s.w - 1 - x1, b: s.h - 1 - y1 };
}

// Skyline packing, bottom-left: each box (tallest first) goes where its top edge is lowest,
// leftmost on a tie. Returns the positions and the height used, or null when a box is wider than
// the page.
function skylinePack(boxes, W) {
  const order = boxes.slice().sort((a, b) => (b.h - a.h) || (b.w - a.w) || (a.name < b.name ? -1 : 1));
  let sky = [{ x: 0, y: 0, w: W }];  // segments left to right, y = the filled height there
  const out = new Map();
  let H = 0;
  for (const b of order) {
    if (b.w > W) return null;
    let best = null;
    for (let i = 0; i < sky.length; i++) {
      if (sky[i].x + b.w > W) break;
      let y = 0, covered = 0;
      for (let j = i; j < sky.length && covered < b.w; j++) { y = Math.max(y, sky[j].y); covered += sky[j].w; }
      if (!best || y < best.y || (y === best.y && sky[i].x < best.x)) best = { x: sky[i].x, y };
    }
    out.set(b.name, { x: best.x, y: best.y });
    const top = best.y + b.h;
    H = Math.max(H, top);
    // Raise the skyline under the box.
    const next = [];
    for (const seg of sky) {
      const s0 = seg.x, s1 = seg.x + seg.w;
      if (s1 <= best.x || s0 >= best.x + b.w) { next.push(seg); continue; }
      if (s0 < best.x) next.push({ x: s0, y: seg.y, w: best.x - s0 });
      if (s1 > best.x + b.w) next.push({ x: best.x + b.w, y: seg.y, w: s1 - best.x - b.w });
    }
    next.push({ x: best.x, y: top, w: b.w });
    next.sort((a, c) => a.x - c.x);
    sky = [];
    for (const seg of next) {
      const last = sky[sky.length - 1];
      if (last && last.y === seg.y && last.x + last.w === seg.x) last.w += seg.w;
      else sky.push({ ...seg });
    }
  }
  return { pos: out, H };
}

// The packed page's width is a multiple of 64 up to 2048 and its height a multiple of 16; the
// smallest area wins, the narrower page on a tie.
function packTight(boxes) {
  let best = null;
  const widest = Math.max(...boxes.map((b) => b.w));
  for (let W = 64; W <= 2048; W += 64) {
    if (W < widest) continue;
    const p = skylinePack(boxes, W);
    if (!p) continue;
    const H = Math.ceil(p.H / 16) * 16;
    if (H > 2048) continue;
    if (!best || W * H < best.W * best.H) best = { W, H, pos: p.pos };
  }
  if (!best) throw new Error('sprites do not fit in 2048x2048');
  return best;
}

function checkNames(sprites) {
  const seen = new Set();
  for (const s of sprites) {
    if (seen.has(s.name)) throw new Error(`duplicate sprite name ${s.name}`);
    seen.add(s.name);
  }
}

// Writes one packed atlas from the loose page: each sprite's stored part (the frame less its
// transparent margins) with the PAD ring around it, which on the loose page is the sprite's own
// (clear, or the wrapped margin of a tiling layer).
function writePacked(name, entries, page, outDir) {
  const boxes = entries.map((en) => ({ name: en.as, w: en.s.w - en.trim.l - en.trim.r + 2 * PAD, h: en.s.h - en.trim.t - en.trim.b + 2 * PAD }));
  const { W, H, pos } = packTight(boxes);
  const out = new PNG({ width: W, height: H });
  // Gaps take the loose page's clear colour (its palette has one), so they add no colour to it.
  const clear = page.data.readUInt32BE(0);
  for (let i = 0; i < out.data.length; i += 4) out.data.writeUInt32BE(clear, i);
  const frames = [];
  for (const en of entries) {
    const { s, trim, at } = en;
    const sw = s.w - trim.l - trim.r, sh = s.h - trim.t - trim.b;
    const p = pos.get(en.as);
    PNG.bitblt(page, out, at.x + trim.l - PAD, at.y + trim.t - PAD, sw + 2 * PAD, sh + 2 * PAD, p.x, p.y);
    const cut = trim.l || trim.t || trim.r || trim.b;
    frames.push({
      name: en.as, x: p.x + PAD, y: p.y + PAD, w: s.w, h: s.h,
      pivotX: s.pivot[0], pivotY: s.pivot[1], ppu: 100,
      ...(cut ? { trim } : {}),
      ...(s.border ? { border: s.border, pad: s.pad } : {}),
    });
  }
  const png = exactPalette(out, name);
  fs.writeFileSync(path.join(outDir, `${name}.png`), png);
  const json = '{"image":"' + name + '.png","width":' + W + ',"height":' + H + ',\n "sprites":[\n' +
    frames.map((fr) => '  ' + JSON.stringify(fr)).join(',\n') + '\n]}\n';
  fs.writeFileSync(path.join(outDir, `${name}.json`), json);
  return { name, W, H, frames };
}

// The packed page holds only colours of the loose page's palette: written as a palette PNG of
// those very colours (pngquant would choose them anew), or as RGBA when the loose page had to
// stay RGBA and holds more than 256.
function exactPalette(page, name) {
  const index = new Map();
  const px = page.data;
  for (let i = 0; i < px.length; i += 4) {
    const key = px.readUInt32BE(i);
    if (!index.has(key)) {
      if (index.size === 256) {
        console.log(`${name}: kept as RGBA (more than 256 colours)`);
        return PNG.sync.write(page, { colorType: 6, deflateLevel: 9 });
      }
      index.set(key, index.size);
    }
  }
  return palettePng(page, index);
}

// An 8-bit palette PNG (colour type 3, with tRNS), each row filtered with "none".
function palettePng(page, index) {
  const { width: W, height: H } = page;
  const raw = Buffer.alloc((W + 1) * H);
  for (let y = 0; y < H; y++) {
    raw[y * (W + 1)] = 0;
    for (let x = 0; x < W; x++) raw[y * (W + 1) + 1 + x] = index.get(page.data.readUInt32BE((y * W + x) * 4));
  }
  const colours = [...index.keys()];
  const plte = Buffer.alloc(colours.length * 3), trns = Buffer.alloc(colours.length);
  colours.forEach((c, i) => { plte[i * 3] = c >>> 24; plte[i * 3 + 1] = (c >>> 16) & 255; plte[i * 3 + 2] = (c >>> 8) & 255; trns[i] = c & 255; });
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(W, 0); ihdr.writeUInt32BE(H, 4);
  ihdr[8] = 8; ihdr[9] = 3; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  const chunk = (type, data) => {
    const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4); crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
  };
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('PLTE', plte),
    chunk('tRNS', trns), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

let crcTable = null;
function crc32(buf) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// Builds the atlases of one source: the sprites are laid out and coloured together on the
// loose page, then `outputs` (default: one atlas of the source's name holding every sprite)
// each take their sprites, optionally under other names, and are packed tightly. Returns the
// written atlases.
function buildAtlas(name, sprites, outDir, widths, outputs, trim = true) {
  checkNames(sprites);
  const { W, H, pos } = pack(sprites, widths);
  const page = loosePage(sprites, pos, W, H, name);
  const byName = new Map(sprites.map((s) => [s.name, s]));
  const taken = new Set();
  const written = [];
  // A sprite as an atlas stores it, under the name `as`.
  const entry = (s, as) => {
    const at = pos.get(s.name);
    return { s, as, at, trim: trimOf(page, s, at.x, at.y, trim) };
  };
  for (const o of outputs || [{ name, take: () => true }]) {
    const entries = [];
    for (const s of sprites) {
      if (!o.take(s.name)) continue;
      taken.add(s.name);
      entries.push(entry(s, s.name));
    }
    for (const [from, as] of Object.entries(o.copies || {})) {
      const s = byName.get(from);
      if (!s) throw new Error(`${o.name}: no sprite ${from} to copy`);
      entries.push(entry(s, as));
    }
    if (!entries.length) throw new Error(`${o.name}: no sprites`);
    written.push(writePacked(o.name, entries, page, outDir));
  }
  for (const s of sprites) if (!taken.has(s.name)) throw new Error(`${name}: sprite ${s.name} is in no atlas`);
  return written;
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
