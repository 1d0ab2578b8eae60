// The receiver's sound where it is played: a jitter buffer in the audio thread, and a watch for
// tone bursts that tests and the delay benchmark ask for. The watch is shared with the page's
// own player for browsers without an AudioWorklet, which loads this file as a plain script.
'use strict';

// Finds the start of each tone burst in a stream of samples: the level rises over a threshold
// after at least `quietMs` below it. Reports the time of its first loud sample and, once the
// burst has run a while, its frequency from zero crossings.
class BurstWatch {
  constructor(rate, report) {
    this.rate = rate;
    this.report = report;
    this.quiet = 0; // samples below the threshold in a row
    this.burst = null;
  }

  push(samples, firstTime) {
    const quietNeeded = this.rate * 0.1;
    for (let i = 0; i < samples.length; i++) {
      const v = samples[i];
      const loud = Math.abs(v) > 0.05;
      if (this.burst) {
        const b = this.burst;
        b.n++;
        if ((v >= 0) !== b.positive) { b.crossings++; b.positive = v >= 0; }
        if (b.n === Math.round(this.rate * 0.04)) {
          this.report({ at: b.at, hz: b.crossings / 2 / 0.04 });
          this.burst = null;
          this.quiet = 0;
        }
        continue;
      }
      if (loud && this.quiet >= quietNeeded) {
        this.burst = { at: firstTime + i / this.rate, n: 0, crossings: 0, positive: v >= 0 };
      }
      this.quiet = loud ? 0 : this.quiet + 1;
    }
  }
}

if (typeof registerProcessor === 'function') {
  // Starts playing once `target` ms are buffered; an underrun plays silence, raises the target
  // and fills again; ten seconds without one lower it again. The least that was buffered over
  // each half second shows the slack the link left: what lies beyond the target is dropped, so that
  // a stall of the link (sound piling up behind it) does not leave the delay long.
  class JitterBuffer extends AudioWorkletProcessor {
    constructor() {
      super();
      this.ring = new Float32Array(sampleRate * 4);
      this.read = 0;
      this.write = 0;
      this.minMs = 10;
      this.maxMs = 400;
      this.targetMs = 20;
      this.playing = false;
      this.underruns = 0;
      this.dropped = 0;
      this.steadySince = currentTime;
      this.low = Infinity; // the least buffered this half second, before a block was taken
      this.lowSince = currentTime;
      this.lastReport = 0;
      this.watch = null;
      this.port.onmessage = (e) => {
        const m = e.data;
        if (m.samples) this.put(m.samples);
        else if (m.watch) this.watch = new BurstWatch(sampleRate, (b) => this.port.postMessage({ burst: b }));
      };
    }

    buffered() { return this.write - this.read; }

    put(samples) {
      const n = this.ring.length;
      if (this.buffered() + samples.length > n) this.read = this.write + samples.length - n;
      for (let i = 0; i < samples.length; i++) this.ring[(this.write + i) % n] = samples[i];
      this.write += samples.length;
    }

    process(inputs, outputs) {
      const out = outputs[0][0];
      const rate = sampleRate;
      const target = this.targetMs * rate / 1000;
      if (!this.playing && this.buffered() >= target) {
        this.playing = true;
        this.steadySince = currentTime;
        this.low = Infinity;
        this.lowSince = currentTime;
      }
      if (this.playing && this.buffered() < out.length) {
        // Underrun: silence until the larger target is buffered.
        this.underruns++;
        this.playing = false;
        this.targetMs = Math.min(this.maxMs, this.targetMs + 20);
      }
      if (this.playing) {
        this.low = Math.min(this.low, this.buffered());
        if (currentTime - this.lowSince >= 0.5) {
          const excess = this.low - out.length - target;
          if (excess > rate * 0.005) {
            this.read += Math.floor(excess);
            this.dropped += Math.floor(excess);
          }
          this.low = Infinity;
          this.lowSince = currentTime;
        }
        const n = this.ring.length;
        for (let i = 0; i < out.length; i++) out[i] = this.ring[(this.read + i) % n];
        this.read += out.length;
        if (currentTime - this.steadySince > 5 && this.targetMs > this.minMs) {
          this.targetMs = Math.max(this.minMs, this.targetMs - 5);
          this.steadySince = currentTime;
        }
        if (this.watch) this.watch.push(out, currentTime);
      } else {
        out.fill(0);
      }
      if (currentTime - this.lastReport > 0.25) {
        this.lastReport = currentTime;
        this.port.postMessage({
          bufferedMs: this.buffered() * 1000 / rate, targetMs: this.targetMs,
          underruns: this.underruns, droppedMs: this.dropped * 1000 / rate,
        });
      }
      return true;
    }
  }
  registerProcessor('ekd-jitter-buffer', JitterBuffer);
}
