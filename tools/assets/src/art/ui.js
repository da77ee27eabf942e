'use strict';
// Interface sprites: frames (nine-slice), buttons, tabs, bars, bags, icons, marks, logo.
const { glyph, emoji, linear, radial, text, lighten, darken, roundRect, starPath, f } = require('../lib/svg');

const INK = '#24170f';
const sp = (name, w, h, svg) => ({ name, w, h, pivot: [0.5, 0.5], svg });
// Per-side pixel widths: one number for all sides, or [l, t, r, b].
const sides = (v) => (typeof v === 'number' ? { l: v, t: v, r: v, b: v } : { l: v[0], t: v[1], r: v[2], b: v[3] });
// Marks a frame as nine-slice: `border` is kept as drawn (corners whole, edges stretched one way),
// `pad` is where content goes, clear of the rim and of anything drawn in the corners.
function sliced(s, border, pad) {
  s.border = sides(border);
  s.pad = sides(pad);
  return s;
}

function panel(name, w, h, r, { fill, border, bw, inner, id = name }) {
  let s = `<defs>${linear(`${id}_f`, fill)}</defs>`;
  s += `<path d="${roundRect(1, 1, w - 2, h - 2, r)}" fill="${INK}"/>`;
  s += `<path d="${roundRect(3, 3, w - 6, h - 6, r - 2)}" fill="${border}"/>`;
  s += `<path d="${roundRect(3 + bw, 3 + bw, w - 6 - 2 * bw, h - 6 - 2 * bw, Math.max(4, r - bw))}" fill="url(#${id}_f)"/>`;
  if (inner) s += `<path d="${roundRect(3 + bw + 3, 3 + bw + 3, w - 12 - 2 * bw, h - 12 - 2 * bw, Math.max(3, r - bw - 3))}" fill="none" stroke="${inner}" stroke-width="2"/>`;
  return sp(name, w, h, s);
}

function button(name, color, w = 160, h = 72) {
  const id = name;
  let s = `<defs>${linear(`${id}_f`, [[0, lighten(color, 0.35)], [0.5, color], [1, darken(color, 0.15)]])}</defs>`;
  s += `<path d="${roundRect(2, 2, w - 4, h - 4, 24)}" fill="${INK}"/>`;
  s += `<path d="${roundRect(5, 5, w - 10, h - 12, 21)}" fill="${darken(color, 0.35)}"/>`;
  s += `<path d="${roundRect(5, 5, w - 10, h - 18, 21)}" fill="url(#${id}_f)"/>`;
  s += `<path d="${roundRect(14, 10, w - 28, 14, 7)}" fill="#ffffff" opacity="0.35"/>`;
  return sp(name, w, h, s);
}

function tab(name, active) {
  const w = 168, h = 72, id = name;
  const col = active ? '#ffb12b' : '#7d8fb3';
  let s = `<defs>${linear(`${id}_f`, [[0, lighten(col, 0.35)], [1, darken(col, active ? 0.1 : 0.2)]])}</defs>`;
  const top = active ? 2 : 8;
  s += `<path d="M2 ${h - 2}V${top + 22}A22 22 0 0 1 24 ${top}H${w - 24}A22 22 0 0 1 ${w - 2} ${top + 22}V${h - 2}Z" fill="${INK}"/>`;
  s += `<path d="M5 ${h - 2}V${top + 22}A19 19 0 0 1 24 ${top + 3}H${w - 24}A19 19 0 0 1 ${w - 5} ${top + 22}V${h - 2}Z" fill="url(#${id}_f)"/>`;
  s += `<path d="${roundRect(16, top + 8, w - 32, 10, 5)}" fill="#ffffff" opacity="${active ? 0.45 : 0.2}"/>`;
  return sp(name, w, h, s);
}

