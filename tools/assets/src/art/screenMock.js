'use strict';
// Review sheet: the portrait game screen (720 x 1280) assembled from the atlases' sprites, to
// judge scale, contrast and colour together. Not loaded by the game.
const fs = require('fs');
const { render, quantise } = require('../lib/atlas');
const { text, f } = require('../lib/svg');

function write(file, byName) {
  const put = (name, cx, cy, scale = 1, { pivot = true } = {}) => {
    const s = byName.get(name);
    if (!s) throw new Error(`screen mock: no sprite ${name}`);
    const w = s.w * scale, h = s.h * scale;
    const x = pivot ? cx - s.pivot[0] * w : cx - w / 2;
    const y = pivot ? cy - (1 - s.pivot[1]) * h : cy - h / 2;
    return `<svg x="${f(x)}" y="${f(y)}" width="${f(w)}" height="${f(h)}" viewBox="0 0 ${s.w} ${s.h}" overflow="hidden">${s.svg}</svg>`;
  };
  const stretch = (name, x, y, w, h) => {
    const s = byName.get(name);
    return `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="0 0 ${s.w} ${s.h}" preserveAspectRatio="none">${s.svg}</svg>`;
  };
  let b = '<rect width="720" height="1280" fill="#2b2140"/>';
  // battle: layers tiled from the left, the walking line at y = 540
  const line = 540;
  b += `<svg x="0" y="90" width="720" height="510" viewBox="0 90 720 510" overflow="hidden">`;
  b += put('bg_meadow_sky', 360, line + 40, 1);
  b += put('bg_meadow_far', 360, line + 20, 1) + put('bg_meadow_near', 300, line + 12, 1) + put('bg_meadow_ground', 360, line, 1);
  b += put('fx_shadow', 180, line, 0.9) + put('fx_shadow', 530, line, 1.1);
  {
    // the hero with a held weapon and shield at the frame's mount points
    const frame = require('./hero').build().find((r) => r.sprite.name === 'hero_attack_04');
    const at = (sprite, m) => {
      const gx = sprite.pivot[0] * sprite.w, gy = (1 - sprite.pivot[1]) * sprite.h;
      return `<g transform="translate(${f(m.x)} ${f(-m.y)}) rotate(${f(-m.rot)}) translate(${f(-gx)} ${f(-gy)})">${sprite.svg}</g>`;
    };
    const fx0 = frame.sprite.pivot[0] * 256, fy0 = (1 - frame.sprite.pivot[1]) * 256;
    b += `<g transform="translate(180 ${line + 4}) scale(0.9) translate(${-fx0} ${-fy0})">${frame.sprite.svg}`;
    b += `<g transform="translate(${fx0} ${fy0})">${at(byName.get('shield_hold_08'), frame.mount.shield)}${at(byName.get('weapon_hold_12'), frame.mount.weapon)}</g></g>`;
  }
  b += put('enemy_boar_idle_01', 530, line + 6, 0.9);
  b += put('fx_hit_critical_03', 470, line - 110, 0.8);
  b += text('Critical!', 470, line - 190, 26, { fill: '#ff3040', outlineWidth: 6 }) + text('128', 470, line - 160, 30, { fill: '#fff', outlineWidth: 6 });
  b += stretch('ui_hpbar_bg', 120, line - 210, 120, 18) + stretch('ui_hpbar_fill', 120, line - 210, 90, 18);
  b += stretch('ui_hpbar_bg', 470, line - 200, 120, 18) + stretch('ui_hpbar_fill', 470, line - 200, 50, 18);
  b += put('fx_coin', 600, 300, 0.8) + put('fx_coin', 640, 240, 0.8) + put('fx_diamond', 560, 220, 0.8);
  b += `</svg>`;
  // play panel
  b += text('Lv.12', 360, 132, 30, { fill: '#fff', outlineWidth: 7 });
  b += stretch('ui_bar_bg', 220, 146, 280, 30) + stretch('ui_bar_fill_yellow', 220, 146, 190, 30);
  b += put('ui_icon_boss', 650, 160, 0.9, { pivot: false });
  b += put('icon_boost_1', 40, 150, 0.45, { pivot: false }) + put('icon_boost_3', 100, 150, 0.45, { pivot: false });
  // top bar
  b += stretch('ui_topbar', 0, 0, 720, 90);
  b += stretch('ui_counter', 20, 18, 220, 54) + put('ui_coin', 44, 45, 0.75, { pivot: false }) + text('12,480', 150, 57, 28, { fill: '#ffe14d' });
  b += stretch('ui_counter', 260, 18, 200, 54) + put('ui_diamond', 284, 45, 0.75, { pivot: false }) + text('325', 380, 57, 28, { fill: '#8ff0ff' });
  b += put('ui_icon_pause', 670, 45, 0.7, { pivot: false });
  // middle panel
  b += stretch('ui_panel', 0, 600, 720, 140);
  ['weapon', 'armor', 'shield', 'trinket'].forEach((k, i) => { b += put(`ui_bag_${k}`, 80 + i * 130, 670, 0.8, { pivot: false }); });
  b += put('weapon_12', 80, 670, 0.7, { pivot: false }) + put('armor_17', 210, 670, 0.7, { pivot: false }) + put('shield_08', 340, 670, 0.7, { pivot: false });
  b += put('ui_delete', 600, 650, 0.5, { pivot: false }) + put('ui_icon_hero', 570, 712, 0.45, { pivot: false }) + put('ui_icon_settings', 650, 712, 0.45, { pivot: false });
  // tabs
  ['active', 'inactive', 'inactive', 'inactive'].forEach((k, i) => { b += stretch(`ui_tab_${k}`, 8 + i * 178, 744, 170, 66); });
  ['Weapons 3/4', 'Armor 2/4', 'Shields 1/4', 'Trinkets 0/4'].forEach((t, i) => { b += text(t, 93 + i * 178, 788, 20, { fill: '#fff', outlineWidth: 5 }); });
  // inventory board
  b += `<rect x="0" y="810" width="720" height="310" fill="#5a3e2b"/><rect x="0" y="810" width="720" height="310" fill="#000" opacity="0.15"/>`;
  b += put('weapon_03', 120, 900, 1, { pivot: false }) + put('weapon_03', 300, 1010, 1, { pivot: false }) + put('weapon_08', 520, 890, 1, { pivot: false });
  b += put('box_closed', 420, 1040, 1, { pivot: false }) + put('box_closed', 640, 1030, 0.9, { pivot: false });
  b += put('fx_merge_02', 300, 1010, 0.8, { pivot: false });
  b += put('ui_hand', 350, 1070, 0.8, { pivot: false });
  // bottom bar
  b += stretch('ui_bottombar', 0, 1120, 720, 160);
  b += put('ui_craft_ring_bg', 360, 1196, 0.72, { pivot: false }) + put('ui_craft_button', 360, 1196, 0.72, { pivot: false });
  b += text('3/5', 360, 1262, 24, { fill: '#fff', outlineWidth: 6 });
  [['ui_icon_shop', 60], ['ui_icon_gears', 170], ['ui_icon_skills', 550], ['ui_icon_boost', 660]].forEach(([n, x]) => {
    b += put('ui_button_round', x, 1196, 0.9, { pivot: false }) + put(n, x, 1192, 0.7, { pivot: false });
  });
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">${b}</svg>`;
  fs.writeFileSync(file, quantise(render(svg).asPng()));
}
module.exports = { write };
