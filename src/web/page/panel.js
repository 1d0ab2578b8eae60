// The front panel in a browser: signs in when the program asks for it, then keeps one live
// channel open; every key sends a request, every state the program sends is shown as it comes.
'use strict';

const T = JSON.parse(document.getElementById('texts').textContent);
const $ = (id) => document.getElementById(id);

let ws = null;
let role = 'none';
let modeKeys = [], bandwidthKeys = [];
let tab = 'stations';
let retry = 0;
let searchTimer = 0;
let messageTimer = 0;
let lastKhz = null;
let soundState = { running: false, input: '', problem: '' };
let recording = false;

function send(request) {
  if (ws && ws.readyState === WebSocket.OPEN) ws.send(JSON.stringify(request));
}

function note(text) {
  $('message').textContent = text;
  clearTimeout(messageTimer);
  messageTimer = setTimeout(() => { $('message').textContent = ''; }, 6000);
}

// Eight keys; their labels are the receiver's designations, which the program sends.
function keys(row, op, prefix) {
  for (let i = 0; i < 8; ++i) {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = prefix + (i + 1);
    b.addEventListener('click', () => send({ op, digit: i + 1 }));
    row.appendChild(b);
  }
}

function showSignIn() {
  $('panel').hidden = true;
  $('signin').hidden = false;
  $('password').focus();
}

async function session() {
  try {
    const r = await fetch('session', { cache: 'no-store' });
    return await r.json();
  } catch (e) {
    return null;
  }
}

function connect() {
  $('signin').hidden = true;
  $('panel').hidden = false;
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
  const socket = new WebSocket(scheme + location.host + '/live');
  socket.binaryType = 'arraybuffer';
  ws = socket;
  socket.onopen = () => {
    retry = 0;
    document.body.classList.remove('offline');
  };
  socket.onmessage = (e) => {
    if (typeof e.data !== 'string') {
      Sound.packet(e.data);
      return;
    }
    try {
      handle(JSON.parse(e.data));
    } catch (err) {
      // One message the page does not understand is not worth the channel.
    }
  };
  socket.onclose = async () => {
    if (ws !== socket) return;
    ws = null;
    document.body.classList.add('offline');
    $('link').textContent = T.offline;
    const s = await session();
    if (s && s.role === 'none') {
      showSignIn();
      return;
    }
    setTimeout(connect, Math.min(10000, 500 * 2 ** retry++));
  };
}

function handle(m) {
  switch (m.t) {
    case 'hello':
      role = m.role;
      document.body.classList.toggle('listen', role !== 'operate');
      $('role').textContent = role === 'operate' ? T.operate : T.listen;
      $('signout').hidden = !m.signedIn;
      for (const [state, colour] of Object.entries(m.lineColours))
        document.documentElement.style.setProperty('--line-' + state, colour);
      m.modeKeys.forEach((key, i) => { $('mode' + (i + 1)).textContent = key; });
      m.bandwidthKeys.forEach((key, i) => { $('bw' + (i + 1)).textContent = key; });
      modeKeys = m.modeKeys;
      bandwidthKeys = m.bandwidthKeys;
      m.modeKeys.forEach((key, i) => {
        $('mode' + (i + 1)).setAttribute('aria-label', T.modeKey.replace('%1', key));
      });
      m.bandwidthKeys.forEach((key, i) => {
        $('bw' + (i + 1)).setAttribute('aria-label', T.bandwidthKey.replace('%1', key));
      });
      m.modeNames.forEach((name, i) => { $('mode' + (i + 1)).title = name; });
      m.bandwidthNames.forEach((name, i) => { $('bw' + (i + 1)).title = name; });
      search();
      Sound.reconnected();
      break;
    case 'state':
      show(m);
      break;
    case 'onAir':
      $('onair').textContent = m.title;
      $('onair').title = m.lines.join('\n');
      break;
    case 'stations':
      if (tab === 'stations') list(m.rows, m.more, stationRow);
      break;
    case 'onAirNow':
      if (tab === 'onair') list(m.rows, m.more, broadcastRow);
      break;
    case 'recordings':
      if (tab === 'recordings') list(m.rows, m.more, recordingRow);
      break;
    case 'stationsChanged':
      if (tab === 'stations') search();
      break;
    case 'channel':
      $('memory').textContent = m.number;
      break;
    case 'refused':
      note(m.why);
      break;
    case 'audio': {
      const why = Sound.announced(m);
      if (why) note(why);
      showSound();
      break;
    }
    case 'sound':
      soundState = m;
      showSound();
      break;
    case 'recording':
      showRecording(m);
      break;
    case 'stream':
      $('streamInfo').textContent = m.on ? 'Icecast ' + m.where : m.problem;
      break;
    default:
      break;
  }
}