function bar(name, color, h = 32, r = 15, inset = 3) {
  const w = 128, id = name;
  let s = '';
  if (!color) {
    s += `<path d="${roundRect(1, 1, w - 2, h - 2, r)}" fill="${INK}"/>`;
    s += `<path d="${roundRect(3, 3, w - 6, h - 6, r - 2)}" fill="#3a2c24"/>`;
    s += `<path d="${roundRect(5, 5, w - 10, Math.max(4, h / 2 - 4), (h / 2 - 4) / 2)}" fill="#000" opacity="0.25"/>`;
  } else {
    s += `<defs>${linear(`${id}_f`, [[0, lighten(color, 0.45)], [0.5, color], [1, darken(color, 0.2)]])}</defs>`;
    s += `<path d="${roundRect(inset, inset, w - 2 * inset, h - 2 * inset, r - inset)}" fill="url(#${id}_f)"/>`;
    s += `<path d="${roundRect(inset + 6, inset + 2, w - 2 * inset - 12, Math.max(2, (h - 2 * inset) * 0.28), 3)}" fill="#fff" opacity="0.45"/>`;
  }
  return sp(name, w, h, s);
}

function bag(name, glyphName) {
  const S = 144, id = name;
  let s = `<defs>${radial(`${id}_f`, [[0, '#6b4a35'], [1, '#3e2a1f']], 0.5, 0.4, 0.7)}${linear(`${id}_r`, [[0, '#ffe08a'], [1, '#c58a2a']])}</defs>`;
  s += `<path d="${roundRect(2, 2, S - 4, S - 4, 26)}" fill="${INK}"/>`;
  s += `<path d="${roundRect(5, 5, S - 10, S - 10, 23)}" fill="url(#${id}_r)"/>`;
  s += `<path d="${roundRect(12, 12, S - 24, S - 24, 17)}" fill="url(#${id}_f)"/>`;
  s += `<g opacity="0.22">${glyph(glyphName, 30, 30, 84, { fill: '#ffffff', outlineWidth: 0 })}</g>`;
  return sp(name, S, S, s);
}

function iconButton(name, inner) { return sp(name, 96, 96, inner); }

function craftButton() {
  const S = 200, id = 'ui_craft_button';
  let s = `<defs>${radial(`${id}_f`, [[0, '#ffe27a'], [0.7, '#ffb12b'], [1, '#e07b00']], 0.45, 0.35, 0.7)}</defs>`;
  s += `<circle cx="100" cy="100" r="78" fill="${INK}"/><circle cx="100" cy="100" r="74" fill="#b85f00"/><circle cx="100" cy="96" r="70" fill="url(#${id}_f)"/>`;
  s += `<ellipse cx="100" cy="58" rx="44" ry="14" fill="#fff" opacity="0.35"/>`;
  s += glyph('anvil', 44, 52, 112, { fill: '#cfd8e3', outline: INK, outlineWidth: 6 });
  s += `<g transform="rotate(-30 130 70)">` + emoji('hammer', 104, 34, 56, { outline: 3, id: `${id}_h` }) + `</g>`;
  return sp(id, S, S, s);
}

function ring(name, fill) {
  const S = 200;
  let s;
  if (!fill) s = `<circle cx="100" cy="100" r="90" fill="none" stroke="${INK}" stroke-width="18"/><circle cx="100" cy="100" r="90" fill="none" stroke="#4a3a30" stroke-width="12"/>`;
  else s = `<defs>${linear(`${name}_f`, [[0, '#9af56a'], [1, '#2fb84a']])}</defs><circle cx="100" cy="100" r="90" fill="none" stroke="url(#${name}_f)" stroke-width="11"/>`;
  return sp(name, S, S, s);
}

function toggle(name, on) {
  const w = 112, h = 56;
  const col = on ? '#46c25a' : '#8e98a4';
  let s = `<path d="${roundRect(2, 2, w - 4, h - 4, 26)}" fill="${INK}"/><path d="${roundRect(5, 5, w - 10, h - 10, 23)}" fill="${col}"/>`;
  s += `<path d="${roundRect(12, 9, w - 24, 10, 5)}" fill="#fff" opacity="0.3"/>`;
  const kx = on ? w - 28 : 28;
  s += `<circle cx="${kx}" cy="28" r="20" fill="${INK}"/><circle cx="${kx}" cy="27" r="17" fill="#ffffff"/><circle cx="${kx}" cy="31" r="12" fill="#e4e8ee"/>`;
  return sp(name, w, h, s);
}

