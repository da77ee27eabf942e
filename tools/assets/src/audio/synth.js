'use strict';
// A tiny deterministic synthesiser: oscillators, seeded noise, envelopes, filters and a WAV
// writer. Everything works on Float64Array buffers at a given sample rate.
const fs = require('fs');
const { rng } = require('../lib/rng');

const TAU = 2 * Math.PI;

function buffer(seconds, rate) { return new Float64Array(Math.ceil(seconds * rate)); }

// Adds `fn(t, i)` (t in seconds from `start`) into buf over `dur` seconds.
function addInto(buf, rate, start, dur, fn) {
  const i0 = Math.max(0, Math.round(start * rate));
  const n = Math.round(dur * rate);
  for (let k = 0; k < n && i0 + k < buf.length; k++) buf[i0 + k] += fn(k / rate, k);
}

// Oscillator with a frequency that may change over time (phase accumulated).
function osc(type, freqAt, rate) {
  let ph = 0;
  return (t) => {
    const fr = typeof freqAt === 'function' ? freqAt(t) : freqAt;
    ph += fr / rate;
    ph -= Math.floor(ph);
    switch (type) {
      case 'sine': return Math.sin(TAU * ph);
      case 'square': return ph < 0.5 ? 1 : -1;
      case 'pulse25': return ph < 0.25 ? 1 : -1;
      case 'saw': return 2 * ph - 1;
      case 'tri': return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
      default: throw new Error(type);
    }
  };
}

function noise(seed) { const r = rng(seed); return () => r() * 2 - 1; }

// Envelopes
const expDecay = (tau) => (t) => Math.exp(-t / tau);
function adsr(a, d, s, r, len) {
  return (t) => {
    if (t < a) return t / a;
    if (t < a + d) return 1 - (1 - s) * ((t - a) / d);
    if (t < len - r) return s;
    return Math.max(0, s * (1 - (t - (len - r)) / r));
  };
}

// One-pole low-pass / high-pass filters as stateful sample processors.
function lowpass(cutAt, rate) {
  let y = 0;
  return (x, t) => {
    const c = typeof cutAt === 'function' ? cutAt(t) : cutAt;
    const a = 1 - Math.exp((-TAU * c) / rate);
    y += a * (x - y);
    return y;
  };
}
function highpass(cut, rate) {
  const lp = lowpass(cut, rate);
  return (x, t) => x - lp(x, t);
}
// State-variable band-pass (resonant), cutoff may move.
function bandpass(cutAt, q, rate) {
  let low = 0, band = 0;
  return (x, t) => {
    const c = typeof cutAt === 'function' ? cutAt(t) : cutAt;
    const fc = 2 * Math.sin((Math.PI * Math.min(c, rate / 6)) / rate);
    low += fc * band;
    const high = x - low - band / q;
    band += fc * high;
    return band;
  };
}

// Karplus-Strong plucked string.
function pluck(freq, rate, seed, damp = 0.996) {
  const n = Math.max(2, Math.round(rate / freq));
  const r = rng(seed);
  const line = new Float64Array(n);
  for (let i = 0; i < n; i++) line[i] = r() * 2 - 1;
  let idx = 0;
  return () => {
    const a = line[idx], b = line[(idx + 1) % n];
    const out = a;
    line[idx] = damp * 0.5 * (a + b);
    idx = (idx + 1) % n;
    return out;
  };
}

const midi = (n) => 440 * Math.pow(2, (n - 69) / 12);

// Scales to a peak of `peak`, with a short fade at the end to avoid a click.
function normalise(buf, peak = 0.89, fadeOut = 0.01, rate = 22050) {
  let m = 0;
  for (const v of buf) m = Math.max(m, Math.abs(v));
  const g = m > 0 ? peak / m : 1;
  const nf = Math.round(fadeOut * rate);
  for (let i = 0; i < buf.length; i++) {
    buf[i] *= g;
    const fromEnd = buf.length - 1 - i;
    if (fadeOut > 0 && fromEnd < nf) buf[i] *= fromEnd / nf;
  }
  return buf;
}

function softClip(buf) { for (let i = 0; i < buf.length; i++) buf[i] = Math.tanh(buf[i]); return buf; }

// 16-bit PCM mono WAV.
function writeWav(file, buf, rate) {
  const n = buf.length;
  const out = Buffer.alloc(44 + n * 2);
  out.write('RIFF', 0); out.writeUInt32LE(36 + n * 2, 4); out.write('WAVE', 8);
  out.write('fmt ', 12); out.writeUInt32LE(16, 16); out.writeUInt16LE(1, 20); out.writeUInt16LE(1, 22);
  out.writeUInt32LE(rate, 24); out.writeUInt32LE(rate * 2, 28); out.writeUInt16LE(2, 32); out.writeUInt16LE(16, 34);
  out.write('data', 36); out.writeUInt32LE(n * 2, 40);
  for (let i = 0; i < n; i++) {
    const v = Math.max(-1, Math.min(1, buf[i]));
    out.writeInt16LE(Math.round(v * 32767), 44 + i * 2);
  }
  fs.writeFileSync(file, out);
}

module.exports = { buffer, addInto, osc, noise, expDecay, adsr, lowpass, highpass, bandpass, pluck, midi, normalise, softClip, writeWav, TAU };
