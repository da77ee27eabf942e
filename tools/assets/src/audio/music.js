'use strict';
// The background track: 32 bars at 120 BPM (64 s) in C major, bass, plucked arpeggio, pad, lead
// and drums. The tail that rings past the end is folded back onto the start, so the file loops
// without a seam.
const S = require('./synth');

const RATE = 32000;
const BPM = 120, BEAT = 60 / BPM, BAR = 4 * BEAT;
const BARS = 32, LENGTH = BARS * BAR, TAIL = 3;

const CHORDS = {
  C: { root: 36, tones: [60, 64, 67, 72] },
  G: { root: 43, tones: [59, 62, 67, 71] },
  Am: { root: 45, tones: [57, 60, 64, 69] },
  F: { root: 41, tones: [57, 60, 65, 69] },
};
const A = ['C', 'G', 'Am', 'F'], B = ['Am', 'F', 'C', 'G'];
const PROGRESSION = [...A, ...A, ...A, ...A, ...B, ...B, ...A, ...A];

// Lead phrases: [beat in bar, midi note, length in beats] for 8 bars.
const PHRASE_A = [
  [[0, 76, 1], [1, 79, 1], [2, 84, 1.5], [3.5, 83, 0.5]],
  [[0, 81, 1], [1, 79, 1], [2, 74, 2]],
  [[0, 72, 1], [1, 76, 1], [2, 81, 1], [3, 79, 1]],
  [[0, 77, 1.5], [1.5, 76, 0.5], [2, 74, 2]],
  [[0, 76, 1], [1, 79, 1], [2, 84, 1], [3, 86, 1]],
  [[0, 88, 1.5], [1.5, 86, 0.5], [2, 83, 1], [3, 79, 1]],
  [[0, 81, 1], [1, 84, 1], [2, 83, 1], [3, 81, 1]],
  [[0, 77, 1], [1, 76, 1], [2, 72, 2]],
];
const PHRASE_B = [
  [[0, 81, 2], [2, 79, 1], [3, 76, 1]],
  [[0, 77, 2], [2, 76, 1], [3, 74, 1]],
  [[0, 72, 1], [1, 76, 1], [2, 79, 2]],
  [[0, 79, 1], [1, 81, 1], [2, 83, 2]],
  [[0, 84, 2], [2, 83, 1], [3, 81, 1]],
  [[0, 81, 1], [1, 77, 1], [2, 76, 1], [3, 74, 1]],
  [[0, 76, 1], [1, 72, 1], [2, 74, 1], [3, 76, 1]],
  [[0, 74, 2], [2, 71, 1], [3, 74, 1]],
];

function render() {
  const buf = S.buffer(LENGTH + TAIL, RATE);
  const add = (start, dur, fn) => S.addInto(buf, RATE, start, dur, fn);
  let seed = 500;

  for (let bar = 0; bar < BARS; bar++) {
    const t0 = bar * BAR;
    const ch = CHORDS[PROGRESSION[bar]];
    const section = Math.floor(bar / 8); // 0 intro, 1 lead, 2 bridge, 3 full

    // Bass: root on beats 1 and 3, a fifth on the "and" of 4.
    [[0, ch.root, 0.9], [2, ch.root, 0.9], [3.5, ch.root + 7, 0.4]].forEach(([b, m, len]) => {
      const o = S.osc('tri', S.midi(m), RATE), q = S.osc('square', S.midi(m), RATE);
      const lp = S.lowpass(700, RATE);
      const env = S.adsr(0.005, 0.12, 0.6, 0.08, len * BEAT);
      add(t0 + b * BEAT, len * BEAT, (t) => 0.32 * (0.8 * o(t) + 0.25 * lp(q(t), t)) * env(t));
    });

    // Plucked arpeggio in eighths (up and down the chord).
    const order = [0, 1, 2, 3, 2, 1, 2, 3];
    order.forEach((k, i) => {
      const m = ch.tones[k] + (section === 3 && i % 4 === 3 ? 12 : 0);
      const p = S.pluck(S.midi(m), RATE, seed++, 0.994);
      const lp = S.lowpass(3500, RATE);
      add(t0 + i * (BEAT / 2), 0.9, (t) => 0.16 * lp(p(), t) * Math.exp(-t / 0.35));
    });

    // Pad from the bridge on.
    if (section >= 2) {
      ch.tones.slice(0, 3).forEach((m) => {
        for (const det of [0.997, 1.003]) {
          const o = S.osc('saw', S.midi(m - 12) * det, RATE);
          const lp = S.lowpass(850, RATE);
          const env = S.adsr(0.4, 0.3, 0.8, 0.5, BAR + 0.3);
          add(t0, BAR + 0.3, (t) => 0.045 * lp(o(t), t) * env(t));
        }
      });
    }

    // Lead melody in sections 1, 2 and 3.
    if (section >= 1) {
      const phrase = section === 2 ? PHRASE_B : PHRASE_A;
      for (const [b, m, len] of phrase[bar % 8]) {
        const dur = len * BEAT;
        const vib = (t) => 1 + 0.006 * Math.sin(S.TAU * 5.5 * t) * Math.min(1, t / 0.25);
        const o = S.osc('pulse25', (t) => S.midi(m) * vib(t), RATE);
        const o2 = S.osc('tri', (t) => S.midi(m) * vib(t), RATE);
        const lp = S.lowpass(2600, RATE);
        const env = S.adsr(0.015, 0.1, 0.7, 0.12, dur + 0.1);
        add(t0 + b * BEAT, dur + 0.1, (t) => 0.11 * lp(0.5 * o(t) + 0.9 * o2(t), t) * env(t));
      }
    }

    // Drums: kick on 1 and 3, snare on 2 and 4 from section 1, hats in eighths.
    for (let b = 0; b < 4; b++) {
      const tb = t0 + b * BEAT;
      if (b % 2 === 0) {
        const o = S.osc('sine', (t) => 50 + 110 * Math.exp(-t / 0.03), RATE);
        add(tb, 0.3, (t) => 0.5 * o(t) * Math.exp(-t / 0.12));
      } else if (section >= 1) {
        const n = S.noise(seed++), bp = S.bandpass(1800, 0.8, RATE);
        const o = S.osc('sine', 185, RATE);
        add(tb, 0.2, (t) => (0.3 * bp(n(), t) + 0.12 * o(t)) * Math.exp(-t / 0.05));
      }
    }
    for (let i = 0; i < 8; i++) {
      const n = S.noise(seed++), hp = S.highpass(6000, RATE);
      const g = (i % 2 ? 0.05 : 0.08) * (section === 0 ? 0.6 : 1);
      add(t0 + i * (BEAT / 2), 0.05, (t) => g * hp(n(), t) * Math.exp(-t / 0.012));
    }
  }

  // Fold the tail back onto the start, then cut to the loop length.
  const n = Math.round(LENGTH * RATE);
  for (let i = n; i < buf.length; i++) buf[i - n] += buf[i];
  const out = buf.slice(0, n);
  S.softClip(out);
  S.normalise(out, 0.85, 0, RATE);
  return { buf: out, rate: RATE };
}

module.exports = { render, LENGTH };