// The Listen key lit while the page plays, what it keeps as delay, what was lost, and what is
// wrong with the sound at the program.
function showSound() {
  const st = Sound.status();
  const key = $('listenKey');
  key.classList.toggle('lit', st.wanted);
  key.setAttribute('aria-pressed', String(st.wanted));
  $('mute').setAttribute('aria-pressed', String($('mute').classList.contains('lit')));
  let info = '';
  if (st.wanted && st.codec) {
    info = (st.codec === 'opus' ? 'Opus ' + Math.round(st.bitrate / 1000) + ' kbit/s' : T.soundPcm) +
      ' · ' + T.soundDelay.replace('%1', st.delayMs) + ' · ' + T.soundLost.replace('%1', st.lost);
    if (st.path === 'plain') info += ' · ' + T.soundPlain;
  } else if (st.wanted) {
    info = T.soundWaiting;
  }
  $('soundInfo').textContent = info;
  $('soundProblem').textContent = soundState.problem || '';
  $('soundInput').textContent = soundState.input ? T.soundInput.replace('%1', soundState.input) : '';
}

// A recording now: the key red while it runs, the file and its length beside it.
function showRecording(m) {
  recording = m.on;
  const key = $('recordKey');
  key.classList.toggle('rec', m.on);
  key.setAttribute('aria-pressed', String(m.on));
  $('recordInfo').textContent = m.on ? '● ' + m.length + ' ' + m.file : '';
  if (m.problem) note(m.problem);
  // A recording that ended is in the list now.
  if (!m.on && tab === 'recordings') search();
}

function show(s) {
  $('display').textContent = s.display || '\u00a0';
  // Lit, and told so to a screen reader.
  for (let i = 1; i <= 8; i++) {
    for (const [key, on] of [['mode' + i, s.mode === i], ['bw' + i, s.bandwidth === i]]) {
      $(key).classList.toggle('lit', on);
      $(key).setAttribute('aria-pressed', String(on));
    }
  }
  $('level').textContent = s.level;
  $('hold').textContent = s.hold;
  $('bar').style.width = (100 * s.bar / s.barMax) + '%';
  const mark = $('heldMark');
  mark.style.display = s.held > 0 ? 'block' : 'none';
  mark.style.left = Math.min(100, 100 * s.held / s.barMax) + '%';
  $('rs232').className = 'rs232 ' + s.link;
  $('rs232').setAttribute('aria-pressed', String(s.link !== 'closed'));
  spoken(s);
  // The port closed: what stays on show is the last known state, dimmed and named so.
  const stale = s.link === 'closed' && !!s.display;
  document.body.classList.toggle('stale', stale);
  $('link').textContent = s.silent ? T.silent : stale ? T.lastKnown : T[s.link];
  $('station').textContent = s.station;
  document.title = (s.station ? s.station + ' · ' : '') + 'EKD 500';
  if (s.khz !== lastKhz) {
    lastKhz = s.khz;
    markHere();
  }
}