function mark(name, ok) {
  const col = ok ? '#38c24a' : '#f03a3a';
  let s = `<circle cx="24" cy="24" r="22" fill="${INK}"/><circle cx="24" cy="24" r="19" fill="${col}"/>`;
  s += ok ? `<path d="M14 25l7 7l13 -15" stroke="#fff" stroke-width="5.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>`
    : `<path d="M16 16l16 16M32 16l-16 16" stroke="#fff" stroke-width="5.5" stroke-linecap="round"/>`;
  return sp(name, 48, 48, s);
}

function spinner() {
  let s = '';
  for (let i = 0; i < 12; i++) {
    const a = (i / 12) * 2 * Math.PI - Math.PI / 2;
    s += `<circle cx="${f(48 + 34 * Math.cos(a))}" cy="${f(48 + 34 * Math.sin(a))}" r="${f(4 + i * 0.45)}" fill="#ffffff" stroke="${INK}" stroke-width="1.5" opacity="${f(0.2 + (i / 11) * 0.8)}"/>`;
  }
  return sp('ui_spinner', 96, 96, s);
}

function ribbon() {
  const w = 160, h = 64, id = 'ui_ribbon_sale';
  let s = `<defs>${linear(`${id}_f`, [[0, '#ff6a5a'], [1, '#c8102e']])}</defs>`;
  s += `<path d="M4 10H156L140 32L156 54H4L20 32Z" fill="${INK}"/><path d="M9 14H148L135 32L148 50H9L22 32Z" fill="url(#${id}_f)"/>`;
  s += `<path d="M24 20H136" stroke="#fff" stroke-width="3" opacity="0.35" stroke-linecap="round"/>`;
  return sp(id, w, h, s);
}

function bannerBoss() {
  const w = 512, h = 128, id = 'ui_banner_boss';
  let s = `<defs>${linear(`${id}_f`, [[0, '#ff4a3a'], [0.5, '#c8102e'], [1, '#7a0a1c']])}${linear(`${id}_g`, [[0, '#ffe08a'], [1, '#c58a2a']])}</defs>`;
  s += `<path d="M40 20H472L500 64L472 108H40L12 64Z" fill="${INK}"/>`;
  s += `<path d="M44 26H468L492 64L468 102H44L20 64Z" fill="url(#${id}_g)"/>`;
  s += `<path d="M52 34H460L480 64L460 94H52L32 64Z" fill="url(#${id}_f)"/>`;
  for (let i = 0; i < 8; i++) s += `<path d="M${96 + i * 46} 34l20 0l-30 60l-20 0z" fill="#000" opacity="0.12"/>`;
  s += emoji('skull', 2, 24, 80, { outline: 3, id: `${id}_s1` }) + emoji('skull', 430, 24, 80, { outline: 3, id: `${id}_s2` });
  return sp(id, w, h, s);
}

function logo() {
  const w = 512, h = 192, id = 'ui_logo';
  let s = `<defs>${linear(`${id}_f`, [[0, '#fff6a0'], [0.5, '#ffc93c'], [1, '#ff8a00']])}</defs>`;
  s += `<g transform="rotate(-8 256 96)">${glyph('broadsword', 190, 0, 140, { fill: '#dfe7f0', outlineWidth: 8 })}</g>`;
  s += text('Tessary', 256, 130, 104, { fill: `url(#${id}_f)`, outline: INK, outlineWidth: 16 });
  s += `<path d="M120 150Q256 176 392 150" stroke="#fff" stroke-width="4" fill="none" opacity="0.6" stroke-linecap="round"/>`;
  return sp(id, w, h, s);
}

