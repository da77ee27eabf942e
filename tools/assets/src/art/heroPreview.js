'use strict';
// Review sheet: hero frames wearing a weapon and a shield at the mount points, to check that
// grips, rotations and the drawing order read right. Not loaded by the game.
const fs = require('fs');
const path = require('path');
const hero = require('./hero');
const items = require('./items');
const { render, quantise } = require('../lib/atlas');
const { f } = require('../lib/svg');

function place(sprite, mount, frame) {
  // frame pivot in SVG pixels
  const fx = frame.pivot[0] * frame.w, fy = (1 - frame.pivot[1]) * frame.h;
  const gx = sprite.pivot[0] * sprite.w, gy = (1 - sprite.pivot[1]) * sprite.h;
  return `<g transform="translate(${f(fx + mount.x)} ${f(fy - mount.y)}) rotate(${f(-mount.rot)}) translate(${f(-gx)} ${f(-gy)})">${sprite.svg}</g>`;
}

function write(file, weaponLevel = 26, shieldLevel = 13) {
  const frames = hero.build();
  const all = items.sprites();
  const weapon = all.find((s) => s.name === `weapon_hold_${String(weaponLevel).padStart(2, '0')}`);
  const shield = all.find((s) => s.name === `shield_hold_${String(shieldLevel).padStart(2, '0')}`);
  const cols = 6, cell = 256;
  let body = `<rect width="${cols * cell}" height="${Math.ceil(frames.length / cols) * cell}" fill="#9fd3ff"/>`;
  frames.forEach((r, i) => {
    const x = (i % cols) * cell, y = Math.floor(i / cols) * cell;
    body += `<svg x="${x}" y="${y}" width="${cell}" height="${cell}" viewBox="0 0 256 256" overflow="hidden">`;
    body += r.sprite.svg + place(shield, r.mount.shield, r.sprite) + place(weapon, r.mount.weapon, r.sprite);
    body += `<text x="8" y="248" font-family="Open Sans" font-size="13" fill="#24170f">${r.sprite.name}</text></svg>`;
  });
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${cols * cell}" height="${Math.ceil(frames.length / cols) * cell}">${body}</svg>`;
  fs.writeFileSync(file, quantise(render(svg).asPng()));
}
module.exports = { write };
