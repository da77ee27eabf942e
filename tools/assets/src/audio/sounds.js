'use strict';
// The game's sound effects and background music, written into assets/sounds.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const S = require('./synth');

const RATE = 22050;

// `peak` sets how loud an effect is against the others (frequent ones are kept softer).
function fx(seconds, build, peak = 0.89) {
  const buf = S.buffer(seconds, RATE);
  build(buf);
  return S.normalise(buf, peak, 0.01, RATE);
}

// A metallic ping from a few inharmonic partials.
function ping(buf, start, f0, dur, gain = 1, ratios = [1, 2.76, 5.4]) {
  ratios.forEach((r, k) => {
    const o = S.osc('sine', f0 * r, RATE);
    const env = S.expDecay(dur / (1 + k * 1.5));
    S.addInto(buf, RATE, start, dur, (t) => gain * o(t) * env(t) / (1 + k));
  });
}

function noiseBurst(buf, start, dur, seed, { lp = 3000, hp = 0, gain = 1, tau = dur / 4, band = null, q = 2 } = {}) {
  const n = S.noise(seed);
  const l = S.lowpass(lp, RATE), h = hp ? S.highpass(hp, RATE) : null;
  const b = band ? S.bandpass(band, q, RATE) : null;
  const env = typeof tau === 'function' ? tau : S.expDecay(tau);
  S.addInto(buf, RATE, start, dur, (t) => {
    let x = n();
    if (b) x = b(x, t);
    x = l(x, t);
    if (h) x = h(x, t);
    return gain * x * env(t);
  });
}