// The polite live region: the frequency, mode and bandwidth, said once when they change (not
// with every level reading that comes with the same state).
let lastSpoken = '';
function spoken(s) {
  const parts = [];
  if (s.khz) {
    const khz = Number(s.khz).toFixed(2);
    parts.push((document.documentElement.lang === 'de' ? khz.replace('.', ',') : khz) + ' kHz');
  }
  if (s.mode && modeKeys[s.mode - 1]) parts.push(modeKeys[s.mode - 1]);
  if (s.bandwidth && bandwidthKeys[s.bandwidth - 1]) parts.push(bandwidthKeys[s.bandwidth - 1]);
  const text = parts.join(', ');
  if (text !== lastSpoken) {
    lastSpoken = text;
    $('spoken').textContent = text;
  }
}

// A row is chosen as a key is: Enter or Space does what a click does.
function chosenByKeys(tr, choose) {
  tr.tabIndex = 0;
  tr.addEventListener('click', choose);
  tr.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      choose();
    }
  });
  return tr;
}

function list(rows, more, makeRow) {
  const body = $('list').tBodies[0];
  body.replaceChildren(...rows.map(makeRow));
  $('listNote').textContent = more ? T.more : rows.length === 0 ? T.none : '';
  markHere();
}

function cell(text, numeric) {
  const td = document.createElement('td');
  td.textContent = text;
  if (numeric) td.className = 'num';
  return td;
}

function stationRow(s) {
  const tr = document.createElement('tr');
  // The receiver's designations as its keys show them (a stored text that is none: as stored).
  const mode = cell(s.mode || s.m), width = cell(s.bandwidth || s.b);
  mode.title = s.modeName || '';
  width.title = s.bandwidthName || '';
  tr.append(cell(s.name), cell(s.qrg, true), mode, width);
  tr.dataset.khz = String(s.qrg).replace(',', '.');
  return chosenByKeys(tr, () => { if (role === 'operate') send({ op: 'station', id: s.id }); });
}

function broadcastRow(e) {
  const tr = document.createElement('tr');
  tr.append(cell(e.khz, true), cell(e.hours, true), cell(e.days), cell(e.what));
  tr.dataset.khz = e.khz;
  return chosenByKeys(tr, () => { if (role === 'operate') send({ op: 'frequency', khz: e.khz }); });
}

// A recording: a click plays it here and draws its level history under it.
function recordingRow(r) {
  const tr = document.createElement('tr');
  tr.append(cell(r.utc, true), cell(r.khz, true), cell(r.station), cell(r.length, true), cell(r.remark));
  tr.dataset.khz = String(r.khz).replace(',', '.');
  return chosenByKeys(tr, () => play(r));
}

function play(r) {
  $('player').hidden = false;
  $('playing').textContent = r.utc + ' UTC · ' + r.khz + ' kHz · ' + (r.station || r.name);
  const audio = $('audio');
  audio.src = 'recordings/' + encodeURIComponent(r.name);
  audio.play().catch(() => {});
  drawLevels(r.levels);
}

async function drawLevels(name) {
  const canvas = $('levels');
  const g = canvas.getContext('2d');
  canvas.width = canvas.clientWidth || 640;
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.fillStyle = '#8a9096';
  g.font = '12px sans-serif';
  let rows = [];
  if (name) {
    const answer = await fetch('recordings/' + encodeURIComponent(name)).catch(() => null);
    if (answer && answer.ok) {
      rows = (await answer.text()).trim().split('\n').slice(1).map((l) => l.split(';').map(Number))
        .filter((c) => c.length >= 4 && !Number.isNaN(c[2]));
    }
  }
  if (rows.length === 0) {
    g.fillText(T.noLevels, 10, 20);
    return;
  }
  const top = Math.ceil((Math.max(...rows.map((c) => Math.max(c[2], c[3]))) + 10) / 10) * 10;
  const y = (v) => canvas.height - 4 - (v / top) * (canvas.height - 8);
  // One column a second, as wide as the span allows: a short recording reads as well as a night.
  const step = canvas.width / rows.length;
  const w = Math.max(1, step > 3 ? step - 1 : step);
  rows.forEach((c, i) => {
    const x = i * step;
    g.fillStyle = '#3dd68c';
    g.fillRect(x, y(c[2]), w, Math.max(1, y(c[1]) - y(c[2])));
    if (c[3] > 0) {
      g.fillStyle = '#e06c3c';
      g.fillRect(x, y(c[3]), w, 2);
    }
  });
  g.fillStyle = '#8a9096';
  g.fillText(Math.round(top) + ' dBµV', 4, 12);
}

