"""What the sound tests and the delay benchmark share: a private PulseAudio with a null sink
"rx" (the receiver's cable: what is played into it is the program's input "rxin", a source
made from its monitor, since Qt does not offer monitors) and a null sink "out" for the
browser to play into; a player of 1 kHz bursts that knows when each one plays; the program
in its service mode; headless Chromium with the page.

Everything is started here and ended by close(); nothing of the machine's own sound is used.
"""
import ctypes
import ctypes.util
import math
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time

from e2etools import free_port, wait_for  # noqa: F401 (the sound tests take them from here)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
RATE = 48000
BURST_MS = 50
PERIOD_MS = 500


def missing_tools():
    need = ["pulseaudio", "pactl", CHROMIUM, CHROMEDRIVER]
    gone = [t for t in need if not shutil.which(t)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        gone.append("python3-selenium")
    if not ctypes.util.find_library("pulse-simple"):
        gone.append("libpulse-simple")
    return gone


class SoundServer:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="ekd500-pulse-")
        os.chmod(self.dir, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, HOME=self.dir)
        self.env.pop("PULSE_SERVER", None)
        self.server = "unix:" + os.path.join(self.dir, "pulse", "native")
        self.start()

    # Started (again) with both sinks and the program's input.
    def start(self):
        self.proc = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
             "--load=module-native-protocol-unix auth-anonymous=1",
             "--load=module-null-sink sink_name=rx rate=48000 channels=1",
             "--load=module-null-sink sink_name=out rate=48000 channels=2"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the sound server", lambda: self.pactl("info", check=False).returncode == 0, 15)
        self.pactl("set-default-sink", "out")
        self.plug()

    def pactl(self, *args, check=True):
        return subprocess.run(["pactl", *args], env=dict(self.env, PULSE_SERVER=self.server),
                              capture_output=True, text=True, check=check)

    # The cable in: the program's input appears (again).
    def plug(self):
        self.cable = self.pactl("load-module", "module-remap-source", "master=rx.monitor",
                                "source_name=rxin", "channels=1",
                                "source_properties=device.description=Empfaenger").stdout.strip()

    # The cable out, as a USB sound card pulled out: the input is gone.
    def unplug(self):
        self.pactl("unload-module", self.cable)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()

    def close(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


class BurstPlayer(threading.Thread):
    """A 1 kHz burst of 50 ms every 0.5 s into the sink "rx", through libpulse-simple; for each
    burst the wall-clock time (ms) at which its first sample plays in the sink, from the
    stream's own latency, so that the player's buffering does not count."""

    class Spec(ctypes.Structure):
        _fields_ = [("format", ctypes.c_int), ("rate", ctypes.c_uint32), ("channels", ctypes.c_uint8)]

    class Attr(ctypes.Structure):
        _fields_ = [("maxlength", ctypes.c_uint32), ("tlength", ctypes.c_uint32),
                    ("prebuf", ctypes.c_uint32), ("minreq", ctypes.c_uint32),
                    ("fragsize", ctypes.c_uint32)]

    def __init__(self, server, latency_ms=10):
        super().__init__(daemon=True)
        self.server = server
        # A small latency makes the null sink work in small blocks, as a sound card's input
        # delivers; a large one lets it work in large blocks, so that the program's own
        # reading, not the sink's, sets how often it wakes up.
        self.latency_ms = latency_ms
        self.plays = []
        self.stopped = False

    def run(self):
        pa = ctypes.CDLL(ctypes.util.find_library("pulse-simple"))
        pa.pa_simple_new.restype = ctypes.c_void_p
        pa.pa_simple_get_latency.restype = ctypes.c_uint64
        chunk = RATE // 200  # 5 ms
        spec = self.Spec(3, RATE, 1)  # PA_SAMPLE_S16LE
        target = RATE * self.latency_ms // 1000 * 2
        attr = self.Attr(0xFFFFFFFF, target, 0xFFFFFFFF, chunk * 2, 0xFFFFFFFF)
        err = ctypes.c_int(0)
        s = ctypes.c_void_p(pa.pa_simple_new(self.server.encode(), b"bursts", 1, b"rx", b"bursts",
                                             ctypes.byref(spec), None, ctypes.byref(attr),
                                             ctypes.byref(err)))
        if not s:
            raise RuntimeError("no playback stream: %d" % err.value)
        burst, period = RATE * BURST_MS // 1000, RATE * PERIOD_MS // 1000
        n = 0
        while not self.stopped:
            starts = []
            buf = bytearray()
            for i in range(chunk):
                k = (n + i) % period
                v = int(12000 * math.sin(2 * math.pi * 1000 * k / RATE)) if k < burst else 0
                buf += struct.pack("<h", v)
                if k == 0:
                    starts.append(i)
            pa.pa_simple_write(s, bytes(buf), ctypes.c_size_t(len(buf)), ctypes.byref(err))
            if starts:
                latency = pa.pa_simple_get_latency(s, ctypes.byref(err)) / 1000.0
                now = time.time() * 1000
                self.plays += [now + latency - (chunk - i) * 1000.0 / RATE for i in starts]
            n += chunk
        pa.pa_simple_free(s)


class Program:
    """ekd500 in its service mode against the simulated receiver, its page on a free port."""

    def __init__(self, ekd500, server, *args, frame_ms=20, language="en"):
        self.dir = tempfile.mkdtemp(prefix="ekd500-sound-")
        if frame_ms != 20:  # a setting only: written where the program reads its settings
            os.makedirs(os.path.join(self.dir, "config", "ekd500"))
            with open(os.path.join(self.dir, "config", "ekd500", "ekd500.conf"), "w") as f:
                f.write("[sound]\nframe-ms=%d\n" % frame_ms)
        self.port = free_port()
        self.url = "http://127.0.0.1:%d/" % self.port
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.dir, "config"), HOME=self.dir,
                   PULSE_SERVER=server.server, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        self.log = open(os.path.join(self.dir, "log"), "w+")
        self.proc = subprocess.Popen(
            [ekd500, "serve", "--simulate", "--language", language, "--web",
             "127.0.0.1:%d" % self.port, "--audio-input", "rxin", *args],
            cwd=self.dir, env=env, stdout=self.log, stderr=subprocess.STDOUT)

        def listening():
            if self.proc.poll() is not None:
                raise AssertionError("ekd500 ended early: " + self.text())
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for("the web page", listening)

    def text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)


