'use strict';
// Builds every committed asset: atlases (PNG + JSON), contact sheets, fonts and sounds.
//   node src/build.js            writes into ../../assets
//   node src/build.js --out DIR  writes into DIR (same layout)
//   node src/build.js --check    builds into a temporary folder and compares with ../../assets
//   node src/build.js --only items,hero   builds only these atlases (for quick iteration)
const fs = require('fs');
const os = require('os');
const path = require('path');
const crypto = require('crypto');
const atlas = require('./lib/atlas');
const svg = require('./lib/svg');

const REPO_ASSETS = path.resolve(__dirname, '../../../assets');
const args = process.argv.slice(2);
const opt = (k) => { const i = args.indexOf(k); return i >= 0 ? args[i + 1] : null; };
const check = args.includes('--check');
const only = opt('--only') ? opt('--only').split(',') : null;
const outRoot = check ? fs.mkdtempSync(path.join(os.tmpdir(), 'tessary-assets-')) : path.resolve(opt('--out') || REPO_ASSETS);

const dirs = {
  atlases: path.join(outRoot, 'atlases'),
  sheets: path.join(outRoot, 'contact-sheets'),
  fonts: path.join(outRoot, 'fonts'),
  sounds: path.join(outRoot, 'sounds'),
};
for (const d of Object.values(dirs)) fs.mkdirSync(d, { recursive: true });

const fonts = require('./fonts');
fonts.install(dirs.fonts);
atlas.setFonts(fonts.files(dirs.fonts));

const ATLASES = require('./atlases');
const everySprite = new Map();
for (const a of ATLASES) {
  if (only && !only.includes(a.name)) continue;
  svg.resetIds();
  const t0 = Date.now();
  const sprites = a.sprites();
  for (const s of sprites) everySprite.set(s.name, s);
  const written = atlas.buildAtlas(a.name, sprites, dirs.atlases, a.widths, a.outputs, a.trim !== false);
  if (a.extra) a.extra(dirs);
  atlas.contactSheet(a.name, sprites, path.join(dirs.sheets, `${a.name}.png`), a.sheet || {});
  const sizes = written.map((w) => `${w.name} ${w.W}x${w.H}`).join(', ');
  console.log(`${a.name}: ${sprites.length} sprites -> ${sizes} (${Date.now() - t0} ms)`);
}

if (!only) require('./art/screenMock').write(path.join(dirs.sheets, 'screen_mock.png'), everySprite);

if (!only || only.includes('sounds')) require('./audio/sounds').build(dirs.sounds);

if (!only) require('./credits').writeUsed(path.join(outRoot, 'atlases', 'icon-sources.txt'));

if (check) {
  const list = (root) => {
    const out = [];
    const walk = (d) => { for (const e of fs.readdirSync(d, { withFileTypes: true })) { const p = path.join(d, e.name); e.isDirectory() ? walk(p) : out.push(path.relative(root, p)); } };
    for (const k of Object.keys(dirs)) if (fs.existsSync(path.join(root, k.replace('sheets', 'contact-sheets')))) walk(path.join(root, k.replace('sheets', 'contact-sheets')));
    return out.sort();
  };
  const hash = (p) => crypto.createHash('sha256').update(fs.readFileSync(p)).digest('hex');
  const built = list(outRoot), committed = list(REPO_ASSETS);
  let bad = 0;
  for (const rel of built) {
    const c = path.join(REPO_ASSETS, rel);
    if (!fs.existsSync(c)) { console.log(`missing in assets/: ${rel}`); bad++; continue; }
    if (hash(c) !== hash(path.join(outRoot, rel))) { console.log(`differs: ${rel}`); bad++; }
  }
  for (const rel of committed) if (!built.includes(rel)) { console.log(`not produced by the generator: ${rel}`); bad++; }
  fs.rmSync(outRoot, { recursive: true, force: true });
  if (bad) { console.log(`${bad} file(s) differ from the committed assets`); process.exit(1); }
  console.log(`all ${built.length} generated files match the committed assets`);
}