// The rows at the receiver's frequency stand out, as the panel's list finds its station.
function markHere() {
  for (const tr of $('list').tBodies[0].rows)
    tr.classList.toggle('here', lastKhz != null && Math.abs(Number(tr.dataset.khz) - lastKhz) <= 0.5);
}

function search() {
  const op = tab === 'stations' ? 'stations' : tab === 'onair' ? 'onAirNow' : 'recordings';
  send({ op, text: $('search').value });
}

function chooseTab(which) {
  tab = which;
  $('tabStations').classList.toggle('on', tab === 'stations');
  $('tabOnAir').classList.toggle('on', tab === 'onair');
  $('tabRecordings').classList.toggle('on', tab === 'recordings');
  for (const [id, which] of [['tabStations', 'stations'], ['tabOnAir', 'onair'], ['tabRecordings', 'recordings']])
    $(id).setAttribute('aria-pressed', String(tab === which));
  $('list').tBodies[0].replaceChildren();
  search();
}

function wire() {
  keys($('modes'), 'mode', 'mode');
  keys($('widths'), 'bandwidth', 'bw');
  $('up').addEventListener('click', () => send({ op: 'step', dir: 'up' }));
  $('down').addEventListener('click', () => send({ op: 'step', dir: 'down' }));
  $('chUp').addEventListener('click', () => send({ op: 'channel', dir: 'up' }));
  $('chDown').addEventListener('click', () => send({ op: 'channel', dir: 'down' }));
  $('clearHold').addEventListener('click', () => send({ op: 'clearHold' }));
  Sound.init(send, showSound);
  // Browsers let a page make sound only after a click: the Listen key is that click.
  $('listenKey').addEventListener('click', async () => {
    if (Sound.listening()) {
      Sound.stop();
      return;
    }
    try {
      await Sound.start();
    } catch (e) {
      Sound.stop();
      note(T.soundFailed);
    }
  });
  $('recordKey').addEventListener('click', () => send({ op: 'record', on: !recording }));
  $('volume').addEventListener('input', () => Sound.setVolume($('volume').value / 100));
  $('mute').addEventListener('click', () => {
    const m = !$('mute').classList.contains('lit');
    $('mute').classList.toggle('lit', m);
    Sound.setMuted(m);
    showSound();
  });
  $('rs232').addEventListener('click', () => { if (role === 'operate') send({ op: 'rs232' }); });
  $('freqForm').addEventListener('submit', (e) => {
    e.preventDefault();
    send({ op: 'frequency', khz: $('freq').value });
    $('freq').value = '';
  });
  $('tabStations').addEventListener('click', () => chooseTab('stations'));
  $('tabOnAir').addEventListener('click', () => chooseTab('onair'));
  $('tabRecordings').addEventListener('click', () => chooseTab('recordings'));
  $('search').addEventListener('input', () => {
    clearTimeout(searchTimer);
    searchTimer = setTimeout(search, 200);
  });
  $('signin').addEventListener('submit', async (e) => {
    e.preventDefault();
    $('signinButton').disabled = true;
    try {
      const r = await fetch('signin', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ password: $('password').value }),
      });
      const body = await r.json().catch(() => ({}));
      if (r.ok) {
        $('password').value = '';
        $('signinError').textContent = '';
        connect();
      } else {
        $('signinError').textContent = body.error || T.failed;
      }
    } catch (err) {
      $('signinError').textContent = T.offline;
    } finally {
      $('signinButton').disabled = false;
    }
  });
  $('signout').addEventListener('click', async () => {
    const socket = ws;
    ws = null;
    await fetch('signout', { method: 'POST' }).catch(() => {});
    if (socket) socket.close();
    showSignIn();
  });
}

async function start() {
  wire();
  const s = await session();
  if (s && s.role === 'none') showSignIn();
  else connect();
}

start();