def browser(server, plain=False, size=(1280, 900), headed=False):
    """Headless Chromium playing into the sound server's "out"; `plain`: the page's script
    finds neither AudioWorklet nor WebCodecs, as on a plain http page from another computer;
    `headed`: a window on $DISPLAY, as a listener's browser (its sound output is not the
    headless one's)."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    if not headed:
        options.add_argument("--headless=new")
    for a in ("--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--disable-background-networking", "--disable-component-update",
              "--no-first-run", "--window-size=%d,%d" % size, "--force-device-scale-factor=1"):
        options.add_argument(a)
    service = Service(CHROMEDRIVER, env=dict(os.environ, PULSE_SERVER=server.server))
    d = webdriver.Chrome(service=service, options=options)
    if plain:
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "delete window.AudioWorkletNode; delete window.AudioDecoder;"})
    return d


def listen(d, url):
    """Opens the page, watches the bursts where they play, presses Listen."""
    d.get(url)
    wait_for("the live channel", lambda: d.execute_script(
        "return typeof ws !== 'undefined' && ws && ws.readyState === 1"))
    d.execute_script("window.__bursts = Sound.watchBursts();")
    d.find_element("id", "listenKey").click()


def bursts(d):
    return d.execute_script("return window.__bursts")


def delays(played, heard):
    """Each burst heard, matched to the latest burst played before it (within a period)."""
    out = []
    for h in heard:
        before = [h["at"] - p for p in played if 0 < h["at"] - p < PERIOD_MS]
        if before:
            out.append(min(before))
    return out
