'use strict';
// Small seeded generator (mulberry32) so every run draws the same "random" shapes.
function rng(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  next.range = (lo, hi) => lo + (hi - lo) * next();
  next.int = (lo, hi) => Math.floor(lo + (hi - lo) * next()); // hi excluded
  next.pick = (arr) => arr[Math.floor(next() * arr.length)];
  return next;
}
module.exports = { rng };