const EFFECTS = {
  fx_touch_button: () => fx(0.09, (b) => {
    const o = S.osc('sine', (t) => 1100 - 5000 * t, RATE);
    S.addInto(b, RATE, 0, 0.09, (t) => o(t) * Math.exp(-t / 0.025));
    noiseBurst(b, 0, 0.01, 11, { lp: 6000, gain: 0.3, tau: 0.003 });
  }, 0.7),
  fx_unbox: () => fx(0.9, (b) => {
    noiseBurst(b, 0, 0.35, 21, { band: (t) => 400 + 5000 * t, q: 3, lp: 9000, gain: 2.5, tau: (t) => Math.sin(Math.PI * Math.min(1, t / 0.35)) });
    noiseBurst(b, 0.3, 0.12, 22, { lp: 1200, gain: 1.2, tau: 0.03 });
    [84, 88, 91, 96].forEach((m, i) => {
      const o = S.osc('tri', S.midi(m), RATE);
      S.addInto(b, RATE, 0.32 + i * 0.07, 0.45, (t) => 0.5 * o(t) * Math.exp(-t / 0.12));
    });
  }),
  fx_purchase_coin_completed: () => fx(1.1, (b) => {
    [0, 0.06, 0.12, 0.2].forEach((st, i) => ping(b, st, 2200 + i * 260, 0.25, 0.6));
    noiseBurst(b, 0.32, 0.08, 31, { hp: 2000, lp: 9000, gain: 0.6, tau: 0.03 });
    [76, 79, 84, 88].forEach((m) => ping(b, 0.36, S.midi(m), 0.7, 0.5, [1, 2, 3.01]));
  }),
  fx_sword_woosh_1: () => fx(0.3, (b) => noiseBurst(b, 0, 0.3, 41, { band: (t) => 500 + 3000 * Math.sin(Math.PI * t / 0.3), q: 1.5, lp: 7000, gain: 3, tau: (t) => Math.pow(Math.sin(Math.PI * t / 0.3), 1.5) })),
  fx_sword_woosh_2: () => fx(0.26, (b) => noiseBurst(b, 0, 0.26, 42, { band: (t) => 800 + 2200 * Math.sin(Math.PI * t / 0.26), q: 2, lp: 6000, gain: 3, tau: (t) => Math.pow(Math.sin(Math.PI * t / 0.26), 2) })),
  fx_dead: () => fx(0.6, (b) => {
    noiseBurst(b, 0, 0.55, 61, { lp: (t) => 2500 - 3800 * t, gain: 1.5, tau: 0.18 });
    const o = S.osc('square', (t) => 520 * Math.pow(0.08, t / 0.45), RATE);
    const l = S.lowpass(2500, RATE);
    S.addInto(b, RATE, 0, 0.45, (t) => 0.35 * l(o(t), t) * (1 - t / 0.45));
  }),
  fx_wear_equipment: () => fx(0.45, (b) => {
    noiseBurst(b, 0, 0.05, 71, { hp: 800, lp: 8000, gain: 0.8, tau: 0.012 });
    ping(b, 0.0, 620, 0.35, 0.8, [1, 2.41, 3.93, 5.2]);
    ping(b, 0.07, 900, 0.25, 0.5, [1, 2.41, 3.93]);
    const o = S.osc('sine', 110, RATE);
    S.addInto(b, RATE, 0, 0.12, (t) => 0.5 * o(t) * Math.exp(-t / 0.04));
  }),
  fx_craft_item: () => fx(0.7, (b) => {
    [0, 0.22].forEach((st, i) => {
      ping(b, st, 1250 + i * 120, 0.4, 1, [1, 2.76, 5.4, 8.9]);
      noiseBurst(b, st, 0.03, 81 + i, { hp: 1500, lp: 9000, gain: 0.6, tau: 0.008 });
    });
  }),
  fx_merge: () => fx(0.75, (b) => {
    for (const [mul, g] of [[1, 0.5], [2, 0.18]]) {
      const o = S.osc('sine', (t) => (380 + 1500 * Math.pow(t / 0.5, 2)) * mul, RATE);
      S.addInto(b, RATE, 0, 0.55, (t) => g * o(t) * Math.sin(Math.PI * t / 0.55));
    }
    [91, 96, 100].forEach((m, i) => ping(b, 0.42 + i * 0.05, S.midi(m), 0.3, 0.35, [1, 2]));
    noiseBurst(b, 0.4, 0.2, 91, { hp: 4000, lp: 10000, gain: 0.3, tau: 0.06 });
  }),
  fx_diamond: () => fx(0.5, (b) => {
    [88, 95, 100].forEach((m, i) => {
      const mod = S.osc('sine', S.midi(m) * 3.5, RATE);
      let ph = 0;
      S.addInto(b, RATE, i * 0.05, 0.4, (t) => {
        ph += (S.midi(m) * (1 + 0.02 * mod(t) * Math.exp(-t / 0.1))) / RATE;
        return 0.5 * Math.sin(S.TAU * ph) * Math.exp(-t / 0.12);
      });
    });
  }),
  fx_notice_boss: () => fx(1.6, (b) => {
    // two drum hits and a low brass stab
    [0, 0.18].forEach((st) => {
      const o = S.osc('sine', (t) => 55 + 120 * Math.exp(-t / 0.03), RATE);
      S.addInto(b, RATE, st, 0.4, (t) => 1.2 * o(t) * Math.exp(-t / 0.15));
      noiseBurst(b, st, 0.1, 121, { lp: 800, gain: 0.4, tau: 0.03 });
    });
    [40, 47, 52, 55].forEach((m) => {
      for (const det of [1, 1.01]) {
        const o = S.osc('saw', S.midi(m) * det, RATE);
        const l = S.lowpass((t) => 300 + 1500 * Math.min(1, t / 0.15) * Math.exp(-t / 0.8), RATE);
        const env = S.adsr(0.05, 0.2, 0.7, 0.4, 1.2);
        S.addInto(b, RATE, 0.36, 1.2, (t) => 0.22 * l(o(t), t) * env(t) * (1 + 0.15 * Math.sin(S.TAU * 6 * t)));
      }
    });
  }),
  fx_level_up: () => fx(1.3, (b) => {
    // a rising major arpeggio with a bright shimmer, then the chord held
    [72, 76, 79, 84].forEach((m, i) => ping(b, i * 0.09, S.midi(m), 0.5, 0.8, [1, 2, 3.01]));
    noiseBurst(b, 0.3, 0.25, 141, { hp: 3000, lp: 10000, gain: 0.35, tau: 0.08 });
    [72, 76, 79, 84].forEach((m) => {
      const o = S.osc('tri', S.midi(m), RATE);
      const env = S.adsr(0.04, 0.15, 0.6, 0.5, 0.9);
      S.addInto(b, RATE, 0.36, 0.9, (t) => 0.18 * o(t) * env(t));
    });
  }),
  fx_monster_attack: () => fx(0.45, (b) => {
    const n = S.noise(131);
    const o = S.osc('saw', (t) => 95 + 25 * Math.sin(S.TAU * 18 * t), RATE);
    const l = S.lowpass(900, RATE);
    const env = S.adsr(0.03, 0.1, 0.6, 0.2, 0.45);
    S.addInto(b, RATE, 0, 0.45, (t) => l(o(t) * (0.7 + 0.6 * n()), t) * env(t));
    noiseBurst(b, 0.0, 0.2, 132, { band: (t) => 600 + 1500 * t, q: 1.2, lp: 4000, gain: 1.2, tau: 0.07 });
  }),
  fx_footsteps_loop: () => {
    // two soft steps in 0.6 s; the buffer loops without a gap
    const buf = S.buffer(0.6, RATE);
    [0.02, 0.32].forEach((st, i) => {
      noiseBurst(buf, st, 0.12, 141 + i, { lp: 700, gain: 1, tau: 0.03 });
      const o = S.osc('sine', (t) => 90 - 150 * t, RATE);
      S.addInto(buf, RATE, st, 0.08, (t) => 0.5 * o(t) * Math.exp(-t / 0.025));
    });
    return S.normalise(buf, 0.6, 0, RATE);
  },
};
// Variants: hit body and coin.
[[1, 0], [2, 1], [3, 2]].forEach(([n, k]) => {
  EFFECTS[`fx_hit_body_${n}`] = () => fx(0.3, (b) => {
    const f0 = [150, 125, 175][k];
    const o = S.osc('sine', (t) => f0 * Math.exp(-t / 0.08) + 45, RATE);
    S.addInto(b, RATE, 0, 0.25, (t) => 1.3 * o(t) * Math.exp(-t / 0.07));
    noiseBurst(b, 0, 0.12, 51 + k, { lp: [1800, 1400, 2300][k], gain: 1.2, tau: 0.025 });
    noiseBurst(b, 0, 0.02, 55 + k, { hp: 2000, lp: 8000, gain: [0.5, 0.3, 0.9][k], tau: 0.004 });
  }, 0.8);
  EFFECTS[`fx_coin_${n}`] = () => fx(0.35, (b) => {
    const [a, c] = [[83, 88], [85, 90], [81, 86]][k];
    const o1 = S.osc('pulse25', S.midi(a), RATE), o2 = S.osc('pulse25', S.midi(c), RATE);
    const l = S.lowpass(5000, RATE);
    S.addInto(b, RATE, 0, 0.06, (t) => 0.5 * l(o1(t), t));
    S.addInto(b, RATE, 0.06, 0.29, (t) => 0.5 * l(o2(t), t) * Math.exp(-t / 0.09));
  }, 0.45);
});

function build(dir) {
  for (const name of Object.keys(EFFECTS).sort()) S.writeWav(path.join(dir, `${name}.wav`), EFFECTS[name](), RATE);
  const music = require('./music');
  const { buf, rate } = music.render();
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'tessary-music-'));
  const wav = path.join(tmp, 'music.wav');
  S.writeWav(wav, buf, rate);
  // Fixed stream serial number so the encoded file is the same on every run.
  execFileSync('oggenc', ['-Q', '-q', '3', '--serial', '4242', '-o', path.join(dir, 'music_background.ogg'), wav]);
  fs.rmSync(tmp, { recursive: true, force: true });
  console.log(`sounds: ${Object.keys(EFFECTS).length} effects, music ${(buf.length / rate).toFixed(1)} s`);
}

module.exports = { build, EFFECTS };
