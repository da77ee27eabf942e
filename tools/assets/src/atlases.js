'use strict';
// The atlases the game loads, in build order. Each entry is one source page (its sprites are
// coloured together); `outputs` splits it into several atlases where one kind of object does
// not need the others, so no single decode is large and a scene holds only what it draws.
const creatures = require('./art/creatures');
const { ENEMIES, BOSSES } = creatures;

// Items in three atlases by level (1-10 with the craft box, 11-20, 21-30): a player holds
// items of a few neighbouring levels, so a battle holds one or two of them.
const itemLevel = (n) => { const m = /_(\d+)$/.exec(n); return m ? Number(m[1]) : 1; };
const itemAtlases = [[1, 10], [11, 20], [21, 30]].map(([lo, hi], k) => ({
  name: `items_${k + 1}`, take: (n) => itemLevel(n) >= lo && itemLevel(n) <= hi,
}));
// Normal enemies in two atlases of four kinds each.
const enemyGroups = [ENEMIES.slice(0, 4), ENEMIES.slice(4)].map((group, k) => ({
  name: `enemies_${k + 1}`,
  take: (n) => group.some(([kind]) => n.startsWith(`enemy_${kind}_`)),
}));
// One atlas per boss: a level's fight needs only its own boss.
const bossAtlases = (from, to) => BOSSES.slice(from, to).map(([kind]) => ({
  name: `boss_${kind}`, take: (n) => n.startsWith(`boss_${kind}_`),
}));
// The loading screen's own small atlas: the logo, the spinner and a copy of the progress bar,
// so that showing it does not decode the whole interface atlas.
const SPLASH = ['ui_logo', 'ui_spinner'];
const uiOutputs = [
  { name: 'splash', take: (n) => SPLASH.includes(n), copies: { ui_bar_bg: 'splash_bar_bg', ui_bar_fill_blue: 'splash_bar_fill' } },
  { name: 'ui', take: (n) => !SPLASH.includes(n) },
];
// Copies of item pictures under names of their own (see the emblems entry below).
function emblems() {
  const items = require('./art/items');
  const all = items.sprites();
  const copy = (from, name) => ({ ...all.find((s) => s.name === from), name });
  return [copy('box_closed', 'emblem_box'), copy('weapon_01', 'emblem_weapon'), copy('armor_01', 'emblem_armor'),
    copy('shield_01', 'emblem_shield'), copy('trinket_01', 'emblem_trinket')];
}
module.exports = [
  { name: 'items', sprites: () => require('./art/items').sprites(), outputs: itemAtlases, sheet: { cell: 128, cols: 12 } },
  { name: 'hero', sprites: () => require('./art/hero').sprites(), extra: (dirs) => {
      require('./art/hero').writeMounts(dirs.atlases);
      require('./art/heroPreview').write(require('path').join(dirs.sheets, 'hero_equipped.png'));
    }, sheet: { cell: 200, cols: 6 } },
  { name: 'enemies', sprites: () => creatures.enemies(), outputs: enemyGroups, sheet: { cell: 160, cols: 5 } },
  { name: 'bosses_1', sprites: () => creatures.bosses(0, 5), outputs: bossAtlases(0, 5), sheet: { cell: 160, cols: 5 } },
  { name: 'bosses_2', sprites: () => creatures.bosses(5, 10), outputs: bossAtlases(5, 10), sheet: { cell: 160, cols: 5 } },
  { name: 'ui', sprites: () => require('./art/ui').sprites(), outputs: uiOutputs, trim: false, sheet: { cell: 150, cols: 8 } },
  { name: 'icons', sprites: () => require('./art/icons').sprites(), trim: false, sheet: { cell: 128, cols: 8 } },
  { name: 'shop', sprites: () => require('./art/shop').sprites(), trim: false, sheet: { cell: 128, cols: 4 } },
  // Item pictures the game scene shows whatever the player owns (the inventory tabs' icons, the
  // daily reward's box), on a page of their own: before the first item the battle does not hold
  // the whole item atlas for them.
  { name: 'emblems', sprites: emblems, trim: false, sheet: { cell: 128, cols: 5 } },
  { name: 'fx', sprites: () => require('./art/fx').sprites(), sheet: { cell: 150, cols: 8 } },
  ...['meadow', 'desert', 'snow', 'volcano'].map((t, k) => ({
    name: `bg_${t}`, sprites: () => require('./art/backgrounds').theme(t, k), sheet: { wrapPreview: true },
  })),
];
