// The receiver's sound on the page. Two ways to play, picked by what the browser offers:
// - with an AudioWorklet (https or the loopback): Opus decoded by WebCodecs where the browser
//   has it (else 16-bit PCM at 12 kHz), played through the jitter buffer in sound-worklet.js;
// - without (a plain http page from another computer): PCM at 12 kHz decoded here and played
//   through a plain AudioContext, each frame scheduled after the last, with the same rules
//   for the delay it keeps.
// Each packet: codec, frame length, sequence number, capture time, then the frame
// (see the program's SoundPackets). A gap in the sequence is sound lost on the way.
'use strict';

const Sound = (() => {
  const HEADER = 16;
  let send = () => {};
  let show = () => {};
  let ctx = null;
  let gain = null;
  let node = null;    // the worklet path's jitter buffer
  let decoder = null; // WebCodecs
  let format = null;
  let path = null;    // 'worklet' or 'plain'
  let wanted = false; // the listener pressed Listen
  let lastSeq = -1;
  let lost = 0;
  let transitMs = null; // capture to arrival, on one clock only where the program's agrees
  let report = { bufferedMs: 0, targetMs: 0, underruns: 0 };
  let volume = 0.8;
  let muted = false;
  let watch = null;   // tests and the benchmark: bursts where they play
  const bursts = [];
  // The plain path's schedule.
  const plain = {
    next: 0, targetMs: 25, minMs: 15, maxMs: 500, steadySince: 0, underruns: 0, dropped: 0,
    low: Infinity, lowSince: 0, skip: 0,
  };

  const hasWorklet = () => window.isSecureContext && typeof AudioWorkletNode === 'function';

  async function opusDecodable() {
    if (typeof AudioDecoder !== 'function') return false;
    try {
      const s = await AudioDecoder.isConfigSupported({ codec: 'opus', sampleRate: 48000, numberOfChannels: 1 });
      return !!s.supported;
    } catch (e) {
      return false;
    }
  }

  function setGain() {
    if (gain) gain.gain.value = muted ? 0 : volume;
  }

  // Context time to the wall clock, as the page's output plays it.
  function wallTime(contextTime) {
    const ts = ctx.getOutputTimestamp();
    return performance.timeOrigin + ts.performanceTime + (contextTime - ts.contextTime) * 1000;
  }

  function noteBurst(b) {
    bursts.push({ at: wallTime(b.at), hz: b.hz });
    if (bursts.length > 1000) bursts.shift();
  }

  async function start() {
    wanted = true;
    ctx = new AudioContext({ latencyHint: 0, sampleRate: 48000 });
    gain = ctx.createGain();
    gain.connect(ctx.destination);
    setGain();
    let codec = 'pcm';
    if (hasWorklet()) {
      await ctx.audioWorklet.addModule('sound-worklet.js');
      node = new AudioWorkletNode(ctx, 'ekd-jitter-buffer', { numberOfInputs: 0, outputChannelCount: [1] });
      node.connect(gain);
      node.port.onmessage = (e) => {
        if (e.data.burst) noteBurst(e.data.burst);
        else { report = e.data; show(); }
      };
      if (watch) node.port.postMessage({ watch: true });
      path = 'worklet';
      if (await opusDecodable()) codec = 'opus';
    } else {
      path = 'plain';
      plain.next = 0;
      plain.steadySince = ctx.currentTime;
      if (watch) watch = new BurstWatch(12000, noteBurst);
    }
    await ctx.resume();
    lastSeq = -1;
    lost = 0;
    send({ op: 'listen', codec });
    show();
  }

  function stop(tell = true) {
    wanted = false;
    if (tell) send({ op: 'listen', codec: 'off' });
    closeAudio();
    show();
  }

  function closeAudio() {
    if (decoder && decoder.state !== 'closed') decoder.close();
    decoder = null;
    node = null;
    format = null;
    if (ctx) ctx.close();
    ctx = null;
    gain = null;
  }

  // The program announces what follows (or that nothing does, and why).
  function announced(m) {
    if (m.codec === 'off') {
      if (wanted) stop(false);
      return m.why || '';
    }
    format = m;
    if (decoder && decoder.state !== 'closed') decoder.close();
    decoder = null;
    if (m.codec === 'opus') {
      decoder = new AudioDecoder({
        output: (data) => {
          const samples = new Float32Array(data.numberOfFrames);
          data.copyTo(samples, { planeIndex: 0, format: 'f32-planar' });
          data.close();
          if (node) node.port.postMessage({ samples }, [samples.buffer]);
        },
        error: () => { decoder = null; },
      });
      decoder.configure({ codec: 'opus', sampleRate: m.rate, numberOfChannels: 1 });
    }
    show();
    return '';
  }

  function packet(buffer) {
    if (!ctx || !format || buffer.byteLength < HEADER) return;
    const view = new DataView(buffer);
    const codec = view.getUint8(0) === 1 ? 'opus' : 'pcm';
    if (codec !== format.codec) return;
    const seq = view.getUint32(4);
    if (lastSeq >= 0 && seq > lastSeq + 1) lost += seq - lastSeq - 1;
    lastSeq = seq;
    const transit = Date.now() - view.getFloat64(8);
    transitMs = transitMs === null ? transit : transitMs * 0.9 + transit * 0.1;
    const data = new Uint8Array(buffer, HEADER);
    if (codec === 'opus') {
      if (decoder && decoder.state === 'configured')
        decoder.decode(new EncodedAudioChunk({ type: 'key', timestamp: seq * format.frameMs * 1000, data }));
      return;
    }
    const pcm = new Float32Array(data.byteLength / 2);
    const pv = new DataView(buffer, HEADER);
    for (let i = 0; i < pcm.length; i++) pcm[i] = pv.getInt16(2 * i, true) / 32768;
    if (path === 'worklet') node.port.postMessage({ samples: upsample(pcm, 4) });
    else schedule(pcm);
  }

  // 12 kHz to the context's 48 kHz for the worklet: linear, the filter in the program already
  // took what would fold.
  let upLast = 0;
  function upsample(pcm, factor) {
    const out = new Float32Array(pcm.length * factor);
    for (let i = 0; i < pcm.length; i++) {
      const a = i === 0 ? upLast : pcm[i - 1];
      for (let k = 0; k < factor; k++) out[i * factor + k] = a + (pcm[i] - a) * (k + 1) / factor;
    }
    upLast = pcm[pcm.length - 1] || 0;
    return out;
  }

  function schedule(pcm) {
    const now = ctx.currentTime;
    const p = plain;
    // The context's clock starts a while after the context: sound before it would only pile up.
    if (now === 0) return;
    if (p.next < now + 0.005) {
      if (p.next > 0) {
        p.underruns++;
        p.targetMs = Math.min(p.maxMs, p.targetMs + 20);
      }
      p.next = now + p.targetMs / 1000;
      p.steadySince = now;
      p.low = Infinity;
      p.lowSince = now;
    } else if (p.next - now > p.targetMs / 1000 + 0.25) {
      p.dropped += pcm.length;
      return; // far behind after a stall: frames go until the delay is short again
    } else {
      // The least scheduled ahead over half a second is the slack the link left: the frames beyond
      // the target go, so that a slow start or a stall does not leave the delay long.
      p.low = Math.min(p.low, p.next - now);
      if (now - p.lowSince >= 0.5) {
        p.skip = Math.floor((p.low - p.targetMs / 1000) / (pcm.length / 12000));
        p.low = Infinity;
        p.lowSince = now;
      }
      if (p.skip > 0) {
        p.skip--;
        p.dropped += pcm.length;
        return;
      }
    }
    if (now - p.steadySince > 5 && p.targetMs > p.minMs) {
      p.targetMs = Math.max(p.minMs, p.targetMs - 5);
      p.steadySince = now;
    }
    const b = ctx.createBuffer(1, pcm.length, 12000);
    b.copyToChannel(pcm, 0);
    const src = ctx.createBufferSource();
    src.buffer = b;
    src.connect(gain);
    src.start(p.next);
    if (watch) watch.push(pcm, p.next);
    p.next += pcm.length / 12000;
    report = { bufferedMs: (p.next - now) * 1000, targetMs: p.targetMs, underruns: p.underruns };
    show();
  }

  return {
    init(sender, shower) { send = sender; show = shower; },
    start, stop,
    announced, packet,
    listening: () => wanted,
    // The channel came back: ask again for what was playing.
    reconnected() {
      if (wanted && ctx) {
        lastSeq = -1;
        send({ op: 'listen', codec: format ? format.codec : 'pcm' });
      }
    },
    setVolume(v) { volume = v; setGain(); },
    setMuted(m) { muted = m; setGain(); },
    status() {
      return {
        wanted, path, codec: format ? format.codec : null, bitrate: format ? format.bitrate : 0,
        delayMs: Math.round(report.bufferedMs + (ctx ? (ctx.outputLatency || ctx.baseLatency || 0) * 1000 : 0)),
        lost, underruns: report.underruns || 0,
        transitMs: transitMs === null ? null : Math.round(transitMs),
        bufferedMs: Math.round(report.bufferedMs), targetMs: report.targetMs,
        outputMs: ctx ? Math.round((ctx.outputLatency || 0) * 1000) : 0,
        baseMs: ctx ? Math.round((ctx.baseLatency || 0) * 1000) : 0,
      };
    },
    // For tests and the delay benchmark: the bursts as played, on the wall clock.
    watchBursts() { watch = true; return bursts; },
  };
})();
