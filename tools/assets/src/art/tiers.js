'use strict';
// The six equipment tiers: grey, green, blue, purple, orange, red.
const TIERS = [
  { name: 'grey', base: '#8e98a4', light: '#d4dae1', dark: '#4b535d' },
  { name: 'green', base: '#43b649', light: '#b5f0a8', dark: '#1f6b2a' },
  { name: 'blue', base: '#2f86ff', light: '#a9d4ff', dark: '#1846a3' },
  { name: 'purple', base: '#a24cf0', light: '#e1bcff', dark: '#5a1f98' },
  { name: 'orange', base: '#ff9419', light: '#ffe0a3', dark: '#b24c00' },
  { name: 'red', base: '#f2303a', light: '#ffb3b0', dark: '#8e0d1c' },
];
// Tier index (0..5) and position inside the tier (0-based) of level `lvl` when the tiers hold
// `sizes[t]` levels each.
function tierOf(lvl, sizes) {
  let acc = 0;
  for (let t = 0; t < sizes.length; t++) {
    if (lvl <= acc + sizes[t]) return { tier: t, step: lvl - acc - 1, count: sizes[t] };
    acc += sizes[t];
  }
  return { tier: sizes.length - 1, step: 0, count: 1 };
}
module.exports = { TIERS, tierOf };