function hand() {
  // fingertip toward the top left
  return sp('ui_hand', 128, 128, `<g transform="rotate(-28 64 64)">${emoji('backhand-index-pointing-up', 14, 10, 108, { outline: 4, id: 'ui_hand_e' })}</g>`);
}

function sprites() {
  const out = [];
  out.push(sliced(sp('ui_white', 16, 16, `<rect width="16" height="16" fill="#fff"/>`), 4, 0));
  out.push(sliced(panel('ui_panel', 128, 128, 28, { fill: [[0, '#fffaf0'], [1, '#f5e3c3']], border: '#b07a45', bw: 6, inner: '#ffffff' }), 40, 18));
  // Dialog: wooden rim, parchment inside, gold rivets in the corners.
  {
    const p = panel('ui_dialog', 192, 192, 40, { fill: [[0, '#fff6df'], [1, '#f3dfb6']], border: '#8a5a2b', bw: 16, inner: '#d6b27a' });
    p.svg = p.svg.replace('</defs>', `${linear('ui_dialog_w', [[0, '#c8874a'], [1, '#7a4a22']])}</defs>`)
      .replace('fill="#8a5a2b"', 'fill="url(#ui_dialog_w)"');
    for (const [x, y] of [[24, 24], [168, 24], [24, 168], [168, 168]]) p.svg += `<circle cx="${x}" cy="${y}" r="6" fill="#ffd23f" stroke="${INK}" stroke-width="2.5"/>`;
    // The rivets end 32 px in from each corner: content starts past them.
    out.push(sliced(p, 64, 40));
  }
  {
    const w = 320, h = 80, id = 'ui_dialog_title';
    let s = `<defs>${linear(`${id}_f`, [[0, '#5fa8ff'], [1, '#1c4fb8']])}</defs>`;
    s += `<path d="${roundRect(2, 2, w - 4, h - 4, 30)}" fill="${INK}"/><path d="${roundRect(6, 6, w - 12, h - 12, 26)}" fill="url(#${id}_f)"/>`;
    s += `<path d="${roundRect(18, 12, w - 36, 14, 7)}" fill="#fff" opacity="0.3"/>`;
    out.push(sliced(sp(id, w, h, s), 36, [28, 8, 28, 10]));
  }
  out.push(sliced(panel('ui_row', 128, 96, 22, { fill: [[0, '#ffffff'], [1, '#f1e6d2']], border: '#d9b98a', bw: 4 }), 32, 12));
  out.push(sliced(panel('ui_card', 128, 128, 26, { fill: [[0, '#3b4670'], [1, '#222a48']], border: '#8fa6e0', bw: 4, inner: '#56669a' }), 40, 16));
  out.push(sliced(panel('ui_topbar', 128, 96, 20, { fill: [[0, '#3b4670'], [1, '#1f2642']], border: '#ffc93c', bw: 4 }), 32, 10));
  out.push(sliced(panel('ui_bottombar', 128, 128, 28, { fill: [[0, '#c8874a'], [1, '#7a4a22']], border: '#ffc93c', bw: 5, inner: '#e0a35c' }), 40, 14));
  {
    const w = 160, h = 56;
    out.push(sliced(sp('ui_counter', w, h, `<path d="${roundRect(2, 2, w - 4, h - 4, 26)}" fill="${INK}"/><path d="${roundRect(5, 5, w - 10, h - 10, 23)}" fill="#1f2642"/><path d="${roundRect(12, 10, w - 24, 10, 5)}" fill="#fff" opacity="0.15"/>`), 28, [20, 6, 20, 6]));
  }
  out.push(...[['green', '#3fbf4f'], ['blue', '#2f86ff'], ['orange', '#ff9a1f'], ['red', '#f0383c'], ['grey', '#9aa3ad']]
    .map(([k, c]) => sliced(button(`ui_button_${k}`, c), 30, [16, 8, 16, 14])));
  {
    const S = 112, id = 'ui_button_round';
    out.push(sp(id, S, S, `<defs>${radial(`${id}_f`, [[0, '#fff8e6'], [1, '#e9c98f']], 0.45, 0.35, 0.7)}</defs><circle cx="56" cy="56" r="53" fill="${INK}"/><circle cx="56" cy="56" r="49" fill="#b07a45"/><circle cx="56" cy="53" r="45" fill="url(#${id}_f)"/><ellipse cx="56" cy="30" rx="26" ry="9" fill="#fff" opacity="0.5"/>`));
  }
  out.push(sp('ui_button_close', 72, 72, `<defs>${radial('ui_close_f', [[0, '#ff7a6a'], [1, '#c8102e']], 0.45, 0.35, 0.7)}</defs><circle cx="36" cy="36" r="34" fill="${INK}"/><circle cx="36" cy="35" r="30" fill="url(#ui_close_f)"/><path d="M24 23l24 24M48 23l-24 24" stroke="${INK}" stroke-width="12" stroke-linecap="round"/><path d="M24 23l24 24M48 23l-24 24" stroke="#fff" stroke-width="7" stroke-linecap="round"/>`));
  out.push(sliced(tab('ui_tab_active', true), [32, 32, 32, 8], [16, 10, 16, 4]), sliced(tab('ui_tab_inactive', false), [32, 32, 32, 8], [16, 14, 16, 4]));
  // Bars keep their round ends whole: the border is half their height.
  out.push(...[bar('ui_bar_bg', null), bar('ui_bar_fill_yellow', '#ffc21f'), bar('ui_bar_fill_green', '#46c25a'), bar('ui_bar_fill_red', '#f0383c'), bar('ui_bar_fill_blue', '#2f86ff')]
    .map((b) => sliced(b, 16, [12, 4, 12, 4])));
  out.push(sliced(bar('ui_hpbar_bg', null, 20, 8), 10, 3), sliced(bar('ui_hpbar_fill', '#ff3b3b', 20, 8, 3), 10, 3));
  out.push(bag('ui_bag_weapon', 'broadsword'), bag('ui_bag_armor', 'chest-armor'), bag('ui_bag_shield', 'round-shield'), bag('ui_bag_trinket', 'gem-pendant'));
  out.push(sp('ui_delete', 128, 128, emoji('wastebasket', 14, 14, 100, { outline: 4, id: 'ui_delete_e' })));
  out.push(craftButton(), ring('ui_craft_ring_bg', false), ring('ui_craft_ring_fill', true));
  const e = (name, em, extra = '') => iconButton(name, emoji(em, 8, 8, 80, { outline: 3.5, id: `${name}_e` }) + extra);
  out.push(e('ui_icon_shop', 'shopping-bags'), e('ui_icon_skills', 'star'), e('ui_icon_gears', 'hammer-and-wrench'), e('ui_icon_boost', 'rocket'));
  out.push(iconButton('ui_icon_settings', glyph('cog', 10, 10, 76, { fill: '#dfe7f0', outlineWidth: 7 })));
  out.push(iconButton('ui_icon_hero', glyph('visored-helm', 8, 8, 80, { fill: '#dfe7f0', outlineWidth: 7 })));
  out.push(e('ui_icon_boss', 'ogre'));
  out.push(iconButton('ui_icon_pause', `<path d="${roundRect(22, 16, 20, 64, 6)}" fill="#fff" stroke="${INK}" stroke-width="5"/><path d="${roundRect(54, 16, 20, 64, 6)}" fill="#fff" stroke="${INK}" stroke-width="5"/>`));
  out.push(e('ui_icon_sound', 'speaker-high-volume'), e('ui_icon_music', 'musical-note'), e('ui_icon_battery', 'battery'), e('ui_icon_notification', 'bell'), e('ui_icon_ad', 'clapper-board'));
  out.push(toggle('ui_toggle_on', true), toggle('ui_toggle_off', false));
  out.push(sp('ui_slider_knob', 48, 48, `<circle cx="24" cy="24" r="21" fill="${INK}"/><circle cx="24" cy="23" r="18" fill="#fff"/><circle cx="24" cy="27" r="12" fill="#e4e8ee"/>`));
  out.push(sp('ui_coin', 80, 80, emoji('coin', 6, 6, 68, { outline: 3.5, id: 'ui_coin_e' })));
  out.push(sp('ui_diamond', 80, 80, emoji('gem-stone', 6, 6, 68, { outline: 3.5, id: 'ui_diamond_e' })));
  out.push(hand(), ribbon(), mark('ui_mark_right', true), mark('ui_mark_wrong', false));
  out.push(sliced(panel('ui_input', 128, 64, 18, { fill: [[0, '#ffffff'], [1, '#eef1f6']], border: '#9aa3ad', bw: 3 }), 24, [14, 8, 14, 8]));
  out.push(spinner(), bannerBoss());
  out.push(sp('ui_star', 48, 48, `<path d="${starPath(24, 25, 5, 22, 10)}" fill="${INK}"/><path d="${starPath(24, 25, 5, 18, 8)}" fill="#ffd23f"/><path d="${starPath(22, 21, 5, 8, 3.5)}" fill="#fff6a0"/>`));
  out.push(logo());
  // Boards of the skill, gear and boost lists: dark wood with a gold rim, so the yellow and
  // cream highlights of their texts read; the icon slot; the maximum-level badge.
  out.push(sliced(panel('ui_board', 128, 96, 24, { fill: [[0, '#6b4a35'], [1, '#3e2a1f']], border: '#d9a441', bw: 4, inner: '#8a6246' }), 30, 14));
  {
    const S = 136, id = 'ui_board_icon';
    let s = `<defs>${radial(`${id}_f`, [[0, '#4a5a8a'], [1, '#1f2642']], 0.5, 0.4, 0.7)}${linear(`${id}_r`, [[0, '#ffe08a'], [1, '#c58a2a']])}</defs>`;
    s += `<path d="${roundRect(2, 2, S - 4, S - 4, 28)}" fill="${INK}"/>`;
    s += `<path d="${roundRect(5, 5, S - 10, S - 10, 25)}" fill="url(#${id}_r)"/>`;
    s += `<path d="${roundRect(11, 11, S - 22, S - 22, 19)}" fill="url(#${id}_f)"/>`;
    s += `<path d="${roundRect(20, 16, S - 40, 12, 6)}" fill="#fff" opacity="0.15"/>`;
    out.push(sp(id, S, S, s));
  }
  {
    const w = 160, h = 80, id = 'ui_badge_max';
    let s = `<defs>${linear(`${id}_f`, [[0, '#c77dff'], [1, '#6a1fb8']])}${linear(`${id}_t`, [[0, '#fff6a0'], [0.5, '#ffc93c'], [1, '#ff8a00']])}</defs>`;
    s += `<path d="${roundRect(2, 8, w - 4, h - 16, 30)}" fill="${INK}"/>`;
    s += `<path d="${roundRect(6, 12, w - 12, h - 24, 26)}" fill="#ffd23f"/>`;
    s += `<path d="${roundRect(11, 17, w - 22, h - 34, 21)}" fill="url(#${id}_f)"/>`;
    s += `<path d="${roundRect(22, 21, w - 44, 8, 4)}" fill="#fff" opacity="0.3"/>`;
    s += text('MAX', 80, 55, 34, { fill: `url(#${id}_t)`, outline: INK, outlineWidth: 7 });
    for (const [x, y] of [[18, 10], [142, 10], [14, 66], [146, 66]]) s += `<path d="${starPath(x, y, 5, 9, 4)}" fill="#ffd23f" stroke="${INK}" stroke-width="2"/>`;
    out.push(sp(id, w, h, s));
  }
  return out;
}
module.exports = { sprites };
